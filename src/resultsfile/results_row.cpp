#include "resultsfile/results_row.h"

#include "resultsfile/amounts.h"
#include "resultsfile/distance_text.h"
#include "resultsfile/finish.h"
#include "resultsfile/folded.h"
#include "resultsfile/going_description.h"
#include "resultsfile/horse_name.h"
#include "resultsfile/starting_price.h"
#include "text/utf8.h"

namespace resultsfile {

namespace {

// A value as a fault quotes it: no control characters, at most 40
// characters.
std::string Quoted(std::string_view value) {
  std::string shown = text::FirstCharacters(text::BlankControls(value), 40);
  if (shown.size() < value.size()) {
    shown += "...";
  }
  return "\"" + shown + "\"";
}

class Row {
 public:
  Row(const ColumnMap& columns, std::span<const std::string> fields)
      : columns_(columns), fields_(fields) {}

  bool Has(Field field) const { return columns_[field].has_value(); }
  // The field's text without blanks at its ends; empty when the layout has
  // no such column.
  std::string_view Text(Field field) const {
    const std::optional<std::size_t> column = columns_[field];
    return column ? Stripped(fields_[*column]) : std::string_view();
  }
  Layout GetLayout() const { return columns_.layout; }

 private:
  const ColumnMap& columns_;
  std::span<const std::string> fields_;
};

RowRefused Refused(std::string_view what, std::string_view value) {
  if (value.empty()) {
    return RowRefused{"no " + std::string(what)};
  }
  return RowRefused{"unknown " + std::string(what) + " " + Quoted(value)};
}

// An optional small number: 0 when empty, a fault when not a number.
std::optional<RowRefused> SmallNumber(const Row& row, Field field, std::string_view what,
                                      int16_t& value) {
  const std::string_view text = row.Text(field);
  if (text.empty()) {
    return std::nullopt;
  }
  const std::optional<int16_t> number = SmallNumberOf(text);
  if (!number) {
    return RowRefused{std::string(what) + " not a number: " + Quoted(text)};
  }
  value = *number;
  return std::nullopt;
}

std::optional<Finish> FinishOfRow(const Row& row) {
  if (row.GetLayout() == Layout::kScraper) {
    return FinishOfPosition(row.Text(Field::kPosition));
  }
  return FinishOfStatus(row.Text(Field::kStatus), row.Text(Field::kPosition));
}

}  // namespace

RowResult ReadRow(const ColumnMap& columns, std::span<const std::string> fields) {
  const Row row(columns, fields);
  const bool scraper = columns.layout == Layout::kScraper;

  // How the race ended for the horse comes first: a void race and a
  // non-runner are left out whatever else the row holds.
  const std::optional<Finish> finish = FinishOfRow(row);
  if (!finish) {
    if (scraper) {
      return Refused("finishing position", row.Text(Field::kPosition));
    }
    const std::string_view status = row.Text(Field::kStatus);
    if (Folded(status) == "completedrace") {
      return RowRefused{"completed race without a finishing position: " +
                        Quoted(row.Text(Field::kPosition))};
    }
    return Refused("result status", status);
  }
  if (finish->kind == FinishKind::kVoid) {
    return LeftOut::kVoidRace;
  }
  if (finish->kind == FinishKind::kNonRunner) {
    return LeftOut::kNonRunner;
  }

  RowRun result;
  if (scraper) {
    const std::optional<RaceDate> date = DateOfIso(row.Text(Field::kDate));
    if (!date) {
      return RowRefused{"date not YYYY-MM-DD: " + Quoted(row.Text(Field::kDate))};
    }
    const std::optional<int16_t> off = OffOfTwelveHour(row.Text(Field::kOff));
    if (!off) {
      return RowRefused{"off time not H:MM: " + Quoted(row.Text(Field::kOff))};
    }
    result.time = RaceTime{*date, *off};
  } else {
    const std::optional<RaceTime> time = TimeOfDataSet(row.Text(Field::kDateTime));
    if (!time) {
      return RowRefused{"off not MM/DD/YYYY HH:MM:SS: " + Quoted(row.Text(Field::kDateTime))};
    }
    result.time = *time;
  }

  const std::optional<CourseName> course = CourseNameOf(row.Text(Field::kCourse));
  if (!course) {
    return RowRefused{"no course"};
  }
  result.course = *course;

  const std::optional<RaceKind> kind = RaceKindOf(columns.layout, row.Text(Field::kType));
  if (!kind) {
    return Refused("race type", row.Text(Field::kType));
  }
  result.kind = *kind;

  const Field distanceField = row.Has(Field::kFurlongs) && !row.Text(Field::kFurlongs).empty()
                                  ? Field::kFurlongs
                              : row.Has(Field::kDistance) ? Field::kDistance
                                                          : Field::kFurlongs;
  const std::optional<int16_t> furlongs = FurlongsOf(row.Text(distanceField));
  if (!furlongs) {
    return Refused("distance", row.Text(distanceField));
  }
  result.furlongs = *furlongs;

  const std::optional<int16_t> going = GoingCodeOf(row.Text(Field::kGoing));
  if (!going) {
    return Refused("going", row.Text(Field::kGoing));
  }
  result.going = *going;

  ResultRun& run = result.run;
  run.horseName = std::string(row.Text(Field::kHorse));
  const HorseName horse = HorseNameOf(run.horseName);
  if (horse.key.empty()) {
    return RowRefused{"no horse name"};
  }
  run.horseKey = horse.key;
  run.suffix = horse.suffix;
  run.horseId = std::string(row.Text(Field::kHorseId));

  run.placing = finish->placing;
  run.deadHeat = finish->deadHeat;
  run.finished = finish->kind != FinishKind::kNotFinished;
  run.disqualified = finish->kind == FinishKind::kDisqualified;

  if (std::optional<RowRefused> fault = SmallNumber(row, Field::kAge, "age", run.age)) {
    return *fault;
  }
  if (std::optional<RowRefused> fault = SmallNumber(row, Field::kDraw, "draw", run.draw)) {
    return *fault;
  }
  const std::string_view pounds = row.Text(Field::kPounds);
  const std::string_view stones = row.Text(Field::kStones);
  if (!pounds.empty()) {
    const std::optional<int16_t> weight = SmallNumberOf(pounds);
    if (!weight) {
      return RowRefused{"weight not pounds: " + Quoted(pounds)};
    }
    run.weightPounds = *weight;
  } else if (!stones.empty()) {
    const std::optional<int16_t> weight = PoundsOfStones(stones);
    if (!weight) {
      return RowRefused{"weight not stones-pounds: " + Quoted(stones)};
    }
    run.weightPounds = *weight;
  }

  const std::string_view fraction = row.Text(Field::kFraction);
  const std::string_view decimal = row.Text(Field::kDecimal);
  if (!fraction.empty()) {
    run.startingPrice = OddsOfFraction(fraction);
    if (!run.startingPrice) {
      return RowRefused{"starting price not odds: " + Quoted(fraction)};
    }
  } else if (!decimal.empty()) {
    run.startingPrice = OddsOfDecimal(decimal);
    if (!run.startingPrice) {
      return RowRefused{"starting price not decimal odds: " + Quoted(decimal)};
    }
  }

  const std::string_view prize = row.Text(Field::kPrize);
  if (!prize.empty()) {
    const std::optional<int32_t> amount = PrizeOf(prize);
    if (!amount) {
      return RowRefused{"prize not an amount: " + Quoted(prize)};
    }
    run.prize = *amount;
  }

  int16_t ran = 0;
  if (std::optional<RowRefused> fault = SmallNumber(row, Field::kRan, "field size", ran)) {
    return *fault;
  }
  if (!row.Text(Field::kRan).empty()) {
    result.ran = ran;
  }
  return result;
}

std::string_view LeftOutReason(LeftOut leftOut) {
  return leftOut == LeftOut::kVoidRace ? "void race" : "non-runner";
}

}  // namespace resultsfile

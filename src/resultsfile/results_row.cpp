#include "resultsfile/results_row.h"

#include <array>
#include <utility>

#include "resultsfile/amounts.h"
#include "resultsfile/distance_text.h"
#include "resultsfile/field_text.h"
#include "resultsfile/finish.h"
#include "resultsfile/folded.h"
#include "resultsfile/form_figures.h"
#include "resultsfile/going_description.h"
#include "resultsfile/horse_name.h"
#include "resultsfile/starting_price.h"
#include "text/one_line.h"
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

// A text from outside as a message shows it: control characters as '?', at
// most 40 characters.
std::string Shown(std::string_view value) {
  std::string shown = text::OneLineShown(text::FirstCharacters(value, 40));
  if (text::CharacterCount(value) > 40) {
    shown += "...";
  }
  return shown;
}

// A column as a message names it: its name in the header, or its place.
std::string ColumnName(const ColumnMap& columns, std::size_t column) {
  if (column < columns.names.size() && !columns.names[column].empty()) {
    return Shown(columns.names[column]);
  }
  return "field " + std::to_string(column + 1);
}

class Row {
 public:
  // Each field is read once: the first that holds a control character is
  // kept for TextFault, and the fields read that hold line ends or tabs are
  // kept with blanks for them.
  Row(const ColumnMap& columns, std::span<const std::string> fields)
      : columns_(columns), fields_(fields) {
    for (std::size_t column = 0; column < fields_.size(); ++column) {
      const FieldScan scan = ScanField(fields_[column]);
      if (scan == FieldScan::kControl) {
        controlColumn_ = column;
        return;
      }
      if (scan == FieldScan::kLineBreaks) {
        blanked_.emplace_back(column, BlankedLineBreaks(fields_[column]));
      }
    }
  }
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;

  bool Has(Field field) const { return columns_[field].has_value(); }
  // The field's text without blanks at its ends; empty when the layout has
  // no such column.
  std::string_view Text(Field field) const {
    const std::optional<std::size_t> column = columns_[field];
    if (!column) {
      return {};
    }
    for (const auto& [blankedColumn, text] : blanked_) {
      if (blankedColumn == *column) {
        return Stripped(text);
      }
    }
    return Stripped(fields_[*column]);
  }
  Layout GetLayout() const { return columns_.layout; }

  // The fault of the first field that holds a control character, or of the
  // first field read that is longer than its kind may be.
  std::optional<RowRefused> TextFault() const {
    if (controlColumn_) {
      return RowRefused{ColumnName(columns_, *controlColumn_) + " \"" +
                        Shown(fields_[*controlColumn_]) +
                        "\" holds a control character (shown as ?)"};
    }
    for (std::size_t field = 0; field < kFieldCount; ++field) {
      const std::optional<std::size_t> column = columns_.column[field];
      const std::size_t longest = LongestOf(static_cast<Field>(field));
      if (!column || fields_[*column].size() <= longest) {
        continue;  // bytes are at least as many as characters
      }
      const std::size_t length = text::CharacterCount(Text(static_cast<Field>(field)));
      if (length > longest) {
        return RowRefused{ColumnName(columns_, *column) + " is " + std::to_string(length) +
                          " characters long, at most " + std::to_string(longest)};
      }
    }
    return std::nullopt;
  }

 private:
  const ColumnMap& columns_;
  std::span<const std::string> fields_;
  std::optional<std::size_t> controlColumn_;
  // The fields that held line ends or tabs, with blanks for them: seldom any.
  std::vector<std::pair<std::size_t, std::string>> blanked_;
};

// A weight as a card shows it, for a message: "13-0".
std::string StonesText(int16_t pounds) {
  return std::to_string(pounds / 14) + "-" + std::to_string(pounds % 14);
}

std::string YearsText() {
  return std::to_string(kFirstYear) + " to " + std::to_string(kLastYear);
}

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

// A declarations row's finish: none when the row gives one other than a
// non-runner's; nonRunner when it marks one.
std::optional<Finish> DeclaredFinish(const Row& row, bool& nonRunner) {
  if (row.Text(Field::kPosition).empty() && row.Text(Field::kStatus).empty()) {
    return Finish{};
  }
  // A data-set row may mark its non-runner in either column.
  const std::optional<Finish> finish = row.Text(Field::kStatus).empty()
                                           ? FinishOfPosition(row.Text(Field::kPosition))
                                           : FinishOfRow(row);
  if (!finish || finish->kind != FinishKind::kNonRunner) {
    return std::nullopt;
  }
  nonRunner = true;
  return Finish{};
}

}  // namespace

RowResult ReadRow(const ColumnMap& columns, std::span<const std::string> fields) {
  const Row row(columns, fields);
  const bool scraper = columns.layout == Layout::kScraper;
  if (std::optional<RowRefused> fault = row.TextFault()) {
    return *fault;
  }

  // How the race ended for the horse comes first: a void race and a
  // non-runner are left out whatever else the row holds. A declared runner
  // has no finish, or is marked a non-runner.
  bool declaredNonRunner = false;
  const std::optional<Finish> finish =
      columns.declarations ? DeclaredFinish(row, declaredNonRunner) : FinishOfRow(row);
  if (columns.declarations && !finish) {
    const Field field =
        scraper || row.Text(Field::kStatus).empty() ? Field::kPosition : Field::kStatus;
    return RowRefused{"a declared runner with a result: " + ColumnName(columns, *columns[field]) +
                      " " + Quoted(row.Text(field))};
  }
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
      if (IsoDateOutsideYears(row.Text(Field::kDate))) {
        return RowRefused{"date outside the years " + YearsText() + ": " +
                          Quoted(row.Text(Field::kDate))};
      }
      return RowRefused{"date not YYYY-MM-DD: " + Quoted(row.Text(Field::kDate))};
    }
    const std::optional<int16_t> off = OffOfTwelveHour(row.Text(Field::kOff));
    if (!off) {
      return RowRefused{"off time not H:MM: " + Quoted(row.Text(Field::kOff))};
    }
    result.time = RaceTime{*date, *off};
  } else {
    const std::optional<RaceTime> time = TimeOfDataSet(row.Text(Field::kDateTime));
    if (!time && DataSetTimeOutsideYears(row.Text(Field::kDateTime))) {
      return RowRefused{"off outside the years " + YearsText() + ": " +
                        Quoted(row.Text(Field::kDateTime))};
    }
    if (!time) {
      return RowRefused{"off not MM/DD/YYYY HH:MM:SS: " + Quoted(row.Text(Field::kDateTime))};
    }
    result.time = *time;
  }

  const std::optional<courses::CourseName> course = courses::CourseNameOf(row.Text(Field::kCourse));
  if (!course) {
    return RowRefused{"no course"};
  }
  result.course = *course;

  const std::optional<RaceKind> kind = RaceKindOf(columns.layout, row.Text(Field::kType));
  if (!kind) {
    return Refused("race type", row.Text(Field::kType));
  }
  result.kind = *kind;
  result.raceId = std::string(row.Text(Field::kRaceId));
  result.kind = RaceKindNamed(result.kind, row.Text(Field::kRaceName));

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

  run.nonRunner = declaredNonRunner;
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
  if (std::optional<RowRefused> fault =
          SmallNumber(row, Field::kCardNumber, "card number", run.cardNumber)) {
    return *fault;
  }
  const bool jumps = result.kind == RaceKind::kHurdle || result.kind == RaceKind::kChase;
  result.doubtfulKind = jumps && (run.draw > 0 || result.furlongs < kShortestJumpsRace);

  // The stones-pounds, as a card shows the weight, win over the pounds.
  const std::string_view pounds = row.Text(Field::kPounds);
  const std::string_view stones = row.Text(Field::kStones);
  std::optional<int16_t> fromPounds;
  if (!pounds.empty()) {
    fromPounds = SmallNumberOf(pounds);
    if (!fromPounds) {
      return RowRefused{"weight not pounds: " + Quoted(pounds)};
    }
    run.weightPounds = *fromPounds;
  }
  if (!stones.empty()) {
    const std::optional<int16_t> weight = PoundsOfStones(stones);
    if (!weight) {
      return RowRefused{"weight not stones-pounds: " + Quoted(stones)};
    }
    result.weightDisagreed = fromPounds && *fromPounds != *weight;
    run.weightPounds = *weight;
  }
  if ((!pounds.empty() || !stones.empty()) &&
      (run.weightPounds < kLightestWeight || run.weightPounds > kHeaviestWeight)) {
    return RowRefused{"weight outside " + StonesText(kLightestWeight) + " to " +
                      StonesText(kHeaviestWeight) + ": " +
                      Quoted(stones.empty() ? pounds : stones)};
  }

  // A declarations file's prices, when it has any, are not a result's.
  const std::string_view fraction = columns.declarations ? "" : row.Text(Field::kFraction);
  const std::string_view decimal = columns.declarations ? "" : row.Text(Field::kDecimal);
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

  // The figures besides the result are not known when they cannot be read;
  // they never refuse the row.
  run.officialRating = OfficialRatingOf(row.Text(Field::kOfficialRating)).value_or(0);
  result.raceClass = RaceClassOf(row.Text(Field::kRaceClass)).value_or(0);
  run.beatenTenths =
      BeatenTenthsOf(row.Text(row.Has(Field::kBeatenDistance) ? Field::kBeatenDistance
                                                              : Field::kBeatenFromAhead))
          .value_or(int16_t{-1});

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

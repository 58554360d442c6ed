/*
 * Boils an analysed race down to one MeetingRace and renders a list of them as text or JSON Lines.
 * SummaryOf fills the record, SortByRunning puts the records in running order, and SummaryText and
 * SummaryJson both draw on Selections and LeftOutForForm, so the two forms agree. The renderers
 * don't sort: the list has to be in running order already, or day headings repeat and equal
 * margins come out in another order. Absent optionals carry meaning: no horse is a race without
 * runners, no margin a race without a second.
 */
#include "commands/analyse/meeting_summary.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "race/off_time.h"
#include "race/price.h"
#include "racefile/race_file_values.h"
#include "report/forecast.h"
#include "text/character_width.h"
#include "text/right_aligned.h"
#include "text/utf8.h"

namespace commands::analyse {

namespace {

// Widths in columns, shared by Heading and RaceLine, so a change here moves both. With the three
// blanks between fields a line comes to 75: 5 + 2 + 15 + 1 + 20 + 6 + 6 + 7 + 7 + 6.
constexpr int kTimeWidth = 5;
constexpr std::size_t kCourseWidth = 15;
constexpr std::size_t kHorseWidth = 20;
constexpr int kRatingWidth = 6;
constexpr int kForecastWidth = 6;
constexpr int kPriceWidth = 7;
constexpr int kMarginWidth = 7;
constexpr int kFormWidth = 6;

constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

// The first characters of text that fit in width columns, then blanks to
// make up the width.
std::string Column(std::string_view text, std::size_t width) {
  std::string kept;
  std::size_t used = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t character = text::NextCharacter(text, pos);
    const auto columns = static_cast<std::size_t>(text::ColumnsOf(character));
    // A double-width character that would straddle the edge is left out whole: at width 5 with 4
    // used, 4 + 2 > 5 stops the loop and one blank fills the gap. So used stays within width and
    // the subtraction below can't wrap.
    if (used + columns > width) {
      break;
    }
    used += columns;
    kept.append(text.substr(start, pos - start));
  }
  kept.append(width - used, ' ');
  return kept;
}

std::string DateHeading(const ::book::BookDate& date) {
  // A month outside 1 to 12 would index past the table, so such a date is written in the book's
  // plain form.
  if (date.month < 1 || date.month > 12) {
    return ::book::DateText(date);
  }
  return std::to_string(date.day) + " " + kMonths[static_cast<std::size_t>(date.month - 1)] + " " +
         std::to_string(date.year);
}

std::string PriceText(const MeetingRace& race) {
  return race.price ? race::PriceText(*race.price) : "-";
}

std::string RaceLine(const MeetingRace& race) {
  std::string line =
      text::RightAligned(race.time.substr(0, kTimeWidth), kTimeWidth, text::Measure::kColumns);
  line += "  ";
  line += Column(race.course, kCourseWidth);
  line += ' ';
  if (!race.horse) {
    line += "no runners";
    return line;
  }
  line += Column(*race.horse, kHorseWidth);
  line += text::RightAligned(std::to_string(race.rating), kRatingWidth);
  // Without a past race the forecast is empty; the dash keeps the column filled.
  line += text::RightAligned(race.hasPastRace ? race.forecast : "-", kForecastWidth);
  line += text::RightAligned(PriceText(race), kPriceWidth);
  // The flag takes two of the margin's seven columns, which leaves five for the number and keeps
  // it under MARGIN.
  line += race.value ? " V" : "  ";
  line += text::RightAligned(race.margin ? std::to_string(*race.margin) : "-", kMarginWidth - 2);
  line += text::RightAligned(std::to_string(race.withForm) + "/" + std::to_string(race.runners),
                             kFormWidth);
  return line;
}

std::string Heading() {
  std::string line = text::RightAligned("TIME", kTimeWidth);
  line += "  ";
  line += Column("COURSE", kCourseWidth);
  line += ' ';
  line += Column("TOP-RATED HORSE", kHorseWidth);
  line += text::RightAligned("RATING", kRatingWidth);
  line += text::RightAligned("F/C", kForecastWidth);
  line += text::RightAligned("PRICE", kPriceWidth);
  line += text::RightAligned("MARGIN", kMarginWidth);
  line += text::RightAligned("FORM", kFormWidth);
  return line;
}

nlohmann::ordered_json PriceJson(const MeetingRace& race) {
  // A null rather than a missing key, so that the objects keep the same keys with or without a
  // price.
  return race.price ? nlohmann::ordered_json(race::PriceText(*race.price)) : nullptr;
}

std::string Dumped(const nlohmann::ordered_json& object) {
  // Indent -1 keeps the object on one line, as JSON Lines need. The replace handler puts a
  // replacement character for bytes that are not UTF-8, where the default would throw.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace

MeetingRace SummaryOf(std::string_view file, const racecard::TypedRace& race,
                      const ::book::BookDate& date, const analysis::Analysis& analysis) {
  MeetingRace summary;
  summary.file = std::string(file);
  summary.date = date;
  summary.time = race.time;
  summary.course = race.course;
  summary.runners = static_cast<int>(race.runners.size());
  summary.withForm = static_cast<int>(
      std::count_if(race.runners.begin(), race.runners.end(),
                    [](const racecard::TypedRunner& runner) { return !runner.form.empty(); }));
  // No ranked runner leaves horse, price and margin unset and the rating at 0; the counts above
  // are still filled.
  if (analysis.runners.empty()) {
    return summary;
  }
  // Relies on the analysis listing its runners best first: the first is the top-rated, the second
  // the one the margin is measured from.
  const analysis::RankedRunner& top = analysis.runners.front();
  summary.horse = top.verdict.name;
  summary.rating = top.verdict.rating;
  summary.hasPastRace = top.verdict.hasPastRace;
  if (summary.hasPastRace) {
    summary.forecast = std::string(report::PlainText(top.verdict.forecast));
  }
  summary.price = top.price;
  summary.value = top.value;
  if (analysis.runners.size() > 1) {
    // Widened to int before subtracting: ratings of 84 and 79 give 5, equal ratings give 0, which
    // is still a margin.
    summary.margin = int{top.verdict.rating} - int{analysis.runners[1].verdict.rating};
  }
  return summary;
}

std::optional<int> MinutesOfDay(std::string_view time) {
  const std::optional<race::Clock> clock = race::ClockOf(time);
  // A clock with seconds is not taken as a race time, and a reading OffOfCardClock turns down
  // gives none either.
  if (!clock || clock->hasSeconds) {
    return std::nullopt;
  }
  const std::optional<race::OffTime> off = race::OffOfCardClock(*clock);
  if (!off) {
    return std::nullopt;
  }
  return off->minutes;
}

void SortByRunning(std::vector<MeetingRace>& races) {
  std::stable_sort(races.begin(), races.end(), [](const MeetingRace& a, const MeetingRace& b) {
    const int64_t dayA = ::book::DateKey(a.date.year, a.date.month, a.date.day);
    const int64_t dayB = ::book::DateKey(b.date.year, b.date.month, b.date.day);
    if (dayA != dayB) {
      return dayA < dayB;
    }
    // A time that is not a clock time after every one that is.
    const int timeA = MinutesOfDay(a.time).value_or(24 * 60);
    // 24 * 60 is 1440, one more than the 1439 of 23:59, so unreadable times tie with each other at
    // the end of their day.
    const int timeB = MinutesOfDay(b.time).value_or(24 * 60);
    if (timeA != timeB) {
      return timeA < timeB;
    }
    return a.course < b.course;
  });
}

namespace {

// A top-rated horse with form and a second to beat.
bool HasSelection(const MeetingRace& race) {
  // Tests that a margin exists, not that it is above 0: a tie at the top still counts. Selections
  // and both renderers dereference horse and margin on the strength of this test.
  return race.horse && race.hasPastRace && race.margin;
}

// At least half the field had form: a rating of the others is no guess.
bool EnoughForm(const MeetingRace& race) {
  // Doubling avoids the rounding of a division: with 7 runners, 3 with form give 6 and fail, 4
  // give 8 and pass, while 7 / 2 would let 3 through.
  return race.withForm * 2 >= race.runners;
}

}  // namespace

int LeftOutForForm(const std::vector<MeetingRace>& races) {
  return static_cast<int>(std::count_if(races.begin(), races.end(), [](const MeetingRace& race) {
    return HasSelection(race) && !EnoughForm(race);
  }));
}

std::vector<const MeetingRace*> Selections(const std::vector<MeetingRace>& races) {
  std::vector<const MeetingRace*> selections;
  for (const MeetingRace& race : races) {
    if (HasSelection(race) && EnoughForm(race)) {
      // Points into the caller's vector, so races has to outlive the result and must not be
      // resized or reordered while it is in use.
      selections.push_back(&race);
    }
  }
  std::stable_sort(
      selections.begin(), selections.end(),
      [](const MeetingRace* a, const MeetingRace* b) { return *a->margin > *b->margin; });
  return selections;
}

std::string SummaryText(const std::vector<MeetingRace>& races) {
  std::string text;
  std::optional<::book::BookDate> day;
  for (const MeetingRace& race : races) {
    // A change of day opens a new heading, with an empty line before it except for the first.
    if (!day || !(*day == race.date)) {
      if (day) {
        text += '\n';
      }
      day = race.date;
      text += DateHeading(race.date);
      text += '\n';
      text += Heading();
      text += '\n';
    }
    text += RaceLine(race);
    text += '\n';
  }
  text += '\n';
  const std::vector<const MeetingRace*> selections = Selections(races);
  const int leftOut = LeftOutForForm(races);
  const std::string leftOutLine =
      leftOut == 0 ? std::string()
                   : std::to_string(leftOut) + (leftOut == 1 ? " race" : " races") +
                         " left out of the selections: fewer than half the runners had form.\n";
  if (selections.empty()) {
    text += "No selections: no race has a top-rated horse with form and a second to beat.\n";
    return text + leftOutLine;
  }
  text += "SELECTIONS, THE WIDEST MARGIN FIRST:-\n";
  int rank = 0;
  for (const MeetingRace* race : selections) {
    std::string line = text::RightAligned(std::to_string(++rank), 3) + "  ";
    line += Column(*race->horse, kHorseWidth);
    line += ' ';
    line +=
        text::RightAligned(race->time.substr(0, kTimeWidth), kTimeWidth, text::Measure::kColumns);
    line += ' ';
    line += Column(race->course, kCourseWidth);
    line += " BY";
    line += text::RightAligned(std::to_string(*race->margin), 4);
    line += "  PRICE ";
    line += PriceText(*race);
    if (race->value) {
      line += " VALUE";
    }
    text += line;
    text += '\n';
  }
  return text + leftOutLine;
}

std::string SummaryJson(const std::vector<MeetingRace>& races) {
  std::string lines;
  for (const MeetingRace& race : races) {
    nlohmann::ordered_json object;
    object["kind"] = "race";
    object["file"] = race.file;
    object["date"] = ::book::DateText(race.date);
    object["time"] = race.time;
    object["course"] = race.course;
    object["runners"] = race.runners;
    object["withForm"] = race.withForm;
    object["horse"] = race.horse ? nlohmann::ordered_json(*race.horse) : nullptr;
    // An unset rating is 0, which would read as a real one, so null stands for it.
    object["rating"] = race.horse ? nlohmann::ordered_json(race.rating) : nullptr;
    object["forecast"] = race.hasPastRace ? nlohmann::ordered_json(race.forecast) : nullptr;
    object["price"] = PriceJson(race);
    object["value"] = race.value;
    object["margin"] = race.margin ? nlohmann::ordered_json(*race.margin) : nullptr;
    lines += Dumped(object);
  }
  int rank = 0;
  for (const MeetingRace* race : Selections(races)) {
    nlohmann::ordered_json object;
    object["kind"] = "selection";
    object["rank"] = ++rank;
    object["file"] = race->file;
    object["date"] = ::book::DateText(race->date);
    object["time"] = race->time;
    object["course"] = race->course;
    // Selections lets through just races with a horse, a margin and a past race, so horse, rating,
    // margin and forecast need no null here.
    object["horse"] = *race->horse;
    object["rating"] = race->rating;
    object["margin"] = *race->margin;
    object["forecast"] = race->forecast;
    object["price"] = PriceJson(*race);
    object["value"] = race->value;
    lines += Dumped(object);
  }
  if (const int leftOut = LeftOutForForm(races); leftOut != 0) {
    nlohmann::ordered_json object;
    object["kind"] = "leftOut";
    object["races"] = leftOut;
    object["why"] = "fewer than half the runners had form";
    lines += Dumped(object);
  }
  return lines;
}

}  // namespace commands::analyse

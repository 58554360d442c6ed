/*
 * Lays the record out as a plain text report of fixed-width columns. RecordText fixes the order of
 * the sections, and each section function appends its heading, lines and notes to the one string
 * passed along, while RecordText puts the blank lines between them. Headings and rows are padded
 * separately, so a column's width has to be changed in both places. Breakdowns first gathers rows
 * of pointers to tallies and then hands them to BreakdownTable, which prints every breakdown in
 * the same layout.
 */
#include "performance/record_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "performance/report_columns.h"

namespace performance {

namespace {

// Under the selections: what "value" compares, and when it is known.
constexpr const char* kValueNote =
    "value: the starting price, known only at the off, longer than the forecast";

// A label of the counts, in a column as wide as the longest.
std::string Label(std::string_view label, std::size_t width) {
  return Left(label, static_cast<int>(width));
}

void Counts(std::string& out, const Record& record) {
  // 15 is one more than the length of "Races left out", the longest fixed label. A reason needs
  // its two-space indent and a space after it, hence size + 3: one of 20 characters widens the
  // column to 23. The loop runs first because the width and the total must be known before the
  // lines that use them are written.
  std::size_t width = 15;
  int32_t leftOut = 0;
  for (const auto& [reason, races] : record.leftOut) {
    width = std::max(width, reason.size() + 3);
    leftOut += races;
  }
  out.append(Label("Races counted", width)).append(Right(std::to_string(record.races), 7));
  if (record.first && record.last) {
    out.append("   from ")
        .append(DateText(*record.first))
        .append(" to ")
        .append(DateText(*record.last));
  }
  out.append("\n");
  for (RaceKind kind : kRaceKinds) {
    out.append(Label(std::string("  ").append(RaceKindName(kind)), width))
        .append(Right(std::to_string(record.racesByKind[KindIndex(kind)]), 7))
        .append("\n");
  }
  out.append(Label("Races left out", width)).append(Right(std::to_string(leftOut), 7)).append("\n");
  for (const auto& [reason, races] : record.leftOut) {
    out.append(Label(std::string("  ").append(reason), width))
        .append(Right(std::to_string(races), 7))
        .append("\n");
  }
}

void Selections(std::string& out, const Record& record) {
  Heading(out, "Selections: one point a bet at the starting price");
  SelectionHeader(out);
  for (const SelectionRecord& followed : record.selections) {
    SelectionLine(out, followed.selection, followed.overall);
  }
  out.append(kValueNote).append("\n");
  // The same selections and columns are repeated for each race type, with the type's own number of
  // races in the heading to show how much lies behind the figures.
  for (RaceKind kind : kRaceKinds) {
    std::string title = "By race type: ";
    title.append(RaceKindName(kind))
        .append(" (")
        .append(std::to_string(record.racesByKind[KindIndex(kind)]))
        .append(" races)");
    out.append("\n");
    Heading(out, title);
    SelectionHeader(out);
    for (const SelectionRecord& followed : record.selections) {
      SelectionLine(out, followed.selection, followed.byKind[KindIndex(kind)]);
    }
  }
}

void Calibration(std::string& out, const Record& record) {
  Heading(out, "Calibration of the forecast");
  out.append(Right("Forecast", 8))
      .append(Right("Runners", 10))
      .append(Right("Chance %", 10))
      .append(Right("Won %", 9))
      .append(Right("2 s.e. %", 10))
      .append("\n");
  for (const PriceCheck& band : record.priceChecks) {
    const bool any = band.runners > 0;
    // Chance, share and standard error are fractions, so 100 turns them into per cent and 200
    // gives two standard errors in one step: an error of 0.0128 prints as 2.6. A band without
    // runners keeps its line, with dashes for the share and its error. The widths 8, 10, 10, 9 and
    // 10 repeat those of the heading.
    out.append(Right(PriceText(band.price), 8))
        .append(Right(std::to_string(band.runners), 10))
        .append(Right(Fixed(100.0 * band.Chance(), 1), 10))
        .append(Right(any ? Fixed(100.0 * band.ShareWon(), 1) : "-", 9))
        .append(Right(any ? Fixed(200.0 * band.StandardError(), 1) : "-", 10));
    if (band.Flagged()) {
      out.append("  *");
    }
    out.append("\n");
  }
  out.append("* the share that won is more than two standard errors from the chance\n");
}

void Scores(std::string& out, const Record& record) {
  Heading(out, "Forecast against the market");
  out.append(Left("", kNameWidth)).append(Right("Forecast", 10)).append(Right("Market", 10));
  out.append("\n");
  // In both scores lower is better: a market Brier score of 0.0970 against a forecast's 0.1110
  // means that the market's chances lay closer to the results.
  out.append(Left("Brier score per runner", kNameWidth))
      .append(Right(Fixed(record.forecast.Brier(), 4), 10))
      .append(Right(Fixed(record.market.Brier(), 4), 10))
      .append("\n");
  out.append(Left("Log loss per race", kNameWidth))
      .append(Right(Fixed(record.forecast.LogLoss(), 3), 10))
      .append(Right(Fixed(record.market.LogLoss(), 3), 10))
      .append("\n");
}

// The selections the breakdowns show, side by side (the JSON has every
// selection).
constexpr std::array<Selection, 3> kBrokenDown = {Selection::kTopRated, Selection::kFavourite,
                                                  Selection::kRandomRunner};
// BreakdownTable cuts a key to one less than this, so a space always follows it: a key of 20
// characters loses its last four.
constexpr int kKeyWidth = 17;
// The sum of the three columns under each selection's name, 6 for bets, 7 for win % and 8 for ROI
// %, so that the name ends where its last column does.
constexpr int kGroupWidth = 21;

// The ends of the interval in columns that wide, or dashes.
std::string Ends(const std::optional<performance::Interval>& interval, int places, int lowWidth,
                 int highWidth) {
  if (!interval) {
    // Two dashes, one a column, keep the columns to the right in line when there is no interval.
    return Right("-", lowWidth) + Right("-", highWidth);
  }
  return Right(Fixed(interval->low, places), lowWidth) +
         Right(Fixed(interval->high, places), highWidth);
}

void Runs(std::string& out, const Record& record) {
  Heading(out, "Bets in date order: places, losing runs, drawdowns, intervals");
  // The upper heading line spans the columns of the lower one: kNameWidth + 9 covers the name and
  // placed %, 16 the two ROI ends of 8 each, and 13 the A/E ends of 6 and 7.
  out.append(Left("", kNameWidth + 9))
      .append(Right("Losing", 7))
      .append(Right("Largest", 9))
      .append(Right("ROI % 95 %", 16))
      .append(Right("A/E 95 %", 13))
      .append("\n");
  out.append(Left("Selection", kNameWidth))
      .append(Right("Placed %", 9))
      .append(Right("run", 7))
      .append(Right("drawdown", 9))
      .append(Right("from", 8))
      .append(Right("to", 8))
      .append(Right("from", 6))
      .append(Right("to", 7))
      .append("\n");
  for (const SelectionRecord& followed : record.selections) {
    const BetRun& run = followed.run;
    const std::optional<double> placed = run.PlacedRate();
    out.append(Left(SelectionName(followed.selection), kNameWidth))
        .append(Right(placed ? Fixed(*placed, 1) : "-", 9))
        .append(Right(std::to_string(run.longestLosingRun), 7))
        .append(Right(Fixed(run.largestDrawdown, 1), 9))
        .append(Ends(run.RoiInterval(), 1, 8, 8))
        .append(Ends(run.AeInterval(), 2, 6, 7))
        .append("\n");
  }
  out.append(
      "placed: of the bets in races with places, the part on a horse placed (1st-2nd\n"
      "of 5 to 7 runners, 1st-3rd of 8 or more, no places under 5); losing: the\n"
      "most bets lost in a row; drawdown: the largest fall in points from a high;\n"
      "95 % intervals by the normal approximation from the bets' returns\n");
}

// One table of a breakdown: a line a key, the selections side by side.
void BreakdownTable(std::string& out, std::string_view title,
                    const std::vector<std::pair<std::string, std::vector<const Tally*>>>& rows) {
  Heading(out, title);
  out.append(Left("", kKeyWidth));
  for (Selection selection : kBrokenDown) {
    out.append(Right(SelectionName(selection), kGroupWidth));
  }
  out.append("\n").append(Left("", kKeyWidth));
  for (std::size_t i = 0; i < kBrokenDown.size(); ++i) {
    out.append(Right("Bets", 6)).append(Right("Win %", 7)).append(Right("ROI %", 8));
  }
  out.append("\n");
  for (const auto& [key, tallies] : rows) {
    out.append(Left(key.substr(0, kKeyWidth - 1), kKeyWidth));
    // The tallies come in the order of kBrokenDown, which the headings above follow too, and the
    // pointers are used unchecked, so a row must hold a tally for every selection shown.
    for (const Tally* tally : tallies) {
      const bool any = tally->bets > 0;
      out.append(Right(std::to_string(tally->bets), 6))
          .append(Right(any ? Fixed(tally->StrikeRate(), 1) : "-", 7))
          .append(Right(any ? Fixed(tally->Roi(), 1) : "-", 8));
    }
    out.append("\n");
  }
}

void Breakdowns(std::string& out, const Record& record) {
  using Rows = std::vector<std::pair<std::string, std::vector<const Tally*>>>;
  // Builds one row by asking pick for each shown selection's tally. The row keeps addresses, not
  // copies, so pick must return a reference to a tally that outlives the tables; that is why the
  // lambdas below spell out const Tally& as their return type, where a deduced type would return a
  // copy.
  const auto row = [&record](std::string key, const auto& pick) {
    std::vector<const Tally*> tallies;
    for (Selection selection : kBrokenDown) {
      tallies.push_back(&pick(record.Of(selection).breakdown));
    }
    return std::pair{std::move(key), std::move(tallies)};
  };
  // Stands in for a course or year in which a selection has no tally, so that its columns print 0
  // and dashes. Being static, it can be used in the lambdas without a capture.
  static const Tally kNone;
  // Every key any of the selections shown has, in order.
  std::map<std::string, int> courses;
  std::map<int16_t, int> years;
  for (Selection selection : kBrokenDown) {
    for (const auto& [course, tally] : record.Of(selection).breakdown.byCourse) {
      courses[course] = 0;
    }
    for (const auto& [year, tally] : record.Of(selection).breakdown.byYear) {
      years[year] = 0;
    }
  }
  Rows byCourse;
  for (const auto& entry : courses) {
    const std::string& course = entry.first;
    // The lambda may hold course by reference because row calls it at once and keeps only the
    // tally's address and its own copy of the key.
    byCourse.push_back(row(course, [&course](const Breakdown& b) -> const Tally& {
      const auto found = b.byCourse.find(course);
      return found == b.byCourse.end() ? kNone : found->second;
    }));
  }
  // The classes any selection shown bet in.
  Rows byClass;
  for (std::size_t band = 0; band < kClassBands.size(); ++band) {
    // A class in which none of the three selections bet gets no line. The field size and price
    // tables below list every band, empty or not.
    const bool any = std::any_of(kBrokenDown.begin(), kBrokenDown.end(), [&](Selection selection) {
      return record.Of(selection).breakdown.byClass[band].bets > 0;
    });
    if (any) {
      byClass.push_back(
          row(std::string(kClassBands[band]),
              [band](const Breakdown& b) -> const Tally& { return b.byClass[band]; }));
    }
  }
  Rows byField;
  for (std::size_t band = 0; band < kFieldSizeBands.size(); ++band) {
    byField.push_back(
        row(std::string(kFieldSizeBands[band]),
            [band](const Breakdown& b) -> const Tally& { return b.byFieldSize[band]; }));
  }
  Rows byPrice;
  for (std::size_t band = 0; band < kPriceBands.size(); ++band) {
    byPrice.push_back(row(std::string(kPriceBands[band]),
                          [band](const Breakdown& b) -> const Tally& { return b.byPrice[band]; }));
  }
  Rows byYear;
  for (const auto& entry : years) {
    const auto year = entry.first;
    byYear.push_back(row(std::to_string(year), [year](const Breakdown& b) -> const Tally& {
      const auto found = b.byYear.find(year);
      return found == b.byYear.end() ? kNone : found->second;
    }));
  }
  BreakdownTable(out, "By course", byCourse);
  out.append("\n");
  BreakdownTable(out, "By race class", byClass);
  out.append("\n");
  BreakdownTable(out, "By field size: the runners that ran", byField);
  out.append("\n");
  BreakdownTable(out, "By starting price of the horse backed", byPrice);
  out.append("the random runner backs every price in the race, so it is in no band\n");
  out.append("\n");
  BreakdownTable(out, "By year", byYear);
}

}  // namespace

std::string RecordText(const Record& record) {
  std::string out;
  Heading(out, "The method's record");
  Counts(out, record);
  out.append("\n");
  // With nothing counted the report ends here. The counts are already written, so the reader still
  // sees how many races were left out and why.
  if (record.races == 0) {
    out.append(kNoRaces).append("\n");
    return out;
  }
  Selections(out, record);
  out.append("\n");
  Calibration(out, record);
  out.append("\n");
  Scores(out, record);
  out.append("\n");
  Runs(out, record);
  out.append("\n");
  Breakdowns(out, record);
  return out;
}

}  // namespace performance

// The two forms of one race's analysis that the analyse command writes: the
// printed copy as text, with a price line for each runner priced today, and
// the same analysis as one JSON object on one line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"
#include "calibrated/race_prices.h"
#include "commands/analyse/form_origin.h"
#include "racecard/typed_race.h"
#include "racecards/card_race.h"
#include "racefile/race_file_courses.h"

namespace commands::analyse {

// The printed copy's lines, each ended by "\n"; when runners have a price, an
// empty line and their price lines, in ranked order, follow the table (before
// the copy's three closing empty lines); then one empty line.
std::string AnalysisText(const analysis::Analysis& analysis);

// One runner's price line: its name right-aligned in 20 columns, as in the
// table above it, then " PRICE 9/2", and " VALUE" when the price is longer
// than the forecast.
std::string PriceLine(std::string_view name, const race::Price& price, bool value);

// The explanation of every rating as printed, each line ended by "\n", then
// one empty line.
std::string ExplanationText(const analysis::Analysis& analysis);

// {"file", "course", "time", "runners": [{"name", "rating", "record",
// "forecast", "going", "price", "value"}, ...]} on one line, with "\n". With
// explain, each runner also has "explain": [{"step", "points", "why"}, ...],
// whose points add up to its rating, and "moved": {"from", "to", "why"} when
// the adjustment of close ratings moved it. With origins (one per runner in
// card order, for a race analysed with the form book), each runner also has
// "form": "file", "book" or "none", "runs" (its past races) and
// "sharedName"; a shared name adds "horse", the one whose form was taken, and
// "horses", how many answer to the name.
// With card (a race of racecards), the object also has "race_id" (the
// card's, null when it gives none) after "file", and each runner "number",
// its number on the card (null when none), after its name.
// With calibration, each runner ends with "calibrated": {"price": "3/1",
// "percent": 24.6} (null with no model), and the object with "calibration":
// {"races": 2310, "from": "2024-01-06", "to": "2024-12-28", "with_market":
// false} or, with too few races, {"races": 312, "needs": 500}.
// With courses (those a race file's analysis took for other names than it
// wrote), the object ends with "coursesTaken" (see CoursesTakenJson) when
// there are any.
std::string AnalysisJson(std::string_view file, const analysis::Analysis& analysis,
                         bool explain = false, const std::vector<FormOrigin>* origins = nullptr,
                         const racecards::CardRace* card = nullptr,
                         const calibrated::RaceCalibration* calibration = nullptr,
                         const std::vector<racefile::CourseTaken>* courses = nullptr);

// The calibrated prices' lines (calibrated::CalibratedLines), each ended by
// "\n", then one empty line.
std::string CalibrationText(const calibrated::RaceCalibration& calibration);

// Where each runner's form came from, in card order, each line ended by
// "\n", then one empty line: a heading, then the name right-aligned in 20
// columns and "the race file", "the form book: N runs, the last on
// YYYY-MM-DD" (and which horse, when two share the name) or "no form in the
// file or the book".
std::string FormOriginText(const racecard::TypedRace& race, const std::vector<FormOrigin>& origins);

}  // namespace commands::analyse

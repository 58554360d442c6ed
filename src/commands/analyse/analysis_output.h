// The two forms of one race's analysis that the analyse command writes: the
// printed copy as text, with a price line for each runner priced today, and
// the same analysis as one JSON object on one line.
#pragma once

#include <string>
#include <string_view>

#include "analysis/analysis.h"
#include "racecard/race_record.h"

namespace analyse {

// The printed copy's lines, each ended by "\n"; when runners have a price, an
// empty line and their price lines, in ranked order, follow the table (before
// the copy's three closing empty lines); then one empty line.
std::string AnalysisText(const analysis::Analysis& analysis);

// One runner's price line: its name right-aligned in 20 columns, as in the
// table above it, then " PRICE 9/2", and " VALUE" when the price is longer
// than the forecast.
std::string PriceLine(std::string_view name, const racecard::Odds& price, bool value);

// The explanation of every rating as printed, each line ended by "\n", then
// one empty line.
std::string ExplanationText(const analysis::Analysis& analysis);

// {"file", "course", "time", "runners": [{"name", "rating", "record",
// "forecast", "going", "price", "value"}, ...]} on one line, with "\n". With
// explain, each runner also has "explain": [{"step", "points", "why"}, ...],
// whose points add up to its rating, and "moved": {"from", "to", "why"} when
// the adjustment of close ratings moved it.
std::string AnalysisJson(std::string_view file, const analysis::Analysis& analysis,
                         bool explain = false);

}  // namespace analyse

// The record as a text report of at most 80 columns: the races counted and
// left out, the table of selections (bets, winners, strike rate, profit,
// ROI, A/E) overall and by race type, the calibration table with its flag,
// the Brier score and log loss of the forecast beside the market's, then
// the runs of each selection's bets (placed strike rate, longest losing
// run, largest drawdown, 95 % intervals on ROI and A/E) and the breakdowns
// of the top-rated, the favourite and the random runner by course, field
// size, price and year. A record of no races has its counts and kNoRaces in place of the tables.
#pragma once

#include <string>

#include "performance/record.h"

namespace performance {

inline constexpr const char* kNoRaces = "No races rated: no selections, calibration or scores.";

// Lines ended by "\n".
std::string RecordText(const Record& record);

}  // namespace performance

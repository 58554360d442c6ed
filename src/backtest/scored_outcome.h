// ScoredOf: a race's outcome as the method's record scores it (the record's
// one view of the backtest): its runners in the analysis's ranked order,
// each with its rating, the forecast's price, its starting price and where
// it finished; and each runner's name, unless the caller needs none (the
// record's figures do not, and a book of a million runs is scored without
// them).
#pragma once

#include "backtest/race_outcome.h"
#include "performance/scored_race.h"

namespace backtest {

performance::ScoredRace ScoredOf(const RaceOutcome& race, bool withNames = true);

}  // namespace backtest

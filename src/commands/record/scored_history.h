// ScoredRaceOf: a race of the book's history as the method's record scores
// it: its runners in the analysis's ranked order, each with its rating, the
// forecast's price, its starting price from the result and where it
// finished; and its name, unless the caller needs none (the record's
// figures do not, and a race of a million is handed on without them).
#pragma once

#include "backtest/rated_race.h"
#include "performance/scored_race.h"

namespace commands::record {

performance::ScoredRace ScoredRaceOf(const backtest::RatedRace& race, bool withNames = true);

}  // namespace commands::record

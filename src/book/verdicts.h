// VerdictsOf: what the analysis of a race says of each runner, in card order,
// as the form book keeps it: from the field as ranked, top-rated first, and
// each position's index in card order.
#pragma once

#include "book/kept_race.h"
#include "racecard/runner_table.h"
#include "record/race_analysis.h"

namespace book {

RaceAnalysis VerdictsOf(const racecard::RunnerTable& ranked, const record::CardIndex& cardIndex);

}  // namespace book

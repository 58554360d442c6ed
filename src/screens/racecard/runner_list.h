// Entry and review of today's runners: EnterRunners (until "*") and
// ReviewRunners (the runner table, amendment by line number, adding runners).
#pragma once

#include "console/console.h"
#include "racecard/race_card.h"
#include "racecard/runner_table.h"

namespace screens::racecard {

void EnterRunners(console::Console& console, ::racecard::RunnerTable& runners, char colourMonitor,
                  const ::racecard::RaceCard& card);
void ReviewRunners(console::Console& console, ::racecard::RunnerTable& runners, char colourMonitor,
                   const ::racecard::RaceCard& card);

}  // namespace screens::racecard

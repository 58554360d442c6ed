// Entry and review of today's runners: EnterRunners (until "*") and
// ReviewRunners (the runner table, amendment by line number, adding runners).
#pragma once

#include "console/console.h"
#include "racecard/race_card.h"
#include "racecard/runner_table.h"

namespace racecard {

void EnterRunners(console::Console& console, RunnerTable& runners, char colourMonitor,
                  const RaceCard& card);
void ReviewRunners(console::Console& console, RunnerTable& runners, char colourMonitor,
                   const RaceCard& card);

}  // namespace racecard

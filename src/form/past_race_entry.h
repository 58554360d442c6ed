// The form entry: AssessRunners takes the runners in table order; for each,
// EnterPastRaces asks up to three past races, each shown by ReviewPastRace for
// amendment, and the runner is then rated before the next is entered.
#pragma once

#include "console/console.h"
#include "racecard/race_card.h"
#include "racecard/runner_table.h"
#include "rating/course_list.h"
#include "rating/weight_for_age.h"

namespace form {

void AssessRunners(console::Console& console, const racecard::RaceCard& card, char colourMonitor,
                   racecard::RunnerTable& runners, const rating::CourseList& courses,
                   const rating::WeightForAgeScale& scale);

}  // namespace form

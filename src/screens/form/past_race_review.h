// ReviewPastRace: the review screen of one past race with its seven numbered
// lines, and the amendment of any line by its number until the user declines.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "racecard/race_card.h"
#include "racecard/runner_table.h"
#include "rating/course_list.h"
#include "screens/form/form_entry.h"

namespace screens::form {

// Shows race k of runner i and amends it line by line. Returns with the text
// red (4) and the screen cleared.
void ReviewPastRace(console::Console& con, const ::racecard::RaceCard& card, char colourMonitor,
                    const rating::CourseList& courses, const ::racecard::RunnerTable& runners,
                    int16_t i, int16_t k, FormEntry& entry);

}  // namespace screens::form

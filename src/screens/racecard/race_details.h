// Entry and review of today's race details: EnterRaceDetails (in full, or the
// shorter same-meeting form) and ReviewRaceDetails (the boxed five-line review
// with amendment by line number).
#pragma once

#include "console/console.h"
#include "racecard/race_card.h"
#include "rating/course_list.h"

namespace screens::racecard {

// In full when sameMeeting is the capital N; otherwise the course, its flag,
// the date and the Flat answer of the previous race stay.
void EnterRaceDetails(console::Console& console, ::racecard::RaceCard& card, char colourMonitor,
                      char sameMeeting, const rating::CourseList& courses);
void ReviewRaceDetails(console::Console& console, ::racecard::RaceCard& card, char colourMonitor,
                       const rating::CourseList& courses);

}  // namespace screens::racecard

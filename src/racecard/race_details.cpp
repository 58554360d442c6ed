/*
 * Both functions return at once, leaving the card and the console untouched.
 */
#include "racecard/race_details.h"

namespace racecard {

void EnterRaceDetails(console::Console&, RaceCard&, char, char, const rating::CourseList&) {}
void ReviewRaceDetails(console::Console&, RaceCard&, char, const rating::CourseList&) {}

}  // namespace racecard

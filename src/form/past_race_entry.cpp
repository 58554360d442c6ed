/*
 * Defines AssessRunners with an empty body: it asks and changes nothing.
 */
#include "form/past_race_entry.h"

namespace form {

void AssessRunners(console::Console&, const racecard::RaceCard&, char, racecard::RunnerTable&,
                   const rating::CourseList&, const rating::WeightForAgeScale&) {}

}  // namespace form

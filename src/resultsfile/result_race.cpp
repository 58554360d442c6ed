/*
 * Builds the key that identifies a run from its race and horse, and formats a race's off and date
 * through the shared race helpers, the off with a point.
 */
#include "resultsfile/result_race.h"

#include "race/off_time.h"
#include "race/race_date.h"

namespace resultsfile {

RunKey KeyOf(const ResultRace& race, const ResultRun& run) {
  return RunKey{race.year, race.month, race.day, race.offMinutes, race.course, run.horseKey};
}

std::string OffTimeText(int16_t offMinutes) {
  return race::CardTimeText(race::OffTime{offMinutes}, '.');
}

std::string DateText(const ResultRace& race) {
  return race::DateText({race.year, race.month, race.day});
}

}  // namespace resultsfile

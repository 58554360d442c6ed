#include "resultsfile/result_race.h"

#include <cstdio>

#include "race/race_date.h"

namespace resultsfile {

RunKey KeyOf(const ResultRace& race, const ResultRun& run) {
  return RunKey{race.year, race.month, race.day, race.offMinutes, race.course, run.horseKey};
}

std::string OffTimeText(int16_t offMinutes) {
  int hours = offMinutes / 60;
  const int minutes = offMinutes % 60;
  if (hours > 12) {
    hours -= 12;
  }
  if (hours == 0) {
    hours = 12;
  }
  char text[24];
  std::snprintf(text, sizeof text, "%d.%02d", hours, minutes);
  return text;
}

std::string DateText(const ResultRace& race) {
  return race::DateText({race.year, race.month, race.day});
}

}  // namespace resultsfile

// The key that names a run of a results file whichever file or layout it
// came from, and the texts of a race's date and off; the race and its runs
// themselves are race::RaceRuns (race/race_runs.h), named here as the
// results reader reads them.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "race/race_kind.h"
#include "race/race_runs.h"

namespace resultsfile {

using race::RaceKind;
using race::Surface;

// The race and its runs are the program's one model of them (race/race_runs.h);
// these names are the results reader's.
using ResultRun = race::HorseRun;
using ResultRace = race::RaceRuns;

// What names a run: the race (date, course, off) and the horse, by its name
// without suffix, so that the same run read from either layout, or from two
// files, has the same key.
struct RunKey {
  int16_t year = 0;
  int16_t month = 0;
  int16_t day = 0;
  int16_t offMinutes = 0;
  std::string course;
  std::string horseKey;
  friend auto operator<=>(const RunKey&, const RunKey&) = default;
};

RunKey KeyOf(const ResultRace& race, const ResultRun& run);

// The off as the dialogue and the report show a time, on the 12-hour clock
// with a point: 810 minutes (13:30) is "1.30", 725 (12:05) is "12.05", 660
// (11:00) is "11.00".
std::string OffTimeText(int16_t offMinutes);

// The date as "YYYY-MM-DD".
std::string DateText(const ResultRace& race);

}  // namespace resultsfile

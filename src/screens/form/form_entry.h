// FormEntry: the working data of the past-race dialogue. The three PastRace
// records and raceCount belong to the runner under entry and are set afresh
// for each runner; the typed answers shown on the review screen are not kept
// per race and live for the whole of AssessRunners, each answer overwriting
// the last.
#pragma once

#include <cstdint>
#include <string>

#include "form/past_race.h"

namespace screens::form {

struct FormEntry {
  ::form::PastRaces races{};
  int16_t raceCount = 0;  // races entered for the runner under entry, 0 to 3

  std::string pastCourseName;  // the course name last typed, exactly as typed
  int16_t pastRaceDay = 0;     // the date last typed (always race 1's)
  int16_t pastRaceMonth = 0;
  char pastLessThanMile = 'N';  // the last under-a-mile answer; N for a jumps race
  int16_t pastMiles = 0;
  int16_t pastFurlongs = 0;
  int16_t spNumerator = 0;  // the starting price last typed
  int16_t spDenominator = 0;
};

// Sets the three records to their initial values and raceCount to 0; the
// rest of the entry is left as it is.
inline void StartRunner(FormEntry& entry) {
  entry.races = ::form::PastRaces{};
  entry.raceCount = 0;
}

}  // namespace screens::form

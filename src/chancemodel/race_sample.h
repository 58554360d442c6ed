// RaceSample: one finished race as the chance model sees it: its date, the
// features of each runner and which of them won (more than one after a dead
// heat).
#pragma once

#include <cstddef>
#include <vector>

#include "chancemodel/features.h"
#include "chancemodel/race_date.h"

namespace chancemodel {

struct RaceSample {
  RaceDate date;
  std::vector<Features> runners;
  std::vector<bool> won;  // one per runner
};

// The number of winners of the race.
std::size_t WinnerCount(const RaceSample& race);
// Whether the race can teach a model anything: at least two runners and at
// least one winner. The others are left out of every fit and every score.
bool IsInformative(const RaceSample& race);

}  // namespace chancemodel

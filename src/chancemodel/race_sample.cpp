/*
 * Counts a race's winners and decides from that whether the race is used.
 */
#include "chancemodel/race_sample.h"

#include <algorithm>

namespace chancemodel {

std::size_t WinnerCount(const RaceSample& race) {
  // Marks beyond the last runner are not counted.
  const std::size_t n = std::min(race.runners.size(), race.won.size());
  return static_cast<std::size_t>(
      std::count(race.won.begin(), race.won.begin() + static_cast<std::ptrdiff_t>(n), true));
}

bool IsInformative(const RaceSample& race) {
  return race.runners.size() >= 2 && WinnerCount(race) > 0;
}

}  // namespace chancemodel

/*
 * Finds the ladder entry for a price: an equal entry ends the search, otherwise the smallest gap
 * in implied chance decides.
 */
#include "performance/forecast_bands.h"

#include <cmath>

namespace performance {

std::size_t BandOf(std::span<const race::Price> ladder, race::Price price) {
  std::size_t best = 0;
  double bestGap = INFINITY;
  for (std::size_t i = 0; i < ladder.size(); ++i) {
    if (ladder[i] == price) {
      return i;
    }
    const double gap = std::fabs(ladder[i].Chance() - price.Chance());
    // Strictly less, so the earlier of two equal gaps stays.
    if (gap < bestGap) {
      best = i;
      bestGap = gap;
    }
  }
  return best;
}

}  // namespace performance

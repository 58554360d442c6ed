/*
 * Finds a price's place on a ladder, by equality first and otherwise by the smallest gap in
 * implied chance, and writes a price as a fraction.
 */
#include "performance/forecast_bands.h"

#include <cmath>

namespace performance {

std::size_t BandOf(std::span<const numeric::LadderPrice> ladder, numeric::LadderPrice price) {
  std::size_t best = 0;
  double bestGap = INFINITY;
  for (std::size_t i = 0; i < ladder.size(); ++i) {
    if (ladder[i] == price) {
      return i;
    }
    const double gap = std::fabs(ladder[i].Chance() - price.Chance());
    // Strictly less, so a tie keeps the earlier entry. An empty ladder gives 0, which is then no
    // valid index.
    if (gap < bestGap) {
      best = i;
      bestGap = gap;
    }
  }
  return best;
}

std::string PriceText(numeric::LadderPrice price) {
  return std::to_string(price.numerator) + "/" + std::to_string(price.denominator);
}

}  // namespace performance

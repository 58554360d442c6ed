/*
 * Scans the whole ladder for the smallest gap in decimal price; a chance is first turned into a
 * decimal price.
 */
#include "race/price_ladder.h"

#include <cmath>

namespace race {

Price NearestLadderPrice(double decimal) {
  // Negated so that NaN, too, gives the shortest price.
  if (!(decimal > kPriceLadder.front().Decimal())) {
    return kPriceLadder.front();
  }
  Price best = kPriceLadder.front();
  double bestGap = std::fabs(decimal - best.Decimal());
  for (const Price& price : kPriceLadder) {
    const double gap = std::fabs(decimal - price.Decimal());
    // Strict, so the earlier, shorter price wins a tie.
    if (gap < bestGap) {
      best = price;
      bestGap = gap;
    }
  }
  return best;
}

Price LadderPriceForChance(double chance) {
  if (!(chance > 0.0)) {
    return kPriceLadder.back();
  }
  return NearestLadderPrice(1.0 / chance);
}

}  // namespace race

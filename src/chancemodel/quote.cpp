/*
 * Clamps a chance once, so price and percentage rest on the same value.
 */
#include "chancemodel/quote.h"

#include <algorithm>

namespace chancemodel {

Quote QuoteOf(double chance) {
  const double c = std::clamp(chance, 0.0, 1.0);
  return Quote{race::LadderPriceForChance(c), 100.0 * c};
}

}  // namespace chancemodel

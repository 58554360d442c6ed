// Quote: a chance of winning as the punter reads it: the starting price
// nearest it on the bookmakers' ladder, and a percentage.
#pragma once

#include "race/price_ladder.h"

namespace chancemodel {

struct Quote {
  race::Price price;
  double percent = 0.0;  // the chance times 100, 0 to 100
};

// The quote for a chance (clamped to 0 to 1).
Quote QuoteOf(double chance);

}  // namespace chancemodel

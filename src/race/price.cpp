/*
 * Writes a price's two numbers as they stand, never reduced: 100/30 stays "100/30".
 */
#include "race/price.h"

namespace race {

std::string PriceText(const Price& price) {
  return std::to_string(price.numerator) + "/" + std::to_string(price.denominator);
}

}  // namespace race

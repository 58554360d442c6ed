// Price: odds as bookmakers write them, numerator/denominator ("evens" is
// 1/1), with the decimal price and the chance of winning they imply, and
// their one text, "5/2".
#pragma once

#include <cstdint>
#include <string>

namespace race {

struct Price {
  int16_t numerator = 0;
  int16_t denominator = 0;
  // The decimal price: the stake returned with the winnings, per point.
  constexpr double Decimal() const {
    return 1.0 + static_cast<double>(numerator) / static_cast<double>(denominator);
  }
  // The chance of winning that the price implies.
  constexpr double Chance() const {
    return static_cast<double>(denominator) / static_cast<double>(numerator + denominator);
  }
  friend constexpr bool operator==(const Price&, const Price&) = default;
};

// A price a bet can be struck at: neither number negative and a
// denominator above 0 (1/0 has no decimal price; 0/1 returns the stake).
constexpr bool IsPrice(const Price& price) {
  return price.numerator >= 0 && price.denominator > 0;
}

// "5/2", "1/1", "100/30".
std::string PriceText(const Price& price);

}  // namespace race

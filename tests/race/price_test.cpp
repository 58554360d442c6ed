/*
 * Checks the conversions of a fractional price n/d: decimal odds 1 + n/d, chance d/(n + d), and
 * text with the fraction not reduced, as 100/30 shows.
 */
#include "race/price.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using race::Price;

TEST(Price, GivesItsDecimalItsChanceAndItsText) {
  struct Case {
    Price price;
    double decimal;
    double chance;
    std::string_view text;
  };
  const Case cases[] = {
      {{5, 2}, 3.5, 2.0 / 7.0, "5/2"},
      {{1, 1}, 2.0, 0.5, "1/1"},
      {{1, 4}, 1.25, 0.8, "1/4"},
      {{100, 30}, 1.0 + 100.0 / 30.0, 0.3 / 1.3, "100/30"},
      {{1000, 1}, 1001.0, 1.0 / 1001.0, "1000/1"},
      {{0, 1}, 1.0, 1.0, "0/1"},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.price.Decimal(), c.decimal) << c.text;
    EXPECT_DOUBLE_EQ(c.price.Chance(), c.chance) << c.text;
    EXPECT_EQ(race::PriceText(c.price), c.text);
    EXPECT_TRUE(race::IsPrice(c.price)) << c.text;
  }
}

TEST(Price, ADenominatorOf0OrANegativeNumberIsNoPrice) {
  // A numerator of 0 is allowed above with a denominator of 1, so 0/0 fails for its denominator
  // alone.
  for (const Price price : {Price{5, 0}, Price{0, 0}, Price{-1, 2}, Price{2, -1}}) {
    EXPECT_FALSE(race::IsPrice(price)) << race::PriceText(price);
  }
}

}  // namespace

/*
 * Checks the fixed ladder of prices and the two lookups that pick a rung from it, by decimal odds
 * or by chance.
 */
#include "race/price_ladder.h"

#include <gtest/gtest.h>

namespace {

using race::Price;

TEST(PriceLadder, IsInOrderShortestFirst) {
  for (std::size_t i = 1; i < race::kPriceLadder.size(); ++i) {
    // Strictly less, so two rungs of equal value, such as 2/1 and 4/2, would fail too.
    EXPECT_LT(race::kPriceLadder[i - 1].Decimal(), race::kPriceLadder[i].Decimal()) << i;
  }
}

TEST(PriceLadder, NearestPriceToDecimalOdds) {
  struct Case {
    double decimal;
    Price expected;
  };
  // 4.33 finds 100/30, whose decimal is 4.333; values beyond either end take the end rung.
  const Case cases[] = {
      {2.75, {7, 4}},    {1.62, {8, 13}}, {2.0, {1, 1}},    {3.0, {2, 1}},
      {4.33, {100, 30}}, {1.0, {1, 50}},  {0.0, {1, 50}},   {5000.0, {1000, 1}},
      {2.1, {11, 10}},   {26.0, {25, 1}}, {1.91, {10, 11}}, {8.5, {15, 2}},
  };
  for (const Case& c : cases) {
    const Price got = race::NearestLadderPrice(c.decimal);
    EXPECT_EQ(got, c.expected) << c.decimal << " gave " << got.numerator << "/" << got.denominator;
  }
}

TEST(PriceLadder, PriceForAChance) {
  EXPECT_EQ(race::LadderPriceForChance(0.5), (Price{1, 1}));
  // A chance of 0.2 is decimal 5.0, hence 4/1; a chance of 0 gives the longest price.
  EXPECT_EQ(race::LadderPriceForChance(0.2), (Price{4, 1}));
  EXPECT_EQ(race::LadderPriceForChance(0.0), (Price{1000, 1}));
  EXPECT_DOUBLE_EQ((Price{9, 4}).Chance(), 4.0 / 13.0);
}

}  // namespace

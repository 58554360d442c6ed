/*
 * Checks that the ladder of fractional prices rises strictly and that decimal odds and chances map
 * to its nearest price.
 */
#include "numeric/price_ladder.h"

#include <gtest/gtest.h>

namespace {

using numeric::LadderPrice;

TEST(PriceLadder, IsInOrderShortestFirst) {
  // Strictly less, so a price given twice fails as well as one out of order.
  for (std::size_t i = 1; i < numeric::kPriceLadder.size(); ++i) {
    EXPECT_LT(numeric::kPriceLadder[i - 1].Decimal(), numeric::kPriceLadder[i].Decimal()) << i;
  }
}

TEST(PriceLadder, NearestPriceToDecimalOdds) {
  struct Case {
    double decimal;
    LadderPrice expected;
  };
  // Decimal odds include the stake: 2.75 is 7/4 plus 1. Odds beyond either end take the end price.
  const Case cases[] = {
      {2.75, {7, 4}},    {1.62, {8, 13}}, {2.0, {1, 1}},    {3.0, {2, 1}},
      {4.33, {100, 30}}, {1.0, {1, 50}},  {0.0, {1, 50}},   {5000.0, {1000, 1}},
      {2.1, {11, 10}},   {26.0, {25, 1}}, {1.91, {10, 11}}, {8.5, {15, 2}},
  };
  for (const Case& c : cases) {
    const LadderPrice got = numeric::NearestLadderPrice(c.decimal);
    EXPECT_EQ(got, c.expected) << c.decimal << " gave " << got.numerator << "/" << got.denominator;
  }
}

TEST(PriceLadder, PriceForAChance) {
  EXPECT_EQ(numeric::LadderPriceForChance(0.5), (LadderPrice{1, 1}));
  EXPECT_EQ(numeric::LadderPriceForChance(0.2), (LadderPrice{4, 1}));
  // A chance of 0 has no finite odds, so the longest price stands in.
  EXPECT_EQ(numeric::LadderPriceForChance(0.0), (LadderPrice{1000, 1}));
  EXPECT_DOUBLE_EQ((LadderPrice{9, 4}).Chance(), 4.0 / 13.0);
}

}  // namespace

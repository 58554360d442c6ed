#include "performance/forecast_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "performance/forecast_bands.h"
#include "report/forecast.h"

namespace performance {
namespace {

struct FlagCase {
  race::Price price;
  int32_t runners;
  double won;
  double share;
  double standardError;
  bool flagged;
};

TEST(PriceCheck, FlagsAShareMoreThanTwoStandardErrorsOut) {
  const FlagCase cases[] = {
      // 1/3 implies 0.75; sqrt(0.75 * 0.25 / 100) = 0.0433.
      {{1, 3}, 100, 60.0, 0.6, std::sqrt(0.001875), true},
      {{1, 3}, 100, 70.0, 0.7, std::sqrt(0.001875), false},
      {{1, 3}, 100, 84.0, 0.84, std::sqrt(0.001875), true},
      // Evens, 4 runners: 2 s.e. is exactly 0.5, so 4 winners of 4 is inside.
      {{1, 1}, 4, 4.0, 1.0, 0.25, false},
      {{1, 1}, 4, 0.0, 0.0, 0.25, false},
      // Dead heats count their share: 1.5 of 16 at 50/1 (1/51).
      {{50, 1}, 16, 1.5, 1.5 / 16, std::sqrt(50.0 / 51 / 51 / 16), true},
      // No runners: nothing to flag.
      {{5, 2}, 0, 0.0, 0.0, 0.0, false},
  };
  for (const FlagCase& c : cases) {
    const PriceCheck band{c.price, c.runners, c.won};
    SCOPED_TRACE(PriceText(c.price) + " " + std::to_string(c.won) + " of " +
                 std::to_string(c.runners));
    EXPECT_DOUBLE_EQ(band.ShareWon(), c.share);
    EXPECT_DOUBLE_EQ(band.StandardError(), c.standardError);
    EXPECT_EQ(band.Flagged(), c.flagged);
  }
}

TEST(PriceCheck, ChanceThePriceImplies) {
  EXPECT_DOUBLE_EQ((PriceCheck{{1, 3}, 0, 0.0}).Chance(), 0.75);
  EXPECT_DOUBLE_EQ((PriceCheck{{10, 11}, 0, 0.0}).Chance(), 11.0 / 21.0);
  EXPECT_DOUBLE_EQ((PriceCheck{{50, 1}, 0, 0.0}).Chance(), 1.0 / 51.0);
}

// The ladder is the report's own forecast prices, in order: every text the
// report gives, from the shortest ratio up, is the next price of the ladder.
TEST(ForecastLadder, IsTheReportsForecastPricesInOrder) {
  std::vector<std::string> given;
  const int16_t total = 1000;
  for (int16_t rating = total; rating >= 0; --rating) {
    const std::string price(report::PlainText(report::ForecastOf(rating, total)));
    if (given.empty() || given.back() != price) {
      given.push_back(price);
    }
  }
  std::vector<std::string> ladder;
  for (const race::Price& price : kForecastLadder) {
    ladder.push_back(PriceText(price));
  }
  EXPECT_EQ(given, ladder);
}

TEST(ForecastLadder, BandOfAPrice) {
  EXPECT_EQ(BandOf(kForecastLadder, {1, 3}), 0u);
  EXPECT_EQ(BandOf(kForecastLadder, {6, 4}), 4u);
  EXPECT_EQ(BandOf(kForecastLadder, {50, 1}), 19u);
  // 3/2 is 6/4 written otherwise; off the ladder, 28/1 is nearest 33/1 and
  // 1000/1 nearest 50/1.
  EXPECT_EQ(BandOf(kForecastLadder, {3, 2}), 4u);
  EXPECT_EQ(BandOf(kForecastLadder, {28, 1}), 18u);
  EXPECT_EQ(BandOf(kForecastLadder, {1000, 1}), 19u);
}

}  // namespace
}  // namespace performance

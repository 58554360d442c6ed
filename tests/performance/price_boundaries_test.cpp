// The edges of the record's prices and columns: the forecast band a price
// falls in (its own, or the nearest by chance, the shorter of two equally
// near, so evens is 10/11's), a starting price at a value price only when
// longer than the forecast, and a figure wider than its column written
// whole and apart from the next, never cut nor thrown on.
#include <gtest/gtest.h>

#include <string>

#include "performance/forecast_bands.h"
#include "performance/report_columns.h"
#include "performance/scored_race.h"

namespace performance {
namespace {

TEST(PriceBoundaries, APriceIsBandedByItsOwnPriceOrTheNearestChance) {
  struct Case {
    race::Price price;
    const char* band;
  };
  for (const Case& c : {
           Case{{1, 1}, "10/11"},  // 0.5, as near 10/11 as 11/10
           Case{{10, 11}, "10/11"},
           Case{{11, 10}, "11/10"},
           Case{{1, 3}, "1/3"},
           Case{{1, 10}, "1/3"},
           Case{{13, 8}, "6/4"},  // 0.381: 6/4 0.4, 2/1 0.333
           Case{{9, 2}, "5/1"},   // 0.182: 4/1 0.2, 5/1 0.167
           Case{{50, 1}, "50/1"},
           Case{{100, 1}, "50/1"},
       }) {
    EXPECT_EQ(PriceText(kForecastLadder[BandOf(kForecastLadder, c.price)]), c.band)
        << PriceText(c.price);
  }
}

TEST(PriceBoundaries, AValuePriceIsAStartingPriceLongerThanTheForecast) {
  struct Case {
    bool hasPastRace;
    race::Price forecast;
    double sp;
    bool value;
  };
  for (const Case& c : {
           Case{true, {2, 1}, 3.0, false},          // the same price
           Case{true, {2, 1}, 3.0 + 1e-12, false},  // the rounding of decimal odds
           Case{true, {2, 1}, 3.0 + 1e-9, false},
           Case{true, {2, 1}, 2.99, false},
           Case{true, {2, 1}, 3.01, true},
           Case{true, {10, 11}, 1.0 + 10.0 / 11.0, false},
           Case{true, {10, 11}, 2.0, true},
           Case{false, {2, 1}, 10.0, false},  // no record, no forecast
           Case{true, {0, 0}, 10.0, false},
       }) {
    ScoredRunner runner;
    runner.hasPastRace = c.hasPastRace;
    runner.forecast = c.forecast;
    runner.spDecimal = c.sp;
    EXPECT_EQ(AtValuePrice(runner), c.value) << PriceText(c.forecast) << " at " << c.sp;
  }
}

TEST(PriceBoundaries, AFigureWiderThanItsColumnIsWrittenWhole) {
  struct Case {
    const char* text;
    int width;
    const char* right;
    const char* left;
  };
  for (const Case& c : {
           Case{"ab", 5, "   ab", "ab   "},
           Case{"abcde", 5, "abcde", "abcde"},
           Case{"abcdefgh", 5, " abcdefgh", "abcdefgh "},
           Case{"", 0, "", ""},
           Case{"x", 1, "x", "x"},
       }) {
    EXPECT_EQ(Right(c.text, c.width), c.right) << c.text << " in " << c.width;
    EXPECT_EQ(Left(c.text, c.width), c.left) << c.text << " in " << c.width;
  }
  // A selection's line with more bets and profit than its columns hold.
  Tally tally;
  tally.bets = 123456789;
  tally.winners = 2345678.0;
  tally.profit = -123456789.0;
  tally.expected = 20000000.0;  // winners over expected: 0.12
  std::string line;
  TallyLine(line, "top-rated", kNameWidth, tally);
  EXPECT_EQ(line,
            "top-rated                  123456789 2345678.0      1.9 -123456789.0  -100.0  0.12\n");
}

}  // namespace
}  // namespace performance

#include "performance/record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "three_races.h"

namespace performance {
namespace {

class ThreeRaceRecord : public ::testing::Test {
 protected:
  const std::vector<ScoredRace> races = fixture::ThreeRaces();
  const Record record = ScoreRecord(races, {{"NO RESULT", 2}, {"ABANDONED", 1}});
};

struct Expected {
  Selection selection;
  int32_t bets;
  double winners;
  double profit;
  double expected;
};

// Worked by hand from the three races (see three_races.h).
TEST_F(ThreeRaceRecord, SelectionsOverAllRaces) {
  const Expected cases[] = {
      // Alpha +3 at 4.0; Delta half of a dead heat at 2.5, +0.25; the chase's
      // top-rated did not run.
      {Selection::kTopRated, 2, 1.5, 3.25, 0.25 + 0.4},
      // Bravo -1; Delta and Echo half a point each, +0.25; Juliet -1.
      {Selection::kFavourite, 3, 0.5, -1.75, 0.5 + 0.4 + 1.0 / 1.8},
      // Alpha alone: Delta's SP equals its forecast.
      {Selection::kValue, 1, 1.0, 3.0, 0.25},
      // Alpha alone: the hurdle's margin is 5, the chase's top-rated did not run.
      {Selection::kTenClear, 1, 1.0, 3.0, 0.25},
      // Thirds, thirds of the three that ran, halves.
      {Selection::kRandomRunner, 3, 1.0 / 3 + 1.0 / 3 + 0.5, 1.0 / 3 - 1.0 / 6 + 0.5,
       (0.25 + 0.5 + 0.2) / 3 + (0.4 + 0.4 + 1.0 / 6) / 3 + (1.0 / 3 + 1.0 / 1.8) / 2},
  };
  ASSERT_EQ(record.selections.size(), std::size(cases));
  for (const Expected& c : cases) {
    const Tally& tally = record.Of(c.selection).overall;
    SCOPED_TRACE(std::string(SelectionName(c.selection)));
    EXPECT_EQ(tally.bets, c.bets);
    EXPECT_NEAR(tally.winners, c.winners, 1e-12);
    EXPECT_NEAR(tally.profit, c.profit, 1e-12);
    EXPECT_NEAR(tally.expected, c.expected, 1e-12);
  }
  EXPECT_NEAR(record.Of(Selection::kTopRated).overall.ActualOverExpected(), 1.5 / 0.65, 1e-12);
}

TEST_F(ThreeRaceRecord, SelectionsByRaceType) {
  const SelectionRecord& top = record.Of(Selection::kTopRated);
  EXPECT_EQ(top.byKind[KindIndex(RaceKind::kFlat)].bets, 1);
  EXPECT_DOUBLE_EQ(top.byKind[KindIndex(RaceKind::kFlat)].profit, 3.0);
  EXPECT_EQ(top.byKind[KindIndex(RaceKind::kHurdle)].bets, 1);
  EXPECT_DOUBLE_EQ(top.byKind[KindIndex(RaceKind::kHurdle)].winners, 0.5);
  EXPECT_EQ(top.byKind[KindIndex(RaceKind::kChase)].bets, 0);
  const SelectionRecord& favourite = record.Of(Selection::kFavourite);
  EXPECT_EQ(favourite.byKind[KindIndex(RaceKind::kChase)].bets, 1);
  EXPECT_DOUBLE_EQ(favourite.byKind[KindIndex(RaceKind::kChase)].profit, -1.0);
  EXPECT_EQ(record.racesByKind, (std::array<int32_t, 3>{1, 1, 1}));
}

TEST_F(ThreeRaceRecord, CountsThePeriodInDateOrder) {
  EXPECT_EQ(record.races, 3);
  ASSERT_TRUE(record.first && record.last);
  EXPECT_EQ(*record.first, (RaceDate{2024, 1, 5}));
  EXPECT_EQ(*record.last, (RaceDate{2024, 2, 1}));
  // The hurdle of 5 January first, then the flat, then the chase with no bet.
  EXPECT_EQ(record.Of(Selection::kTopRated).runningProfit, (std::vector<double>{0.25, 3.25, 3.25}));
  EXPECT_EQ(record.Of(Selection::kFavourite).runningProfit,
            (std::vector<double>{0.25, -0.75, -1.75}));
  EXPECT_EQ(record.leftOut, (std::map<std::string, int32_t>{{"ABANDONED", 1}, {"NO RESULT", 2}}));
}

TEST_F(ThreeRaceRecord, RacesOfOneDayKeepTheirOrder) {
  std::vector<ScoredRace> sameDay = races;
  for (ScoredRace& race : sameDay) {
    race.date = {2024, 6, 1};
  }
  const Record given = ScoreRecord(sameDay, {});
  EXPECT_EQ(given.Of(Selection::kTopRated).runningProfit, (std::vector<double>{3.0, 3.25, 3.25}));
}

TEST_F(ThreeRaceRecord, CalibrationCountsRunnersWithAForecast) {
  // Band -> runners, winners; the no-record and non-running horses are not
  // counted, and dead heaters count a half each.
  const std::map<std::string, std::pair<int32_t, double>> expected = {
      {"10/11", {1, 0.0}}, {"6/4", {1, 0.5}}, {"2/1", {1, 1.0}}, {"5/2", {1, 0.0}},
      {"3/1", {1, 0.5}},   {"7/2", {1, 1.0}}, {"5/1", {1, 0.0}},
  };
  ASSERT_EQ(record.priceChecks.size(), kForecastLadder.size());
  for (std::size_t i = 0; i < record.priceChecks.size(); ++i) {
    const PriceCheck& band = record.priceChecks[i];
    EXPECT_EQ(band.price, kForecastLadder[i]);
    const std::string price = PriceText(band.price);
    const auto found = expected.find(price);
    const std::pair<int32_t, double> want =
        found == expected.end() ? std::pair{0, 0.0} : found->second;
    EXPECT_EQ(band.runners, want.first) << price;
    EXPECT_DOUBLE_EQ(band.won, want.second) << price;
  }
}

TEST_F(ThreeRaceRecord, BrierAndLogLossOfForecastAndMarket) {
  // Forecast chances normalised within each race, Charlie (no record) at
  // 1/51: 119/228, 102/228, 7/228; 24/49, 15/49, 10/49; 14/47, 33/47.
  const double forecastBrier = (22334.0 / 51984.0 + 762.0 / 9604.0 + 2178.0 / 2209.0) / 8.0;
  const double forecastLogLoss = (-std::log(119.0 / 228.0) - 0.5 * std::log(24.0 / 49.0) -
                                  0.5 * std::log(15.0 / 49.0) - std::log(14.0 / 47.0)) /
                                 3.0;
  // Market chances: 5/19, 10/19, 4/19; 12/29, 12/29, 5/29; 3/8, 5/8.
  const double marketBrier = (312.0 / 361.0 + 150.0 / 3364.0 + 50.0 / 64.0) / 8.0;
  const double marketLogLoss =
      (-std::log(5.0 / 19.0) - std::log(12.0 / 29.0) - std::log(3.0 / 8.0)) / 3.0;
  EXPECT_EQ(record.forecast.runners, 8);
  EXPECT_EQ(record.forecast.races, 3);
  EXPECT_NEAR(record.forecast.Brier(), forecastBrier, 1e-12);
  EXPECT_NEAR(record.forecast.LogLoss(), forecastLogLoss, 1e-12);
  EXPECT_NEAR(record.market.Brier(), marketBrier, 1e-12);
  EXPECT_NEAR(record.market.LogLoss(), marketLogLoss, 1e-12);
}

TEST(ProbabilityScore, ARaceWithNoWinnerAddsNoLogLoss) {
  const ScoredRace race =
      fixture::Race({2024, 1, 1}, RaceKind::kChase, 0,
                    {fixture::Runner("A", {1, 1}, 2.0, 0), fixture::Runner("B", {1, 1}, 2.0, 0)});
  ProbabilityScore score;
  score.Add(race, MarketChances(race));
  EXPECT_EQ(score.races, 0);
  EXPECT_EQ(score.runners, 2);
  EXPECT_DOUBLE_EQ(score.Brier(), 0.25);
  EXPECT_EQ(score.LogLoss(), 0.0);
}

// The same computation scores another forecast given with its own ladder:
// here prices from the starting-price ladder, one of them off any forecast
// band, which falls in the band of the nearest chance.
TEST(ScoreRecord, ScoresAnotherForecastOnItsOwnLadder) {
  const std::vector<race::Price> ladder = {{1, 1}, {2, 1}, {4, 1}};
  const std::vector<ScoredRace> races = {
      fixture::Race({2024, 1, 1}, RaceKind::kFlat, 0,
                    {fixture::Runner("A", {1, 1}, 2.0, 1), fixture::Runner("B", {9, 4}, 4.0, 0),
                     fixture::NoRecord("C", 6.0, 0)}),
  };
  const Record record = ScoreRecord(races, {}, ladder);
  ASSERT_EQ(record.priceChecks.size(), 3u);
  EXPECT_EQ(record.priceChecks[0].runners, 1);
  EXPECT_EQ(record.priceChecks[1].runners, 1);  // 9/4 (4/13) is nearest 2/1 (1/3)
  EXPECT_EQ(record.priceChecks[2].runners, 0);
  // C takes the longest price, 4/1: chances 1/2, 4/13, 1/5 before normalising.
  const double sum = 0.5 + 4.0 / 13.0 + 0.2;
  EXPECT_NEAR(record.forecast.LogLoss(), -std::log(0.5 / sum), 1e-12);
}

}  // namespace
}  // namespace performance

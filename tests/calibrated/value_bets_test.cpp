// The selection "chance × SP above 1": a point on every runner whose chance
// times its decimal SP exceeds 1 (not a non-runner, not one without a price,
// not one at exactly 1), settled at SP with a dead heat's stake divided, and
// the ROI's bootstrap interval over races, the same on every call.
#include "calibrated/value_bets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using performance::ScoredRace;
using performance::ScoredRunner;

struct Runner {
  double sp;
  int16_t placing;
  bool nonRunner = false;
};

ScoredRace RaceOf(const std::vector<Runner>& runners) {
  ScoredRace race;
  for (const Runner& r : runners) {
    ScoredRunner runner;
    runner.spDecimal = r.sp;
    runner.placing = r.placing;
    runner.nonRunner = r.nonRunner;
    race.runners.push_back(runner);
  }
  return race;
}

// Race A: bets on the first (0.6 x 2 = 1.2, won) and the third (0.2 x 11 =
// 2.2, lost); the second at 0.8 and the fourth at exactly 1 are no bets.
// Race B: a dead heat of the first two, both bets (1.2 and 1.5); a
// non-runner and a runner without a price are never bets.
void AddTwoRaces(calibrated::ValueBets& bets) {
  bets.Add(RaceOf({{2.0, 1}, {4.0, 2}, {11.0, 3}, {4.0, 4}}), std::vector{0.6, 0.2, 0.2, 0.25});
  bets.Add(RaceOf({{3.0, 1}, {5.0, 1}, {9.0, 0, true}, {0.0, 3}, {2.0, 4}}),
           std::vector{0.4, 0.3, 0.5, 0.5, 0.2});
}

TEST(ValueBets, APointOnEachRunnerWhoseChanceTimesItsSpExceedsOne) {
  calibrated::ValueBets bets;
  AddTwoRaces(bets);
  const performance::Tally& total = bets.Total();
  EXPECT_EQ(total.bets, 4);
  EXPECT_DOUBLE_EQ(total.winners, 2.0);  // one, and two halves of a dead heat
  // Returned: 2 + 0 + 3 / 2 + 5 / 2 on 4 points.
  EXPECT_DOUBLE_EQ(total.profit, 2.0);
  EXPECT_DOUBLE_EQ(total.Roi(), 50.0);
  EXPECT_DOUBLE_EQ(total.expected, 1.0 / 2 + 1.0 / 11 + 1.0 / 3 + 1.0 / 5);

  // Resampling two races: both A (ROI 0), both B (100) or one of each (50),
  // a quarter of the time each of the first two.
  const calibrated::ValueBets::Interval interval = bets.RoiInterval();
  EXPECT_DOUBLE_EQ(interval.low, 0.0);
  EXPECT_DOUBLE_EQ(interval.high, 100.0);
  calibrated::ValueBets again;
  AddTwoRaces(again);
  EXPECT_EQ(again.RoiInterval().low, interval.low);
  EXPECT_EQ(again.RoiInterval().high, interval.high);
}

TEST(ValueBets, NoBetNoTallyAndNoInterval) {
  calibrated::ValueBets bets;
  bets.Add(RaceOf({{2.0, 1}, {3.0, 2}}), std::vector{0.5, 0.3});
  EXPECT_EQ(bets.Total().bets, 0);
  EXPECT_DOUBLE_EQ(bets.Total().Roi(), 0.0);
  EXPECT_DOUBLE_EQ(bets.RoiInterval().low, 0.0);
  EXPECT_DOUBLE_EQ(bets.RoiInterval().high, 0.0);
}

}  // namespace

/*
 * Checks which horses each selection backs in a race and how the bet is settled. Every case picks
 * from one small race, adds the picks to an empty tally and compares bets, winners, profit and
 * expected winners with figures worked by hand. One point is staked on a race however many horses
 * share it, and a dead heat divides the win among those that finished first. The rates drawn from
 * a tally are tested apart, on totals set directly.
 */
#include "performance/selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "performance/scored_race.h"
#include "three_races.h"

namespace performance {
namespace {

using fixture::NonRunner;
using fixture::Race;
using fixture::Runner;

// One selection's bet in one race, worked by hand: 0 bets for no bet.
struct BetCase {
  std::string what;
  Selection selection;
  ScoredRace race;
  int32_t bets;
  // A fraction when the stake or the win is shared: half of a dead heat counts 0.5.
  double winners;
  double profit;
  // The winners the starting prices imply: each pick's share of the point over its decimal SP, so
  // 0.25 for a whole point at 4.0.
  double expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BetCase;
// a failure then names the case instead of dumping its bytes.
void PrintTo(const BetCase& c, std::ostream* os) {
  *os << c.what;
}

class OneBet : public ::testing::TestWithParam<BetCase> {};

TEST_P(OneBet, SettlesAsWorkedByHand) {
  const BetCase& c = GetParam();
  Tally tally;
  // Add puts the race into the tally and returns that race's profit alone. The tally starts empty,
  // so here the two must agree.
  const double result = tally.Add(c.race, PicksOf(c.selection, c.race));
  EXPECT_EQ(tally.bets, c.bets);
  EXPECT_DOUBLE_EQ(tally.winners, c.winners);
  EXPECT_DOUBLE_EQ(tally.profit, c.profit);
  EXPECT_DOUBLE_EQ(result, c.profit);
  EXPECT_DOUBLE_EQ(tally.expected, c.expected);
}

// A flat race on a fixed date, leaving each case to give only what matters to it: the margin,
// which decides the 10 clear bets, and the runners.
ScoredRace Flat(int16_t margin, std::vector<ScoredRunner> runners) {
  return Race({2024, 3, 1}, RaceKind::kFlat, margin, std::move(runners));
}

// A runner is given as name, forecast price, decimal SP with the stake included, and finishing
// position, where 1 is a win and several 1s are a dead heat. Value is judged on decimal odds, not
// on the nearest ladder price: 11/10 is 2.1, so an SP of 2.1 is no bet, but 10/11 is about 1.909,
// so 1.91 is longer and is one. Rounding 1.91 to the ladder would give 10/11 again and lose that
// bet.
INSTANTIATE_TEST_SUITE_P(
    Races, OneBet,
    ::testing::Values(
        BetCase{"top-rated wins at 3/1: three points profit", Selection::kTopRated,
                Flat(0, {Runner("A", {2, 1}, 4.0, 1), Runner("B", {1, 1}, 2.0, 2)}), 1, 1.0, 3.0,
                0.25},
        BetCase{"top-rated loses: the point", Selection::kTopRated,
                Flat(0, {Runner("A", {2, 1}, 4.0, 2), Runner("B", {1, 1}, 2.0, 1)}), 1, 0.0, -1.0,
                0.25},
        // A dead heat of two at 6/4: half the stake at 2.5 returns 1.25.
        BetCase{"top-rated dead-heats for first", Selection::kTopRated,
                Flat(0, {Runner("A", {6, 4}, 2.5, 1), Runner("B", {3, 1}, 2.5, 1),
                         Runner("C", {5, 1}, 6.0, 0)}),
                1, 0.5, 0.25,
                0.4},
        // Three dead-heat at 5/1: a third of the stake at 6.0 returns 2.
        BetCase{"top-rated in a triple dead heat", Selection::kTopRated,
                Flat(0, {Runner("A", {5, 1}, 6.0, 1), Runner("B", {5, 1}, 6.0, 1),
                         Runner("C", {5, 1}, 6.0, 1)}),
                1, 1.0 / 3.0,
                1.0, 1.0 / 6.0},
        BetCase{"top-rated a non-runner: no bet", Selection::kTopRated,
                Flat(0, {NonRunner(Runner("A", {1, 2}, 1.5, 0)), Runner("B", {1, 1}, 2.0, 1)}),
                0, 0.0, 0.0, 0.0},
        BetCase{"favourite: the shortest SP that ran", Selection::kFavourite,
                Flat(0, {NonRunner(Runner("A", {1, 2}, 1.5, 0)), Runner("B", {1, 1}, 3.0, 1),
                         Runner("C", {5, 1}, 1.8, 2)}),
                1, 0.0, -1.0,
                1.0 / 1.8},
        // Joint favourites at 2/1 (3.0), half a point each: the winner's half
        // returns 1.5.
        BetCase{"joint favourites share the point", Selection::kFavourite,
                Flat(0, {Runner("A", {5, 1}, 3.0, 2), Runner("B", {1, 1}, 3.0, 1),
                         Runner("C", {5, 1}, 9.0, 3)}),
                1, 0.5, 0.5, 1.0 / 3.0},
        BetCase{"top-rated at a value price: SP longer than the forecast", Selection::kValue,
                Flat(0, {Runner("A", {5, 2}, 3.75, 1), Runner("B", {1, 1}, 2.0, 0)}), 1, 1.0, 2.75,
                1.0 / 3.75},
        BetCase{"SP the same as the forecast is no value", Selection::kValue,
                Flat(0, {Runner("A", {5, 2}, 3.5, 1), Runner("B", {1, 1}, 2.0, 0)}), 0, 0.0, 0.0,
                0.0},
        BetCase{"SP shorter than the forecast is no value", Selection::kValue,
                Flat(0, {Runner("A", {5, 2}, 3.0, 1), Runner("B", {1, 1}, 2.0, 0)}), 0, 0.0, 0.0,
                0.0},
        BetCase{"11/10 forecast, SP 2.1 from the result: the same price", Selection::kValue,
                Flat(0, {Runner("A", {11, 10}, 2.1, 1), Runner("B", {1, 1}, 2.0, 0)}), 0, 0.0, 0.0,
                0.0},
        BetCase{"10/11 forecast, SP 1.91: longer", Selection::kValue,
                Flat(0, {Runner("A", {10, 11}, 1.91, 0), Runner("B", {1, 1}, 2.0, 1)}), 1, 0.0,
                -1.0, 1.0 / 1.91},
        BetCase{"no record is never value", Selection::kValue,
                Flat(0, {fixture::NoRecord("A", 9.0, 1), Runner("B", {1, 1}, 2.0, 0)}), 0, 0.0, 0.0,
                0.0},
        BetCase{"10 clear: a margin of 10", Selection::kTenClear,
                Flat(10, {Runner("A", {1, 1}, 2.0, 1), Runner("B", {3, 1}, 4.0, 0)}), 1, 1.0, 1.0,
                0.5},
        BetCase{"a margin of 9 is not 10 clear", Selection::kTenClear,
                Flat(9, {Runner("A", {1, 1}, 2.0, 1), Runner("B", {3, 1}, 4.0, 0)}), 0, 0.0, 0.0,
                0.0},
        BetCase{"10 clear but a non-runner", Selection::kTenClear,
                Flat(30, {NonRunner(Runner("A", {1, 1}, 2.0, 0)), Runner("B", {3, 1}, 4.0, 1)}), 0,
                0.0, 0.0, 0.0},
        // A quarter point on each of four runners, the non-runner left out:
        // the winner's quarter at 5.0 returns 1.25.
        BetCase{"random runner: the expected result over those that ran", Selection::kRandomRunner,
                Flat(0, {Runner("A", {1, 1}, 2.0, 0), Runner("B", {3, 1}, 5.0, 1),
                         NonRunner(Runner("C", {3, 1}, 5.0, 0)), Runner("D", {3, 1}, 5.0, 0),
                         Runner("E", {3, 1}, 10.0, 0)}),
                1, 0.25, 0.25, 0.25 * (0.5 + 0.2 + 0.2 + 0.1)}));

// Strike rate and ROI are percentages of the bets: 2.5 of 8 is 31.25 and -3 of 8 is -37.5. Actual
// over expected is a plain ratio, 2.5 / 2.
TEST(Tally, RatesOfTheBets) {
  Tally tally;
  tally.bets = 8;
  tally.winners = 2.5;
  tally.profit = -3.0;
  tally.expected = 2.0;
  EXPECT_DOUBLE_EQ(tally.StrikeRate(), 31.25);
  EXPECT_DOUBLE_EQ(tally.Roi(), -37.5);
  EXPECT_DOUBLE_EQ(tally.ActualOverExpected(), 1.25);

  // With nothing to divide by, each rate is 0 rather than NaN. A 0 can thus also mean no bets, and
  // only the bets count tells the two apart.
  const Tally none;
  EXPECT_EQ(none.StrikeRate(), 0.0);
  EXPECT_EQ(none.Roi(), 0.0);
  EXPECT_EQ(none.ActualOverExpected(), 0.0);
}

}  // namespace
}  // namespace performance

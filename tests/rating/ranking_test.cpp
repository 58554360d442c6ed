/*
 * Checks how a field of runners is ranked: sorted by rating, highest first, then adjusted when the
 * top two are close, by letting third challenge second and the winner challenge first. Fixed cases
 * and random fields are turned into a runner table, ranked in place and compared by position. Each
 * runner's name is a letter giving its entry number, so after the ranking a check can find the
 * values it was entered with and see that they moved along with it. Positions and entry numbers
 * count from 1, while the vectors of entries count from 0.
 */
#include "rating/ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace rating {
namespace {

// One runner as the ranking sees it; the challenge score is marketTrend +
// meritPoints.
struct Entry {
  // A case that gives only the rating leaves both score parts at zero, so its challenges are ties.
  int16_t rating;
  int16_t marketTrend = 0;
  int16_t meritPoints = 0;
};

struct Placed {
  std::string name;
  int16_t rating;
};

struct RankingCase {
  const char* name;
  std::vector<Entry> field;  // entered as runners A, B, C, ...
  std::vector<Placed> want;  // positions 1 to N after the ranking
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const RankingCase& c, std::ostream* os) {
  *os << c.name;
}

// Takes an entry number from 1, so 1 gives "A" and 3 gives "C". It holds for up to 26 runners.
std::string RunnerName(std::size_t p) {
  return std::string(1, static_cast<char>('A' + p - 1));
}

racecard::RunnerTable TableOf(const std::vector<Entry>& field) {
  racecard::RunnerTable runners;
  runners.runnerCount = static_cast<int16_t>(field.size());
  for (std::size_t p = 1; p <= field.size(); ++p) {
    runners.name[p] = RunnerName(p);
    runners.rating[p] = field[p - 1].rating;
    runners.marketTrend[p] = field[p - 1].marketTrend;
    runners.meritPoints[p] = field[p - 1].meritPoints;
    // A value unlike any other runner's, such as 30 for entry 3, so a going average left behind in
    // a move is noticed.
    runners.placedGoingAverage[p] = static_cast<int16_t>(10 * p);
  }
  return runners;
}

// Every runner's trend, merit points and going average are still beside its
// name, and the positions hold the wanted names and ratings.
void ExpectRanked(const racecard::RunnerTable& runners, const std::vector<Entry>& field,
                  const std::vector<Placed>& want) {
  ASSERT_EQ(runners.runnerCount, static_cast<int16_t>(want.size()));
  for (std::size_t p = 1; p <= want.size(); ++p) {
    SCOPED_TRACE("position " + std::to_string(p));
    EXPECT_EQ(runners.name[p], want[p - 1].name);
    EXPECT_EQ(runners.rating[p], want[p - 1].rating);
    // Turns the letter back into the entry number: "C" gives 3, whose values are in field[2].
    const std::size_t entered = static_cast<std::size_t>(runners.name[p][0] - 'A') + 1;
    // Both bounds guard the reads of field below. A letter just before "A" gives 0; an empty name
    // wraps round to a huge number and is stopped by the upper bound.
    ASSERT_GE(entered, 1u);
    ASSERT_LE(entered, field.size());
    EXPECT_EQ(runners.marketTrend[p], field[entered - 1].marketTrend);
    EXPECT_EQ(runners.meritPoints[p], field[entered - 1].meritPoints);
    EXPECT_EQ(runners.placedGoingAverage[p], static_cast<int16_t>(10 * entered));
  }
}

class RankRunnersTest : public testing::TestWithParam<RankingCase> {};

TEST_P(RankRunnersTest, OrdersTheFieldAndAdjustsCloseRatings) {
  const RankingCase& c = GetParam();
  racecard::RunnerTable runners = TableOf(c.field);
  RankRunners(runners);
  ExpectRanked(runners, c.field, c.want);
}

// Keeping the steps ranks the same, and they say which entry stands where.
TEST_P(RankRunnersTest, KeepsStepsThatFollowEachRunner) {
  const RankingCase& c = GetParam();
  racecard::RunnerTable runners = TableOf(c.field);
  const RankingSteps steps = RankRunners(runners);
  ExpectRanked(runners, c.field, c.want);
  ASSERT_EQ(steps.count, static_cast<int16_t>(c.want.size()));
  for (std::size_t p = 1; p <= c.want.size(); ++p) {
    // finalEntry is indexed by position and holds an entry number, so turning it into a letter
    // must give the name standing there.
    EXPECT_EQ(RunnerName(static_cast<std::size_t>(steps.finalEntry[p])), runners.name[p]);
  }
  // The points the adjustment gave are what the ratings gained.
  int32_t gained = 0;
  for (const Challenge* challenge : {&steps.thirdAgainstSecond, &steps.secondAgainstFirst}) {
    if (challenge->made) {
      // ratingAfter belongs to the winner, so the winner's own rating going into the challenge is
      // taken off. With ratings 50, 45 and 44 in SecondDefendsThenTakesFirst, B defends and goes
      // from 45 to 46, a gain of 1, then beats A and goes to 51, a gain of 5. The total of 6
      // matches the sums, 139 before and 145 after.
      gained += challenge->ratingAfter - (challenge->challengerWon ? challenge->challengerRating
                                                                   : challenge->defenderRating);
    }
  }
  int32_t before = 0;
  int32_t after = 0;
  for (std::size_t p = 1; p <= c.field.size(); ++p) {
    before += c.field[p - 1].rating;
    after += runners.rating[p];
  }
  EXPECT_EQ(after - before, gained);
}

// A challenger wins only with a strictly higher score and then gets the defender's rating plus
// one; a defender who holds on gets its own plus one. Nothing happens when first and second are
// more than 20 apart. In GapOf20ThirdRisesToFirst the gap is 60 - 40 = 20, so C with score 5 beats
// B's 1 and goes to 41, then beats A's 2 and goes to 61. In AdjustmentCanLeaveTheTopTwoLevel, B
// defends to 41 and A defends from 40 to 41, so they end level.
INSTANTIATE_TEST_SUITE_P(
    Cases, RankRunnersTest,
    testing::Values(RankingCase{"NoRunners", {}, {}},
                    RankingCase{"SingleRunnerUnchanged", {{30, 6, 9}}, {{"A", 30}}},
                    RankingCase{"SortsHighestFirstThenLeaderTakesThePoints",
                                {{30}, {50}, {40}},
                                {{"B", 51}, {"C", 41}, {"A", 30}}},
                    RankingCase{"EqualRatingsKeepEntryOrder", {{40}, {40}}, {{"A", 41}, {"B", 40}}},
                    RankingCase{"GapOf21NoAdjustment",
                                {{60, 0, 0}, {39, 6, 20}, {38, 6, 30}},
                                {{"A", 60}, {"B", 39}, {"C", 38}}},
                    RankingCase{"GapOf20ThirdRisesToFirst",
                                {{60, 1, 1}, {40, 0, 1}, {10, 2, 3}},
                                {{"C", 61}, {"A", 60}, {"B", 40}}},
                    RankingCase{"TiesKeepTheirPlacesAndTakeThePoints",
                                {{50, 3, 0}, {45, 0, 0}, {45, -1, 1}},
                                {{"A", 51}, {"B", 46}, {"C", 45}}},
                    RankingCase{"AdjustmentCanLeaveTheTopTwoLevel",
                                {{40, 0, 1}, {40, 0, 0}, {30, 0, 0}},
                                {{"A", 41}, {"B", 41}, {"C", 30}}},
                    RankingCase{"ThirdTakesSecondButNotFirst",
                                {{50, 0, 5}, {45, 0, 0}, {20, 0, 3}},
                                {{"A", 51}, {"C", 46}, {"B", 45}}},
                    RankingCase{"SecondDefendsThenTakesFirst",
                                {{50, 0, 0}, {45, 0, 4}, {44, 0, 3}},
                                {{"B", 51}, {"A", 50}, {"C", 44}}},
                    RankingCase{"TwoRunnersOnlySecondAgainstFirst",
                                {{35, 0, 4}, {50, 0, 0}},
                                {{"A", 51}, {"B", 50}}},
                    RankingCase{"FourthNeverChallenges",
                                {{50, 0, 0}, {49, 0, 0}, {48, 0, 0}, {47, 6, 99}},
                                {{"A", 51}, {"B", 50}, {"C", 48}, {"D", 47}}},
                    RankingCase{"NoRecordNeverDisplacesAnEqualScore",
                                {{10, 0, -1}, {0, 0, -1}, {0, 0, -1}},
                                {{"A", 11}, {"B", 1}, {"C", 0}}},
                    RankingCase{"NoRecordNeverDisplacesAHigherScore",
                                {{10, 0, 0}, {0, 0, -1}, {0, 0, -1}},
                                {{"A", 11}, {"B", 1}, {"C", 0}}},
                    // Scores are compared at full width: 6 + 32767 beats 32767.
                    RankingCase{"ChallengeScoresBeyond16Bits",
                                {{100, 0, 32767}, {90, 6, 32767}},
                                {{"B", 101}, {"A", 100}}},
                    // The highest rating a field holds cannot go one higher.
                    RankingCase{"TopRatingStaysAtItsCeiling",
                                {{32767, 0, 0}, {32767, 0, 1}},
                                {{"B", 32767}, {"A", 32767}}},
                    RankingCase{"GapComputedWithoutOverflow",
                                {{32767}, {-32768}},
                                {{"A", 32767}, {"B", -32768}}}),
    [](const testing::TestParamInfo<RankingCase>& param) { return std::string(param.param.name); });

// The two runners on 50 and the two on 30 show that ties keep entry order. The top ratings stay as
// entered, since sorting alone gives no points.
TEST(SortByRating, IsDescendingAndStableAndMovesTheFieldsTogether) {
  const std::vector<Entry> field = {{30, 1, 2},  {50, 3, 4}, {40, -3, 0},
                                    {50, 0, -1}, {30, 6, 7}, {10, 2, 2}};
  racecard::RunnerTable runners = TableOf(field);
  SortByRating(runners);
  ExpectRanked(runners, field, {{"B", 50}, {"D", 50}, {"C", 40}, {"A", 30}, {"E", 30}, {"F", 10}});
}

TEST(RankRunners, KeepsToTheFieldWhateverTheCount) {
  racecard::RunnerTable runners;
  // Ratings rise with the slot number, so any sorting reverses the slots it covers and shows
  // exactly which ones were touched.
  for (int p = 0; p <= racecard::kRunnerSlots; ++p) {
    runners.name[p] = "slot " + std::to_string(p);
    runners.rating[p] = static_cast<int16_t>(p);
  }
  // A negative count is treated as an empty field: nothing moves, which also leaves the table in
  // order for the next step.
  runners.runnerCount = -3;
  RankRunners(runners);
  EXPECT_EQ(runners.name[1], "slot 1");
  EXPECT_EQ(runners.rating[1], 1);

  // Slots 1 to 40 are reversed, so slot 40 comes first and slot 1 last. Slot 41 has the highest
  // rating of all and would lead if it were included; slots 0 and 41 must stay put.
  runners.runnerCount = 99;  // more runners than a field has: its 40 places are ranked
  RankRunners(runners);
  EXPECT_EQ(runners.name[0], "slot 0");
  EXPECT_EQ(runners.name[1], "slot 40");
  EXPECT_EQ(runners.name[40], "slot 1");
  EXPECT_EQ(runners.name[41], "slot 41");
  EXPECT_EQ(runners.rating[41], 41);
}

// A random field: at most 14 runners, ratings close enough to tie and to fall
// within or beyond 20 points of each other, and every kind of challenge score.
std::vector<Entry> RandomField(std::mt19937& random) {
  // Zero is included, so empty fields and single runners come up as well as full ones.
  std::uniform_int_distribution<int> count(0, racecard::kMaxRunners);
  std::uniform_int_distribution<int> rating(0, 80);
  std::uniform_int_distribution<int> trend(-3, 4);  // 4 stands for the steady-market 6
  std::uniform_int_distribution<int> merit(-1, 8);
  std::vector<Entry> field(static_cast<std::size_t>(count(random)));
  for (Entry& entry : field) {
    const int t = trend(random);
    // Trend and merit together give scores from -3 - 1 = -4 to 6 + 8 = 14, few enough values for
    // ties to be common.
    entry = {static_cast<int16_t>(rating(random)), static_cast<int16_t>(t == 4 ? 6 : t),
             static_cast<int16_t>(merit(random))};
  }
  return field;
}

TEST(RankRunners, PropertiesHoldOverRandomFields) {
  // The fixed seed makes the same fields come up on each run, so a failing round can be repeated.
  std::mt19937 random(20240611);
  for (int round = 0; round < 5000; ++round) {
    const std::vector<Entry> field = RandomField(random);
    racecard::RunnerTable runners = TableOf(field);
    RankRunners(runners);
    const std::size_t n = field.size();
    SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(n) + " runners");

    // The order a stable sort by rating gives, by entry number.
    std::vector<std::size_t> sorted(n);
    std::iota(sorted.begin(), sorted.end(), std::size_t{1});
    // A strict comparison leaves equal ratings in entry order. This is a separate model of the
    // sort, against which the ranking is checked.
    std::stable_sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) {
      return field[a - 1].rating > field[b - 1].rating;
    });

    std::set<std::string> names;
    // One element more than there are runners, so that placed[p] can be indexed by position;
    // element 0 is unused.
    std::vector<std::size_t> placed(n + 1);
    int changed = 0;
    for (std::size_t p = 1; p <= n; ++p) {
      names.insert(runners.name[p]);
      const std::size_t entered = static_cast<std::size_t>(runners.name[p][0] - 'A') + 1;
      placed[p] = entered;
      const Entry& before = field[entered - 1];
      // The five fields moved as one runner.
      ASSERT_EQ(runners.marketTrend[p], before.marketTrend);
      ASSERT_EQ(runners.meritPoints[p], before.meritPoints);
      ASSERT_EQ(runners.placedGoingAverage[p], static_cast<int16_t>(10 * entered));
      if (runners.rating[p] != before.rating) {
        ++changed;
        // Raised to one point above its own rating or one it was compared with.
        EXPECT_LE(p, 2u);
        EXPECT_GT(runners.rating[p], before.rating);
        bool onePointAbove = false;
        for (std::size_t top = 0; top < std::min<std::size_t>(n, 3); ++top) {
          // Comparing with the ratings as entered is enough, because a winner ends one above its
          // own or a defender's entered rating. Ratings here stop at 80, so the 16-bit ceiling
          // never gets in the way.
          onePointAbove = onePointAbove || runners.rating[p] == field[sorted[top] - 1].rating + 1;
        }
        EXPECT_TRUE(onePointAbove) << "rating " << runners.rating[p];
      }
      if (p > 1) {
        EXPECT_GE(runners.rating[p - 1], runners.rating[p]) << "position " << p;
      }
    }
    ASSERT_EQ(names.size(), n);  // the same runners, none lost or doubled

    // The test for two runners comes first, since sorted[1] does not exist in a smaller field.
    const bool close = n >= 2 && field[sorted[0] - 1].rating - field[sorted[1] - 1].rating <= 20;
    // A close field always changes at least one rating, because each challenge raises its winner.
    // The count is 1 when the same runner wins both challenges and 2 when the winners differ.
    EXPECT_EQ(changed == 0, !close);
    EXPECT_LE(changed, 2);
    if (n == 2 && close) {
      // Two runners have a single challenge, so just one rating can rise.
      EXPECT_EQ(changed, 1);
    }
    // Below third place the stable sort stands; the first three are the
    // sort's first three in some order, so a runner rises at most from third.
    for (std::size_t p = 1; p <= n; ++p) {
      // Without an adjustment each place must match the sort; with one, only the places from
      // fourth down must.
      if (p > 3 || !close) {
        EXPECT_EQ(placed[p], sorted[p - 1]) << "position " << p;
      }
    }
    if (n >= 3) {
      // Positions 1 to 3 of placed are compared with elements 0 to 2 of sorted, as sets because
      // their order may differ.
      const std::set<std::size_t> top(placed.begin() + 1, placed.begin() + 4);
      EXPECT_EQ(top, std::set<std::size_t>(sorted.begin(), sorted.begin() + 3));
    }
  }
}

}  // namespace
}  // namespace rating

/*
 * Checks how RateRunner turns a runner's age, weight and past races, together with today's card,
 * into a rating and four companion figures. A table case states just what differs from a plain
 * default. CardFor and PastRacesFor turn it into the structures RateRunner takes, and the figures
 * read back from the runner's table slot are compared as one Assessment. The parameterized fixture
 * runs each case twice, the second time also collecting the steps and adding up their points. The
 * stand-alone tests mostly fill the table by hand, because they need earlier contents, several
 * runners or repeated calls. Past races and runners are both numbered from 1.
 */
#include "rating/runner_rating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "support/scale.h"

namespace rating {
namespace {

using racecard::kChase;
using racecard::kFlat;
using racecard::kHurdle;
using racecard::RaceType;

using testing_support::BuiltScale;

// Unless a case says otherwise: a Flat race over 8 furlongs on 15 June at an
// unlisted course, and a four-year-old carrying its standard 140 pounds, so
// that the weight neither helps nor hinders.
struct Today {
  // Reaches RateRunner twice: as the card's answers, through CardFor, and as an argument of its
  // own.
  RaceType raceType = kFlat;
  int16_t distance = 8;
  // Nothing derives the month from the day number or the reverse, so a case that moves to another
  // month has to set both.
  int16_t month = 6;
  // Fits a count of thirty days a month: 5 x 30 + 15 = 165. The mid-month cases below follow the
  // same count, with 195 for July and 285 for October.
  int16_t dayNumber = 165;
  bool listed = false;
};

struct Runner {
  int16_t age = 4;
  // Each pound under the standard adds a point and each pound over takes one away, so 150 here
  // turns a base of 26 into 16.
  int16_t weightPounds = 140;
};

// The defaults describe a race that moves nothing: unplaced, at today's distance, without prize
// and off the course list. A case that sets just spChance therefore shows the base figure alone.
struct Race {
  int16_t spChance = 20;
  // Placings 1 to 3 count as placed. Fourth, 0 and negative values do not, and then the race's
  // prize and going are ignored as well.
  int16_t placing = 4;
  int16_t distance = 8;
  // Shows up as a placedGoingAverage of 60 as soon as a case gives the race a placing from 1 to 3
  // without naming a going, which is why so many expected results carry that number.
  uint8_t goingScore = 60;
  int32_t prizeValue = 0;
  bool listed = false;
};

// The expected results are written as bare five-number lists in this field order, and Rate fills
// it by position too. Reordering the fields would silently change what each number is compared
// with.
struct Assessment {
  // Held between 0 and 32767: a total of 5 - 10 - 10 = -15 is expected as 0, and a total too large
  // for 16 bits as 32767.
  int16_t rating;
  // Counts pairs of races, plus one for a chance that rose towards the latest race and minus one
  // for a fall. Three races give three pairs, hence 3 or -3, and the steady-market bonus raises 3
  // to 6.
  int16_t marketTrend;
  // One point for each first or second, plus the average prize of the placed races in whole
  // thousands; -1 also marks a runner without a past race. Saturates at the ends of 16 bits: a
  // second with a prize of 65,535,000 makes 1 + 65,535 = 65,536, expected as 32767.
  int16_t meritPoints;
  // Truncated average over the placed races, 0 when there is none.
  int16_t placedGoingAverage;
  // Follows the most recent win, the one in the lowest slot; older wins do not alter it. It
  // becomes 0 when the past races hold no win.
  uint8_t lastWinListed;
};

// Lets EXPECT_EQ compare all five figures at once, so one failure shows the whole result. A field
// added to the struct has to be added here too, or a difference in it would pass unnoticed.
bool operator==(const Assessment& a, const Assessment& b) {
  return a.rating == b.rating && a.marketTrend == b.marketTrend && a.meritPoints == b.meritPoints &&
         a.placedGoingAverage == b.placedGoingAverage && a.lastWinListed == b.lastWinListed;
}

// Used by GoogleTest to print both sides of a failed comparison by name.
std::ostream& operator<<(std::ostream& os, const Assessment& a) {
  // The flag is a uint8_t, which a stream would write as a character; the conversion to int makes
  // it print as 0 or 1.
  return os << "{rating " << a.rating << ", marketTrend " << a.marketTrend << ", meritPoints "
            << a.meritPoints << ", placedGoingAverage " << a.placedGoingAverage
            << ", lastWinListed " << int{a.lastWinListed} << "}";
}

// Most cases fill this by position, with {} holding the place of a default Today or Runner when a
// later member is needed. New members therefore belong at the end, with a default.
struct RatingCase {
  const char* name;
  std::vector<Race> races;  // slot 1 first
  Assessment want;
  Today today = {};
  Runner runner = {};
  // Day number of the race in slot 1, the one the absence is measured from. A case that moves
  // today's date normally has to move this too, or the gap may pass 56 days and cost ten points.
  int16_t lastRaceDay = 155;  // ten days before today
};

// GoogleTest looks this function up by its name and signature, and prints the case name instead of
// the bytes of the whole structure.
void PrintTo(const RatingCase& c, std::ostream* os) {
  *os << c.name;
}

// The result becomes part of the test's name, so case names must be unique within a suite and hold
// just letters, digits and underscores, without spaces.
std::string CaseName(const testing::TestParamInfo<RatingCase>& info) {
  return info.param.name;
}

// Builds the card from the case's day. Fields not set here keep the card's own defaults.
racecard::RaceCard CardFor(const Today& today) {
  racecard::RaceCard card;
  // The two answers together encode three race types: a chase is the one that answers 'N' to both.
  card.flatAnswer = today.raceType == kFlat ? 'Y' : 'N';
  card.hurdleAnswer = today.raceType == kHurdle ? 'Y' : 'N';
  card.distance = today.distance;
  card.month = today.month;
  card.dayNumber = today.dayNumber;
  card.onCourseList = today.listed;
  return card;
}

// Copies the races into slots 1 and up, in the order the case lists them, so the latest race comes
// first. No case lists more than three.
form::PastRaces PastRacesFor(const std::vector<Race>& races, int16_t lastRaceDay) {
  // Value-initialised so that unused slots start out blank. They matter to the result:
  // EverySlotCountsForDistanceEvenEmptyOnes expects a blank slot to satisfy the distance test.
  form::PastRaces past{};
  for (std::size_t k = 1; k <= races.size(); ++k) {
    // The list counts from 0 and the slots from 1; slot 0 is left blank.
    const Race& race = races[k - 1];
    past[k].spChance = race.spChance;
    past[k].placing = race.placing;
    past[k].distance = race.distance;
    past[k].goingScore = race.goingScore;
    past[k].prizeValue = race.prizeValue;
    past[k].onCourseList = race.listed;
  }
  // The day goes to the latest race alone. Without this test, a runner with no past race would get
  // a day number in a slot that should stay blank.
  if (!races.empty()) {
    past[1].dayNumber = lastRaceDay;
  }
  return past;
}

// Runs one case on a fresh table, so nothing carries over from an earlier call, and reads the five
// figures back from the runner's own slot.
Assessment Rate(const RatingCase& c, int16_t i = 1) {
  racecard::RunnerTable runners;
  runners.runnerCount = i;
  runners.age[i] = c.runner.age;
  runners.weightPounds[i] = c.runner.weightPounds;
  // The runner is both input and output here: RateRunner reads age and weight from the table slot
  // and writes its figures into the same slot.
  RateRunner(BuiltScale(), CardFor(c.today), c.today.raceType, PastRacesFor(c.races, c.lastRaceDay),
             i, runners);
  return {runners.rating[i], runners.marketTrend[i], runners.meritPoints[i],
          runners.placedGoingAverage[i], runners.lastWinListed[i]};
}

// Needs no shared state, since each test builds its table and card from the parameter. A case
// added to one of the suites below runs through both TEST_P bodies.
class RateRunnerTest : public testing::TestWithParam<RatingCase> {};

TEST_P(RateRunnerTest, GivesTheAssessment) {
  EXPECT_EQ(Rate(GetParam()), GetParam().want);
}

// Keeping the steps changes nothing, and their points add up to the rating.
TEST_P(RateRunnerTest, KeepsStepsWhosePointsAddUpToTheRating) {
  // Repeats the set-up of Rate by hand, because that helper passes no RatingSteps.
  const RatingCase& c = GetParam();
  racecard::RunnerTable runners;
  runners.runnerCount = 1;
  runners.age[1] = c.runner.age;
  runners.weightPounds[1] = c.runner.weightPounds;
  RatingSteps steps;
  RateRunner(BuiltScale(), CardFor(c.today), c.today.raceType, PastRacesFor(c.races, c.lastRaceDay),
             1, runners, &steps);
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas into
  // several macro arguments.
  EXPECT_EQ((Assessment{runners.rating[1], runners.marketTrend[1], runners.meritPoints[1],
                        runners.placedGoingAverage[1], runners.lastWinListed[1]}),
            c.want);
  EXPECT_EQ(steps.rating, runners.rating[1]);
  // The suites below give each case at least one race, so this expects false for all of them.
  EXPECT_EQ(steps.noPastRace, c.races.empty());
  // Summed in 32 bits because single contributions can lie beyond 16 bits: a weight of -32768 is
  // 32,908 pounds under the standard 140. The floor and cap points make up the difference when the
  // total is limited. With 5 - 10 - 10 = -15 and a rating of 0, the steps must hold 15 points that
  // balance it.
  const int32_t sum = steps.base + steps.weightPoints + steps.marketPoints + steps.absencePoints +
                      steps.coursePoints + steps.distancePoints + steps.oddsPoints +
                      steps.trendPoints + steps.floorPoints + steps.capPoints;
  EXPECT_EQ(sum, runners.rating[1]);
}

// The median of 33, 20 and 11 is 20, and 126 pounds is this three-year-old's standard. The steady
// rise with a win in slot 1 adds 10 and makes the trend 6; a latest win on a listed course takes
// 10 off, as today's is unlisted. The rating ends at 20, too low for the trend to be added. Merit
// is 2 for the first and second plus 8000 / 2 = 4 thousands, 6 in all. The going averages (60 +
// 30) / 2 = 45; the fourth place counts in neither.
TEST(RateRunner, WorkedExample) {
  const RatingCase c{
      .name = "worked example",
      .races =
          {{.spChance = 33, .placing = 1, .prizeValue = 5000, .listed = true},
           {.spChance = 20, .placing = 2, .distance = 7, .goingScore = 30, .prizeValue = 3000},
           {.spChance = 11, .placing = 4, .distance = 6, .goingScore = 140, .prizeValue = 2000}},
      .want = {20, 6, 6, 45, 1},
      .runner = {.age = 3, .weightPounds = 126},
      .lastRaceDay = 140,
  };
  EXPECT_EQ(Rate(c), c.want);
}

// One race gives its own chance as base, two their truncated average, (33 + 20) / 2 = 26, and
// three their median. The six orders of 10, 25 and 40 share the median 25, less 10 for weight, so
// a mistake in picking the middle value shows in one of them. Just the two ordered runs move away
// from 15: steadily falling gives 5, steadily rising with a placed latest race gives 25.
INSTANTIATE_TEST_SUITE_P(
    BaseFigure, RateRunnerTest,
    testing::Values(RatingCase{"OneRaceAtItsStandardWeight", {{.spChance = 20}}, {20, 0, 0, 0, 0}},
                    // 10 pounds over the standard weight keeps the rating below the
                    // trend threshold, so the base figure shows plainly.
                    RatingCase{"TwoRacesAverageTruncated",
                               {{.spChance = 33}, {.spChance = 20}},
                               {16, 1, 0, 0, 0},
                               {},
                               {.weightPounds = 150}},
                    // Three races: the median 25 whatever the order; the trend is made
                    // from the slots as entered, and slot 1 keeps its own chance for the
                    // steady-market test.
                    RatingCase{"Median10_40_25",
                               {{.spChance = 10, .placing = 3}, {.spChance = 40}, {.spChance = 25}},
                               {15, -1, 0, 60, 0},
                               {},
                               {.weightPounds = 150}},
                    RatingCase{"Median10_25_40FallingMarket",
                               {{.spChance = 10, .placing = 3}, {.spChance = 25}, {.spChance = 40}},
                               {5, -3, 0, 60, 0},
                               {},
                               {.weightPounds = 150}},
                    RatingCase{"Median40_10_25",
                               {{.spChance = 40, .placing = 3}, {.spChance = 10}, {.spChance = 25}},
                               {15, 1, 0, 60, 0},
                               {},
                               {.weightPounds = 150}},
                    RatingCase{"Median40_25_10SteadyMarket",
                               {{.spChance = 40, .placing = 3}, {.spChance = 25}, {.spChance = 10}},
                               {25, 6, 0, 60, 0},
                               {},
                               {.weightPounds = 150}},
                    RatingCase{"Median25_10_40",
                               {{.spChance = 25, .placing = 3}, {.spChance = 10}, {.spChance = 40}},
                               {15, -1, 0, 60, 0},
                               {},
                               {.weightPounds = 150}},
                    RatingCase{"Median25_40_10",
                               {{.spChance = 25, .placing = 3}, {.spChance = 40}, {.spChance = 10}},
                               {15, 1, 0, 60, 0},
                               {},
                               {.weightPounds = 150}},
                    RatingCase{"EqualChancesGiveNoTrend",
                               {{.spChance = 30}, {.spChance = 30}, {.spChance = 30}},
                               {30, 0, 0, 0, 0}}),
    CaseName);

// Most cases put the runner 10 pounds under its expected standard, so a base of 20 must become 30;
// a wrong standard shows up pound for pound. The three-year-old's 116 thus implies 126, and the
// chaser's 165 implies 175. Where no weight applies the standard is 0: the yearling's 10 pounds
// then count as 10 over, 40 - 10 = 30.
INSTANTIATE_TEST_SUITE_P(
    StandardWeight, RateRunnerTest,
    testing::Values(RatingCase{"ThreeYearOldFromTheScale",
                               {{.spChance = 20}},
                               {30, 0, 0, 0, 0},
                               {},
                               {.age = 3, .weightPounds = 116}},
                    RatingCase{"FlatFourYearOldAndOlderFixed140",
                               {{.spChance = 20}},
                               {30, 0, 0, 0, 0},
                               {},
                               {.age = 9, .weightPounds = 130}},
                    RatingCase{"JumpsSixYearOldAndOlderFixed175",
                               {{.spChance = 20, .distance = 20}},
                               {30, 0, 0, 0, 0},
                               {.raceType = kChase, .distance = 20, .month = 1, .dayNumber = 15},
                               {.age = 6, .weightPounds = 165},
                               5},
                    RatingCase{"HurdleFiveYearOldFromTheScale",
                               {{.spChance = 20, .distance = 16}},
                               {30, 0, 0, 0, 0},
                               {.raceType = kHurdle, .distance = 16, .month = 7, .dayNumber = 195},
                               {.age = 5, .weightPounds = 165},
                               185},
                    RatingCase{"HurdleFiveYearOldBelow16FurlongsHasNoWeight",
                               {{.spChance = 20, .distance = 12}},
                               {20, 0, 0, 0, 0},
                               {.raceType = kHurdle, .distance = 12, .month = 7, .dayNumber = 195},
                               {.age = 5, .weightPounds = 0},
                               185},
                    // A marathon chase reads the scale's longest row, 23-24 furlongs.
                    RatingCase{"BeyondTheScaleReadsTheLongestRow",
                               {{.spChance = 20, .distance = 34}},
                               {30, 0, 0, 0, 0},
                               {.raceType = kChase, .distance = 34, .month = 10, .dayNumber = 285},
                               {.age = 4, .weightPounds = 146},
                               275},
                    RatingCase{"YearlingHasNoWeight",
                               {{.spChance = 40}},
                               {30, 0, 0, 0, 0},
                               {},
                               {.age = 1, .weightPounds = 10}}),
    CaseName);

// Light weights lift the rating far enough for the trend to be added. With chances 30, 20 and 10
// the base is 20 and the weight adds 30; the bonus adds 10 and doubles the trend to 6, giving 66,
// against 33 without it. The bonus needs a chance above 10 in slot 1 and a good enough placing: a
// win counts in slot 1 but not in slot 3, where a second or third does. Falling chances give 40 -
// 10 - 3 = 27.
INSTANTIATE_TEST_SUITE_P(
    MarketTrend, RateRunnerTest,
    testing::Values(RatingCase{"FallingStrictlyLosesTenThenThreeMore",
                               {{.spChance = 30}, {.spChance = 40}, {.spChance = 50}},
                               {27, -3, 0, 0, 0}},
                    RatingCase{"RisingFromSlotOneAtExactly10GetsNoBonus",
                               {{.spChance = 10, .placing = 1}, {.spChance = 8}, {.spChance = 5}},
                               {31, 3, 1, 60, 0},
                               {},
                               {.weightPounds = 100}},
                    RatingCase{"RisingFromSlotOneAt11GetsTheBonus",
                               {{.spChance = 11, .placing = 1}, {.spChance = 8}, {.spChance = 5}},
                               {64, 6, 1, 60, 0},
                               {},
                               {.weightPounds = 100}},
                    RatingCase{"RisingUnplacedGetsNoBonus",
                               {{.spChance = 30}, {.spChance = 20}, {.spChance = 10}},
                               {33, 3, 0, 0, 0},
                               {},
                               {.weightPounds = 110}},
                    RatingCase{"RisingWinnerOnlyOfSlotThreeGetsNoBonus",
                               {{.spChance = 30}, {.spChance = 20}, {.spChance = 10, .placing = 1}},
                               {33, 3, 1, 60, 0},
                               {},
                               {.weightPounds = 110}},
                    RatingCase{"RisingSecondInSlotThreeGetsTheBonus",
                               {{.spChance = 30}, {.spChance = 20}, {.spChance = 10, .placing = 2}},
                               {66, 6, 1, 60, 0},
                               {},
                               {.weightPounds = 110}},
                    RatingCase{"RisingThirdInSlotThreeGetsTheBonus",
                               {{.spChance = 30}, {.spChance = 20}, {.spChance = 10, .placing = 3}},
                               {66, 6, 0, 60, 0},
                               {},
                               {.weightPounds = 110}},
                    RatingCase{"RisingThirdInSlotTwoGetsTheBonus",
                               {{.spChance = 30}, {.spChance = 20, .placing = 3}, {.spChance = 10}},
                               {66, 6, 0, 60, 0},
                               {},
                               {.weightPounds = 110}},
                    RatingCase{"RisingWinnerOfSlotOneGetsTheBonus",
                               {{.spChance = 30, .placing = 1}, {.spChance = 20}, {.spChance = 10}},
                               {66, 6, 1, 60, 0},
                               {},
                               {.weightPounds = 110}},
                    RatingCase{"TwoRacesCountOnePair",
                               {{.spChance = 20}, {.spChance = 40}},
                               {59, -1, 0, 0, 0},
                               {},
                               {.weightPounds = 110}}),
    CaseName);

// Absence, distance and course move the rating by ten each, longest odds by twenty. The boundaries
// come in pairs: day 109 is 56 days back and free, day 108 is 57 and costs ten; 7 and 9 furlongs
// match 8, while 6 and 10 do not. A zero chance in all races gives 0 + 40 - 20 = 20. A listed
// latest win with today listed gives 20 + 2 + 10 = 32, the 2 being for weight.
INSTANTIATE_TEST_SUITE_P(
    AbsenceCourseDistanceOdds, RateRunnerTest,
    testing::Values(
        RatingCase{"FiftySixDaysNoPenalty", {{.spChance = 20}}, {20, 0, 0, 0, 0}, {}, {}, 109},
        // Today's own day number is 0 days away, not a year.
        RatingCase{"LastRaceOnTodaysDayNumber", {{.spChance = 20}}, {20, 0, 0, 0, 0}, {}, {}, 165},
        RatingCase{"FiftySevenDaysLosesTen", {{.spChance = 20}}, {10, 0, 0, 0, 0}, {}, {}, 108},
        RatingCase{"LastRaceInDecemberLastYear",
                   {{.spChance = 20}},
                   {20, 0, 0, 0, 0},
                   {.month = 1, .dayNumber = 5},
                   {},
                   350},
        // 5 - 314 + 366 = 57 days: a year counts 366 days, not 365 or 360.
        RatingCase{"AYearCounts366Days",
                   {{.spChance = 20}},
                   {10, 0, 0, 0, 0},
                   {.month = 1, .dayNumber = 5},
                   {},
                   314},
        RatingCase{"LastRaceLaterInTheCalendarIsAYearAgo",
                   {{.spChance = 20}},
                   {10, 0, 0, 0, 0},
                   {},
                   {},
                   166},
        RatingCase{
            "SevenFurlongsMatchesEight", {{.spChance = 20, .distance = 7}}, {20, 0, 0, 0, 0}},
        RatingCase{"NineFurlongsMatchesEight", {{.spChance = 20, .distance = 9}}, {20, 0, 0, 0, 0}},
        RatingCase{
            "SixFurlongsDoesNotMatchEight", {{.spChance = 20, .distance = 6}}, {10, 0, 0, 0, 0}},
        RatingCase{
            "TenFurlongsDoesNotMatchEight", {{.spChance = 20, .distance = 10}}, {10, 0, 0, 0, 0}},
        RatingCase{"AnyOfTheThreeRacesMatches",
                   {{.spChance = 20, .distance = 12},
                    {.spChance = 20, .distance = 9},
                    {.spChance = 20, .distance = 16}},
                   {20, 0, 0, 0, 0}},
        RatingCase{"EverySlotCountsForDistanceEvenEmptyOnes",
                   {{.spChance = 20, .distance = 10}},
                   {20, 0, 0, 0, 0},
                   {.distance = 3}},
        RatingCase{
            "OneRaceAtLongestOdds", {{.spChance = 0}}, {20, 0, 0, 0, 0}, {}, {.weightPounds = 100}},
        RatingCase{"EveryRaceAtLongestOdds",
                   {{.spChance = 0}, {.spChance = 0}, {.spChance = 0}},
                   {20, 0, 0, 0, 0},
                   {},
                   {.weightPounds = 100}},
        RatingCase{"OneChanceAboveZeroEscapesTheLongestOddsPenalty",
                   {{.spChance = 0}, {.spChance = 0}, {.spChance = 3}},
                   {38, -2, 0, 0, 0},
                   {},
                   {.weightPounds = 100}},
        RatingCase{"WinOnAListedCourseTodayListed",
                   {{.spChance = 20, .placing = 1, .listed = true}},
                   {32, 0, 1, 60, 1},
                   {.listed = true},
                   {.weightPounds = 138}},
        RatingCase{"WinOnAListedCourseTodayNotListed",
                   {{.spChance = 20, .placing = 1, .listed = true}},
                   {10, 0, 1, 60, 1}},
        RatingCase{"LatestWinUnlistedOutranksAnOlderListedWin",
                   {{.spChance = 20, .placing = 1},
                    {.spChance = 20, .placing = 1, .listed = true},
                    {.spChance = 20}},
                   {20, 0, 2, 60, 0},
                   {.listed = true}},
        RatingCase{"LatestWinListedOutranksAnOlderUnlistedWin",
                   {{.spChance = 20},
                    {.spChance = 20, .placing = 1, .listed = true},
                    {.spChance = 20, .placing = 1}},
                   {30, 0, 2, 60, 1},
                   {.listed = true}},
        RatingCase{"PlacedOnAListedCourseIsNoWin",
                   {{.spChance = 20, .placing = 2, .listed = true}},
                   {20, 0, 1, 60, 0},
                   {.listed = true}},
        RatingCase{"EndsBelowZeroShownAsZero",
                   {{.spChance = 5, .distance = 14}},
                   {0, 0, 0, 0, 0},
                   {},
                   {},
                   1}),
    CaseName);

// In the first case the placed prizes average 6999 / 3 = 2333, so 2 thousands join the first and
// the second for a merit of 4, and the goings average 100 / 3 = 33. Thousands are cut towards
// zero: 999 gives 0 and -2999 gives -2. The rating stays 20 throughout, as neither merit nor going
// feeds into it.
INSTANTIATE_TEST_SUITE_P(
    MeritAndGoing, RateRunnerTest,
    testing::Values(
        RatingCase{"FirstsAndSecondsPlusAveragePlacedPrizeInThousands",
                   {{.spChance = 20, .placing = 1, .goingScore = 60, .prizeValue = 4000},
                    {.spChance = 20, .placing = 3, .goingScore = 30, .prizeValue = 1999},
                    {.spChance = 20, .placing = 2, .goingScore = 10, .prizeValue = 1000}},
                   {20, 0, 4, 33, 0}},
        RatingCase{"UnplacedPrizesAndGoingsDoNotCount",
                   {{.spChance = 20, .placing = 4, .goingScore = 170, .prizeValue = 90000},
                    {.spChance = 20, .placing = 0, .goingScore = 170, .prizeValue = 90000},
                    {.spChance = 20, .placing = 3, .goingScore = 100, .prizeValue = 999}},
                   {20, 0, 0, 100, 0}},
        RatingCase{"NegativePlacingNeverCounts",
                   {{.spChance = 20, .placing = -1, .prizeValue = 90000}},
                   {20, 0, 0, 0, 0}},
        // The dialogue takes no negative prize; given one, the points are
        // exactly as counted, the no-record mark's -1 included.
        RatingCase{"NegativePrizeCountsAsItIs",
                   {{.spChance = 20, .placing = 1, .prizeValue = -2000}},
                   {20, 0, -1, 60, 0}},
        RatingCase{"NegativePrizeBelowTheWinsAndSeconds",
                   {{.spChance = 20, .placing = 3, .prizeValue = -2999}},
                   {20, 0, -2, 60, 0}}),
    CaseName);

// Figures no race produces: every working value is held wider than its field
// and a result beyond 16 bits is stored as the nearest value a field holds.
INSTANTIATE_TEST_SUITE_P(
    BeyondRacingPractice, RateRunnerTest,
    testing::Values(RatingCase{"PrizesSummingPast32BitsAverageExactly",
                               {{.spChance = 20, .placing = 1, .prizeValue = 2'000'000'000},
                                {.spChance = 20, .placing = 1, .prizeValue = 2'000'000'000},
                                {.spChance = 20, .placing = 3, .prizeValue = 2'000'000'000}},
                               {20, 0, 32767, 60, 0}},
                    RatingCase{"PrizeOfTensOfMillionsSaturatesMerit",
                               {{.spChance = 20, .placing = 2, .prizeValue = 65'535'000}},
                               {20, 0, 32767, 60, 0}},
                    RatingCase{"MostNegativePrizesSaturateMerit",
                               {{.spChance = 20, .placing = 1, .prizeValue = INT32_MIN},
                                {.spChance = 20, .placing = 2, .prizeValue = INT32_MIN},
                                {.spChance = 20, .placing = 3, .prizeValue = INT32_MIN}},
                               {20, 0, -32768, 60, 0}},
                    RatingCase{"RatingBeyond16BitsSaturates",
                               {{.spChance = 32767}},
                               {32767, 0, 0, 0, 0},
                               {},
                               {.weightPounds = -32768}},
                    RatingCase{"LargestChancesAverageWithoutOverflow",
                               {{.spChance = 32767}, {.spChance = 32767}},
                               {32767, 0, 0, 0, 0},
                               {},
                               {.weightPounds = 140}},
                    RatingCase{"HeaviestWeightFloorsAtZero",
                               {{.spChance = -32768}},
                               {0, -2, 0, 0, 0},
                               {},
                               {.weightPounds = 32767}},
                    RatingCase{"ExtremeDistancesAndDatesStayDefined",
                               {{.spChance = 20, .distance = -32768}},
                               {10, 0, 0, 0, 0},
                               {.distance = 32767, .dayNumber = -32768},
                               {},
                               32767}),
    CaseName);

// The outcome must not depend on the runner at all, so the loop mixes ordinary, zero and negative
// ages and weights.
TEST(RateRunner, NoPastRaceHasNoRecordWhateverItsAgeAndWeight) {
  for (const Runner runner : {Runner{2, 100}, Runner{3, 0}, Runner{9, 200}, Runner{-5, -300}}) {
    const RatingCase c{
        .name = "no record", .races = {}, .want = {0, 0, -1, 0, 1}, .runner = runner};
    // Filled by hand rather than through Rate, whose fresh table could not show which earlier
    // figures are overwritten and which survive.
    racecard::RunnerTable runners;
    runners.age[2] = runner.age;
    runners.weightPounds[2] = runner.weightPounds;
    // Values that differ from the expected ones, so that a figure RateRunner failed to reset would
    // be caught.
    runners.rating[2] = 55;
    runners.marketTrend[2] = 3;
    runners.meritPoints[2] = 7;
    runners.placedGoingAverage[2] = 60;
    runners.lastWinListed[2] = 1;  // left as it was
    RateRunner(BuiltScale(), CardFor(c.today), kFlat, form::PastRaces{}, 2, runners);
    EXPECT_EQ((Assessment{runners.rating[2], runners.marketTrend[2], runners.meritPoints[2],
                          runners.placedGoingAverage[2], runners.lastWinListed[2]}),
              c.want);
  }
}

// The counterpart of the test above: with a past race but no win the flag is written as 0, whereas
// without any past race it keeps its earlier value.
TEST(RateRunner, ClearsAnEarlierLastWinFlagWhenItWonNothing) {
  racecard::RunnerTable runners;
  runners.age[1] = 4;
  runners.weightPounds[1] = 140;
  runners.lastWinListed[1] = 1;
  RateRunner(BuiltScale(), CardFor({}), kFlat, PastRacesFor({{.spChance = 20}}, 155), 1, runners);
  EXPECT_EQ(runners.lastWinListed[1], 0);
}

// Rates two runners of a full table and then checks the others for stray writes.
TEST(RateRunner, WritesOnlyItsOwnRunnersSlotTheFortiethOfTheLargestFieldIncluded) {
  racecard::RunnerTable runners;
  // Each slot gets its own rating, 101 to 140, so a write to the wrong slot cannot go unseen. None
  // of them equals the 20 that a rated runner receives.
  for (int16_t p = 1; p <= racecard::kMostFieldRunners; ++p) {
    runners.age[p] = 4;
    runners.weightPounds[p] = 140;
    runners.rating[p] = static_cast<int16_t>(100 + p);
    runners.meritPoints[p] = 9;
  }
  const form::PastRaces past = PastRacesFor({{.spChance = 20}}, 155);
  // The runner count is left at its default, so these calls rely on the slot number lying within 1
  // to kMostFieldRunners and not on the number entered.
  RateRunner(BuiltScale(), CardFor({}), kFlat, past, 3, runners);
  RateRunner(BuiltScale(), CardFor({}), kFlat, past, racecard::kMostFieldRunners, runners);
  // A runner number outside the field changes nothing at all.
  for (int16_t outside : {int16_t{0}, int16_t{41}, int16_t{-1}, int16_t{32767}}) {
    RateRunner(BuiltScale(), CardFor({}), kFlat, past, outside, runners);
  }
  // Runs after the calls with outside numbers, so it also proves that those left the two rated
  // slots and the rest alone.
  for (int16_t p = 1; p <= racecard::kMostFieldRunners; ++p) {
    SCOPED_TRACE(p);
    const bool rated = p == 3 || p == racecard::kMostFieldRunners;
    EXPECT_EQ(runners.rating[p], rated ? 20 : 100 + p);
    EXPECT_EQ(runners.meritPoints[p], rated ? 0 : 9);
  }
  // The slots just outside the field exist in the table and must still hold their initial 0.
  EXPECT_EQ(runners.rating[0], 0);
  EXPECT_EQ(runners.rating[41], 0);
}

// Rates the same runner in the same table twice, changing just the card. The second result has to
// replace the first, with no day or course remembered from the earlier call.
TEST(RateRunner, ReadsTheDayAndCourseFromTheCardItIsGiven) {
  const form::PastRaces past = PastRacesFor({{.spChance = 20, .placing = 1, .listed = true}}, 100);
  racecard::RunnerTable runners;
  runners.age[1] = 4;
  runners.weightPounds[1] = 140;
  // The last race was on day 100, so 156 and 157 lie on either side of the 56-day limit.
  RateRunner(BuiltScale(), CardFor({.dayNumber = 156, .listed = true}), kFlat, past, 1, runners);
  EXPECT_EQ(runners.rating[1], 30);  // 56 days: no absence, listed win on a listed course
  RateRunner(BuiltScale(), CardFor({.dayNumber = 157, .listed = false}), kFlat, past, 1, runners);
  EXPECT_EQ(runners.rating[1], 0);  // 57 days and an unlisted course: 20 - 10 - 10
}

}  // namespace
}  // namespace rating

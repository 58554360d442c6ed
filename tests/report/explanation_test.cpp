/*
 * Rates small made-up fields with RateField, hands the resulting table and steps to ExplainField,
 * and compares the explanation with the one expected. One parameterised suite compares whole
 * fields: finishing order, ratings, points of each step and changes of place. A second picks out a
 * single step and compares its reason word for word. Points are signed changes that must add up to
 * the final rating, so a floor, a cap or a gained place appears as a step of its own. The last
 * test runs a grid of fields through BlockOf and looks only at where the lines break.
 */
#include "report/explanation.h"

#include <gtest/gtest.h>

#include <cctype>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/rated_field.h"
#include "text/utf8.h"

namespace report {
namespace {

using racecard::kHurdle;
using testing_support::PastRaceSpec;
using testing_support::RaceSpec;
using testing_support::RatedField;
using testing_support::RateField;
using testing_support::RunnerSpec;

// A runner's steps as (step, points), in the order explained.
using Points = std::vector<std::pair<std::string, int32_t>>;

// Positions counted from 1. The starting one is the place by rating before the close-rating
// contests, not the place on the card: a runner listed second but rated highest ends first without
// a move.
struct Moved {
  int16_t from;
  int16_t to;
};

// What one runner's explanation must hold. Leaving moved out is itself an expectation: the test
// then fails if the explanation reports a change of place.
struct Placed {
  std::string name;
  int16_t rating;
  Points steps;
  std::optional<Moved> moved = std::nullopt;
};

struct StepsCase {
  const char* name;
  RaceSpec race;
  std::vector<Placed> want;  // positions 1 to N after the ranking
};

// GoogleTest finds this overload through the namespace of StepsCase, so it has to stay beside the
// type. Failure messages then show the case's name instead of a dump of its bytes.
void PrintTo(const StepsCase& c, std::ostream* os) {
  *os << c.name;
}

// Drops the reasons but keeps order and repeats. Both matter to the comparison, since a runner in
// two contests has two steps with the same name, "placing".
Points PointsOf(const RunnerExplanation& runner) {
  Points points;
  for (const ExplainedStep& step : runner.steps) {
    points.emplace_back(step.step, step.points);
  }
  return points;
}

// The rating's own steps when no adjustment gives points.
Points Plain(int32_t base) {
  // These six steps are expected for a runner with a past race even when they give 0 points.
  // Others, such as "trend", "odds", "floor", "cap" and "placing", are added only in the cases
  // that call for them. A runner without a past race has "record" in place of all six.
  return {{"base", base}, {"weight", 0}, {"market", 0},
          {"absence", 0}, {"course", 0}, {"distance", 0}};
}

// Takes the first list by value, so the caller's steps stay unchanged. The extra steps go last,
// which is where the explanation puts those that follow the rating's own six.
Points With(Points points, const Points& more) {
  points.insert(points.end(), more.begin(), more.end());
  return points;
}

// Replaces whatever runners the race had. Fields a case leaves out keep the defaults of the specs,
// which give a runner with one past race a rating of 20 and no adjustment.
RaceSpec OneRunner(RunnerSpec runner, RaceSpec race = {}) {
  race.runners = {std::move(runner)};
  return race;
}

// The worked example of the rating: a three-year-old carrying its standard
// 126 pounds, whose market rose to a win on a listed course 25 days ago.
const RunnerSpec kWorkedExample = {
    .name = "SEA BIRD",
    .age = 3,
    .weightPounds = 126,
    .races = {{.spChance = 33, .placing = 1, .prizeValue = 5000, .listed = true},
              {.spChance = 20, .placing = 2, .distance = 7, .goingScore = 30, .prizeValue = 3000},
              {.spChance = 11, .placing = 4, .distance = 6, .goingScore = 140, .prizeValue = 2000}},
    .lastRaceDay = 140};

class ExplainFieldTest : public testing::TestWithParam<StepsCase> {};

// Shared by the rating cases and the ranking cases, so the same checks hold for a lone runner and
// for runners that changed places.
TEST_P(ExplainFieldTest, GivesEachRunnersStepsAndPoints) {
  const StepsCase& c = GetParam();
  const RatedField rated = RateField(c.race);
  const std::vector<RunnerExplanation> field = ExplainField(rated.table, rated.steps);
  ASSERT_EQ(field.size(), c.want.size());
  // p counts from 1 like the rating table, while the explanation and the wanted list count from 0,
  // hence p - 1 for those two. The sizes are asserted equal first, so neither index can run past
  // its end.
  for (std::size_t p = 1; p <= field.size(); ++p) {
    SCOPED_TRACE("position " + std::to_string(p));
    const RunnerExplanation& runner = field[p - 1];
    const Placed& want = c.want[p - 1];
    EXPECT_EQ(runner.position, static_cast<int16_t>(p));
    EXPECT_EQ(runner.name, want.name);
    EXPECT_EQ(runner.rating, want.rating);
    // The same figure is looked for in the table as well, so an explanation cannot agree with the
    // case while differing from the rating it explains.
    EXPECT_EQ(rated.table.rating[p], want.rating);
    EXPECT_EQ(PointsOf(runner), want.steps);
    // The points must account for the whole rating, whatever rules applied. The sum is kept in 32
    // bits because a single step can exceed the 16-bit rating: the cap case has a weight step of
    // 32908.
    const int32_t sum = std::accumulate(
        runner.steps.begin(), runner.steps.end(), int32_t{0},
        [](int32_t total, const ExplainedStep& step) { return total + step.points; });
    EXPECT_EQ(sum, runner.rating);
    // Asserted, not merely expected, because the lines below read through both optionals and need
    // them to be filled together.
    ASSERT_EQ(runner.moved.has_value(), want.moved.has_value());
    if (want.moved) {
      EXPECT_EQ(runner.moved->from, want.moved->from);
      EXPECT_EQ(runner.moved->to, want.moved->to);
      EXPECT_FALSE(runner.moved->why.empty());
    }
    // This suite only asks that a reason exists; the exact wording is compared by StepReasonTest.
    for (const ExplainedStep& step : runner.steps) {
      EXPECT_FALSE(step.why.empty()) << step.step;
    }
  }
}

// Weight points are the standard less the weight carried: 140 - 110 = 30. In the cases with three
// past races the base is the middle chance, 20 for 33, 20 and 11; with two it is their mean, 53 /
// 2 cut to 26. A total outside the rating's range gets a balancing step: 8 - 20 = -12 needs a
// floor of 12, and 20 + 32908 = 32928 needs a cap of -161 to come down to 32767. Trend stays 0 on
// totals of 20, 10 and -12, but changes those of 26, 40 and 50.
INSTANTIATE_TEST_SUITE_P(
    RatingSteps, ExplainFieldTest,
    testing::Values(
        StepsCase{"WorkedExample",
                  OneRunner(kWorkedExample),
                  {{"SEA BIRD",
                    20,
                    {{"base", 20},
                     {"weight", 0},
                     {"market", 10},
                     {"absence", 0},
                     {"course", -10},
                     {"distance", 0},
                     {"trend", 0}}}}},
        StepsCase{"NoAdjustment", OneRunner({.races = {{}}}), {{"A", 20, Plain(20)}}},
        StepsCase{"MeanOfTwoAndTheTrendOnARatingAbove25",
                  OneRunner({.races = {{.spChance = 33}, {.spChance = 20}}}),
                  {{"A", 27, With(Plain(26), {{"trend", 1}})}}},
        StepsCase{"RisingMarketPlacedGainsTenAndTheTrendBecomesSix",
                  OneRunner({.races = {{.spChance = 40, .placing = 2},
                                       {.spChance = 30},
                                       {.spChance = 20}}}),
                  {{"A",
                    46,
                    {{"base", 30},
                     {"weight", 0},
                     {"market", 10},
                     {"absence", 0},
                     {"course", 0},
                     {"distance", 0},
                     {"trend", 6}}}}},
        StepsCase{"RisingMarketUnplacedLosesTwenty",
                  OneRunner({.races = {{.spChance = 40}, {.spChance = 30}, {.spChance = 20}}}),
                  {{"A",
                    10,
                    {{"base", 30},
                     {"weight", 0},
                     {"market", -20},
                     {"absence", 0},
                     {"course", 0},
                     {"distance", 0},
                     {"trend", 0}}}}},
        StepsCase{"RisingMarketToTenPercentLosesTwentyAndTheFloorRaisesItToNought",
                  OneRunner({.races = {{.spChance = 10, .placing = 1},
                                       {.spChance = 8},
                                       {.spChance = 5}}}),
                  {{"A",
                    0,
                    {{"base", 8},
                     {"weight", 0},
                     {"market", -20},
                     {"absence", 0},
                     {"course", 0},
                     {"distance", 0},
                     {"trend", 0},
                     {"floor", 12}}}}},
        StepsCase{"FallingMarketLosesTenThenTheTrend",
                  OneRunner({.races = {{.spChance = 50}, {.spChance = 60}, {.spChance = 70}}}),
                  {{"A",
                    47,
                    {{"base", 60},
                     {"weight", 0},
                     {"market", -10},
                     {"absence", 0},
                     {"course", 0},
                     {"distance", 0},
                     {"trend", -3}}}}},
        StepsCase{"AbsenceOfFiftySevenDaysLosesTen",
                  OneRunner({.races = {{}}, .lastRaceDay = 108}),
                  {{"A",
                    10,
                    {{"base", 20},
                     {"weight", 0},
                     {"market", 0},
                     {"absence", -10},
                     {"course", 0},
                     {"distance", 0}}}}},
        StepsCase{"LastRaceLastYear",
                  OneRunner({.races = {{}}, .lastRaceDay = 350}, {.month = 1, .dayNumber = 5}),
                  {{"A", 20, Plain(20)}}},
        StepsCase{"LastWinListedAndTodayListedGainsTen",
                  OneRunner({.races = {{.placing = 1, .listed = true}}}, {.listed = true}),
                  {{"A",
                    30,
                    {{"base", 20},
                     {"weight", 0},
                     {"market", 0},
                     {"absence", 0},
                     {"course", 10},
                     {"distance", 0}}}}},
        StepsCase{"LastWinListedAndTodayNotListedLosesTen",
                  OneRunner({.races = {{.placing = 1, .listed = true}}}),
                  {{"A",
                    10,
                    {{"base", 20},
                     {"weight", 0},
                     {"market", 0},
                     {"absence", 0},
                     {"course", -10},
                     {"distance", 0}}}}},
        StepsCase{"NoPastRaceWithinAFurlongLosesTen",
                  OneRunner({.races = {{.distance = 10}}}),
                  {{"A",
                    10,
                    {{"base", 20},
                     {"weight", 0},
                     {"market", 0},
                     {"absence", 0},
                     {"course", 0},
                     {"distance", -10}}}}},
        StepsCase{"EveryPriceLongerThan99To1LosesTwenty",
                  OneRunner({.weightPounds = 110, .races = {{.spChance = 0}, {.spChance = 0}}}),
                  {{"A",
                    10,
                    {{"base", 0},
                     {"weight", 30},
                     {"market", 0},
                     {"absence", 0},
                     {"course", 0},
                     {"distance", 0},
                     {"odds", -20}}}}},
        StepsCase{"FixedStandardOverJumps",
                  OneRunner({.age = 6, .weightPounds = 170, .races = {{.distance = 16}}},
                            {.raceType = kHurdle, .distance = 16}),
                  {{"A",
                    25,
                    {{"base", 20},
                     {"weight", 5},
                     {"market", 0},
                     {"absence", 0},
                     {"course", 0},
                     {"distance", 0}}}}},
        StepsCase{
            "NoWeightOnTheScaleAndTheFloor",
            OneRunner(
                {.age = 2, .weightPounds = 112, .races = {{.distance = 10}}, .lastRaceDay = 245},
                {.distance = 10, .month = 9, .dayNumber = 255}),
            {{"A",
              0,
              {{"base", 20},
               {"weight", -112},
               {"market", 0},
               {"absence", 0},
               {"course", 0},
               {"distance", 0},
               {"floor", 92}}}}},
        StepsCase{"TheCapAtTheHighestRating",
                  OneRunner({.weightPounds = -32768, .races = {{}}}),
                  {{"A",
                    32767,
                    {{"base", 20},
                     {"weight", 32908},
                     {"market", 0},
                     {"absence", 0},
                     {"course", 0},
                     {"distance", 0},
                     {"cap", -161}}}}},
        StepsCase{"NoPastRace", OneRunner({}), {{"A", 0, {{"record", 0}}}}}),
    [](const testing::TestParamInfo<StepsCase>& param) { return std::string(param.param.name); });

// Challenge scores (market trend + merit points) come from second places:
// one point each, plus the prize value in thousands.
PastRaceSpec Second(int16_t chance, int32_t prize = 0) {
  // The chance sets the rating and the prize sets the score, so a case can choose the two apart.
  // Second(10, 4000) is rated only 10 but scores 1 + 4 = 5, enough to beat Second(40), which
  // scores 1.
  return {.spChance = chance, .placing = 2, .prizeValue = prize};
}
// Leaves placing and prize at their defaults, for a score of 0. That loses to a second place, ties
// with another unplaced runner and beats the -1 of a runner with no past race.
PastRaceSpec Unplaced(int16_t chance) {
  return {.spChance = chance};
}

// Third challenges second before the winner of that contest challenges first, so a runner in both
// has two "placing" steps. In the first case C rises from 10 to 41, one above B's 40, then to 61,
// one above A's 60: 31 and 20 points. Keeping a place earns 1 point; losing one, or failing to
// take one, is listed with 0. When the top two are 21 apart no points change hands: those two get
// a "placing" of 0 and the third runner has no such step.
INSTANTIATE_TEST_SUITE_P(
    Ranking, ExplainFieldTest,
    testing::Values(StepsCase{"ThirdTakesSecondPlaceThenFirst",
                              {.runners = {{.name = "A", .races = {Second(60, 1000)}},
                                           {.name = "B", .races = {Second(40)}},
                                           {.name = "C", .races = {Second(10, 4000)}}}},
                              {{"C", 61, With(Plain(10), {{"placing", 31}, {"placing", 20}}),
                                Moved{3, 1}},
                               {"A", 60, With(Plain(60), {{"placing", 0}}), Moved{1, 2}},
                               {"B", 40, With(Plain(40), {{"placing", 0}}), Moved{2, 3}}}},
                    StepsCase{"TiesKeepTheirPlacesAndTakeThePoint",
                              {.runners = {{.name = "A", .races = {Second(50, 2000)}},
                                           {.name = "B", .races = {Unplaced(45)}},
                                           {.name = "C", .races = {Unplaced(45)}}}},
                              {{"A", 51, With(Plain(50), {{"placing", 1}})},
                               {"B", 46, With(Plain(45), {{"placing", 1}, {"placing", 0}})},
                               {"C", 45, With(Plain(45), {{"placing", 0}})}}},
                    StepsCase{"EqualTopRatingsBothRaised",
                              {.runners = {{.name = "A", .races = {Second(40)}},
                                           {.name = "B", .races = {Unplaced(40)}},
                                           {.name = "C", .races = {Unplaced(30)}}}},
                              {{"A", 41, With(Plain(40), {{"placing", 1}})},
                               {"B", 41, With(Plain(40), {{"placing", 1}, {"placing", 0}})},
                               {"C", 30, With(Plain(30), {{"placing", 0}})}}},
                    StepsCase{"GapOfTwentyOneNoAdjustment",
                              {.runners = {{.name = "A", .races = {Unplaced(60)}},
                                           {.name = "B", .races = {Second(39, 9000)}},
                                           {.name = "C", .races = {Second(30, 9000)}}}},
                              {{"A", 60, With(Plain(60), {{"placing", 0}})},
                               {"B", 39, With(Plain(39), {{"placing", 0}})},
                               {"C", 30, Plain(30)}}},
                    StepsCase{"TwoRunnersOnlySecondAgainstFirst",
                              {.runners = {{.name = "A", .races = {Unplaced(30)}},
                                           {.name = "B", .races = {Second(50)}}}},
                              {{"B", 51, With(Plain(50), {{"placing", 1}})},
                               {"A", 30, With(Plain(30), {{"placing", 0}})}}},
                    StepsCase{"NoFormNeverTakesThePlaceOfNoForm",
                              {.runners = {{.name = "A"}, {.name = "B"}}},
                              {{"A", 1, {{"record", 0}, {"placing", 1}}},
                               {"B", 0, {{"record", 0}, {"placing", 0}}}}}),
    [](const testing::TestParamInfo<StepsCase>& param) { return std::string(param.param.name); });

// What a step says: the reason given for one step of the runner at a
// position, exactly.
struct WhyCase {
  const char* name;
  RaceSpec race;
  std::string want;
  std::string step;
  // The place after the ranking, counted from 1, not the order in which the case lists its
  // runners. In the three-horse case that C wins, position 1 means C and position 2 means A.
  std::size_t position = 1;
  std::size_t occurrence = 1;  // the step's first, second, ... line
};

void PrintTo(const WhyCase& c, std::ostream* os) {
  *os << c.name;
}

class StepReasonTest : public testing::TestWithParam<WhyCase> {};

// Looks for the wanted step by name and occurrence, compares its text and returns. Getting past
// the loop is a failure, so a misspelt step name cannot pass without a comparison.
TEST_P(StepReasonTest, SaysWhatTheRatingDid) {
  const WhyCase& c = GetParam();
  const RatedField rated = RateField(c.race);
  const std::vector<RunnerExplanation> field = ExplainField(rated.table, rated.steps);
  // Asserted before the loop because position - 1 is used as an index into the field.
  ASSERT_GE(field.size(), c.position);
  std::size_t seen = 0;
  for (const ExplainedStep& step : field[c.position - 1].steps) {
    // The name is tested first, so seen goes up only for steps of that name. With the order
    // reversed, occurrence would count steps of other names too.
    if (step.step == c.step && ++seen == c.occurrence) {
      EXPECT_EQ(step.why, c.want);
      return;
    }
  }
  ADD_FAILURE() << "no " << c.step << " step " << c.occurrence;
}

// A distance of 3 furlongs is where an empty race slot matters, since the rating counts it as 2
// furlongs and so within one of today's. A default past race is not that close. Giving one race
// therefore leaves empty slots to match, and giving three leaves none.
RaceSpec ThreeFurlongs(std::vector<PastRaceSpec> races) {
  return OneRunner({.races = std::move(races)}, {.distance = 3});
}

// The texts are compared exactly, so a change of wording has to be made here as well. Past races
// are given newest first, but the market reason tells them oldest first: chances of 10, 8 and 5
// read "rose 5%, 8% then 10%". A form score is the sum of the three parts in its brackets, such as
// 0 + 1 + 4 = 5, or 6 + 1 + 0 = 7 where the market trend counts. A number after the step name is
// the runner's position.
INSTANTIATE_TEST_SUITE_P(
    Reasons, StepReasonTest,
    testing::Values(
        WhyCase{"AgeOneIsNotOnTheScale", OneRunner({.age = 1, .races = {{}}}),
                "carries 140 lb, standard 0 lb: age 1 is not on the scale", "weight"},
        WhyCase{"DecemberByName",
                OneRunner({.age = 2, .weightPounds = 112, .races = {{}}, .lastRaceDay = 340},
                          {.month = 12, .dayNumber = 350}),
                "carries 112 lb, standard 0 lb: the scale has no weight for age 2, 8 f, "
                "December, Flat",
                "weight"},
        WhyCase{"RisingMarketEndingAtTenPercent",
                OneRunner(
                    {.races = {{.spChance = 10, .placing = 1}, {.spChance = 8}, {.spChance = 5}}}),
                "chances rose 5%, 8% then 10%, but the last is not above 10%", "market"},
        WhyCase{"OneDay", OneRunner({.races = {{}}, .lastRaceDay = 164}),
                "1 day since its last race (counted in 30-day months)", "absence"},
        WhyCase{"FiftySevenDaysIsMoreThanTheRuleAllows",
                OneRunner({.races = {{}}, .lastRaceDay = 108}),
                "57 days since its last race (counted in 30-day months): more than 56", "absence"},
        WhyCase{"LastYear", OneRunner({.races = {{}}, .lastRaceDay = 350}, {.dayNumber = 5}),
                "21 days since its last race (counted in 30-day months), run last year", "absence"},
        WhyCase{"ASlotLeftEmptyMeetsAShortDistance", ThreeFurlongs({{}}),
                "only a race slot left empty is within a furlong of 3 f: the rating counts it "
                "as 2 f, not a race it ran",
                "distance"},
        WhyCase{"ARaceRunMeetsAShortDistance", ThreeFurlongs({{.distance = 4}}),
                "has run within a furlong of 3 f", "distance"},
        WhyCase{"ThreeRacesLeaveNoSlotEmpty", ThreeFurlongs({{}, {}, {}}),
                "no past race within a furlong of 3 f", "distance"},
        WhyCase{"TakesAPlaceFromTheHorseNamed",
                {.runners = {{.name = "A", .races = {Second(60, 1000)}},
                             {.name = "B", .races = {Second(40)}},
                             {.name = "C", .races = {Second(10, 4000)}}}},
                "took 2nd place from B: form score 5 (market trend 0 + wins and seconds 1 + "
                "placed prizes 4) beats B's 1; rated 41 (40 + 1)",
                "placing"},
        WhyCase{"LosesAPlaceToTheHorseNamed",
                {.runners = {{.name = "A", .races = {Second(60, 1000)}},
                             {.name = "B", .races = {Second(40)}},
                             {.name = "C", .races = {Second(10, 4000)}}}},
                "lost 1st place to C: form score 2 (market trend 0 + wins and seconds 1 + "
                "placed prizes 1) against C's 5",
                "placing",
                2},
        WhyCase{"ATieLeavesTheChallengerBelow",
                {.runners = {{.name = "A", .races = {Second(50, 2000)}},
                             {.name = "B", .races = {Unplaced(45)}},
                             {.name = "C", .races = {Unplaced(45)}}}},
                "stayed 3rd: form score 0 (market trend 0 + wins and seconds 0 + placed prizes "
                "0) ties with B's 0, and a tie keeps the higher place",
                "placing",
                3},
        WhyCase{"ATieKeepsTheChallengedInItsPlace",
                {.runners = {{.name = "A", .races = {Second(50, 2000)}},
                             {.name = "B", .races = {Unplaced(45)}},
                             {.name = "C", .races = {Unplaced(45)}}}},
                "kept 2nd place against C: form score 0 (market trend 0 + wins and seconds 0 + "
                "placed prizes 0) ties with C's 0, and a tie keeps the higher place; top two "
                "within 20",
                "placing",
                2},
        WhyCase{"NoRecordIsAFormScoreOfMinusOne",
                {.runners = {{.name = "A"}, {.name = "B"}}},
                "stayed 2nd: form score -1 (no record) ties with A's -1, and a tie keeps the "
                "higher place",
                "placing",
                2},
        WhyCase{"TheRisingMarketBonusCountsInTheFormScore",
                {.runners = {{.name = "A",
                              .races = {{.spChance = 40, .placing = 2},
                                        {.spChance = 30},
                                        {.spChance = 20}}},
                             {.name = "B", .races = {Unplaced(40)}}}},
                "kept 1st place against B: form score 7 (market trend +6 + wins and seconds 1 + "
                "placed prizes 0) beats B's 0; top two within 20",
                "placing"},
        WhyCase{"AGapOfMoreThanTwenty",
                {.runners = {{.name = "A", .races = {Unplaced(60)}},
                             {.name = "B", .races = {Second(39, 9000)}}}},
                "top two 21 points apart, more than 20: no close-rating adjustment",
                "placing"}),
    [](const testing::TestParamInfo<WhyCase>& param) { return std::string(param.param.name); });

// The step lines of many runners, whatever the widths of their texts: no line
// ends with a figure whose unit or label went on to the next line, and no
// line goes on with the "+" of a sum.
TEST(ExplanationBlock, KeepsEachFigureOnTheLineOfItsUnitAndLabel) {
  // Counts the continuation lines examined, for the check at the end.
  int checked = 0;
  for (int16_t distance = 1; distance <= 30; ++distance) {
    // Days run from 0 to 119 in 18 steps. With 30 distances and three runners to a field, that
    // makes 1620 blocks of text.
    for (int16_t days = 0; days <= 120; days += 7) {
      RaceSpec race{.distance = distance, .dayNumber = 200};
      for (int i = 0; i < 3; ++i) {
        // The remainder varies the name from 1 to 40 letters, which shifts the points where texts
        // that name a rival can break. Each past race is 3 furlongs longer than today's, so it is
        // never within a furlong. The last race day stays above 0: the lowest is 200 - 119 - 2 =
        // 79.
        race.runners.push_back(
            {.name = std::string(static_cast<std::size_t>(1 + (distance * 7 + days) % 40), 'N'),
             .age = static_cast<int16_t>(2 + i),
             .weightPounds = static_cast<int16_t>(100 + days % 50),
             .races = {{.spChance = static_cast<int16_t>(10 + i),
                        .placing = 2,
                        .distance = static_cast<int16_t>(distance + 3),
                        .prizeValue = 1000 * i}},
             .lastRaceDay = static_cast<int16_t>(200 - days - i)});
      }
      const RatedField rated = RateField(race);
      for (const RunnerExplanation& runner : ExplainField(rated.table, rated.steps)) {
        const std::vector<std::string> lines = BlockOf(runner).steps;
        // Starts at 1 because each line is judged together with the one before it; a block of one
        // line has no break to check.
        for (std::size_t k = 1; k < lines.size(); ++k) {
          const std::string& line = lines[k - 1];
          const std::string next = lines[k].substr(lines[k].find_first_not_of(' '));
          // The length is tested first, which also keeps the look at the third character inside
          // the line.
          if (lines[k].size() > 19 && lines[k][2] == ' ') {  // a line that goes on
            ++checked;
            // The cast is needed because isdigit is undefined for a negative char, which a byte of
            // a UTF-8 letter can be.
            const bool endsWithFigure = std::isdigit(static_cast<unsigned char>(line.back())) != 0;
            // The first word of the continued line, cut at a space or punctuation so that "lb,"
            // still matches "lb". With no separator the whole line is the word.
            const std::string word = next.substr(0, next.find_first_of(" ,;:)"));
            // Skips a sign, so "+6" and "-1" count as figures. For a word made of signs alone, or
            // an empty one, the search gives npos, and the size test below makes it no figure.
            const std::size_t digits = word.find_first_not_of("+-");
            const bool startsWithFigure =
                digits < word.size() && word.find_first_not_of("0123456789", digits) == word.npos;
            // Fails when a figure and its unit are parted, such as "140" at the end of one line
            // and "lb" at the start of the next.
            for (const char* unit : {"f", "lb", "day", "days", "points"}) {
              EXPECT_FALSE(endsWithFigure && word == unit) << line << " / " << next;
            }
            // The other way round: a line that ends in a letter followed by one that opens with a
            // figure has parted a label from its number, as in "standard" and then "140".
            EXPECT_FALSE(startsWithFigure &&
                         std::isalpha(static_cast<unsigned char>(line.back())) != 0)
                << line << " / " << next;
            EXPECT_FALSE(next.starts_with("+ ")) << line << " / " << next;
          }
        }
      }
    }
  }
  // The checks above sit behind the test for a continuation line. If the layout changed so that
  // few lines matched it, the loops would pass having looked at almost nothing, and this count
  // makes that a failure.
  EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace report

/*
 * Checks how a runner's rating steps, ranking adjustment, recent runs and market chance become
 * model features. FeaturesOf is given hand-filled steps, while the ranking points come from
 * running the real ranking over a small table. Market chances are set afterwards over a whole
 * field, because each one depends on the others. The last test ties every feature to a name that
 * reads back as the same feature.
 */
#include "chancemodel/features.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "racecard/runner_table.h"
#include "rating/ranking.h"

namespace {

using chancemodel::Extras;
using chancemodel::Feature;
using chancemodel::Features;
using chancemodel::FeaturesOf;

// The points add up to the rating: 25 - 4 + 10 - 10 + 10 - 10 - 20 + 6 + 3 = 10. Keep that so when
// changing a step.
rating::RatingSteps RatedRunner() {
  rating::RatingSteps steps;
  steps.base = 25;
  steps.weightPoints = -4;
  steps.marketPoints = 10;
  steps.absencePoints = -10;
  steps.coursePoints = 10;
  steps.distancePoints = -10;
  steps.oddsPoints = -20;
  steps.trendPoints = 6;
  steps.floorPoints = 3;
  steps.daysSinceLastRace = 70;
  steps.rating = 10;
  return steps;
}

TEST(FeaturesOf, TakesEachStepsPointsAsTheRatingRecordedThem) {
  const Features f = FeaturesOf(RatedRunner(), 2, Extras{8, 100, std::nullopt, {}});
  const std::pair<Feature, double> expected[] = {
      {Feature::kBase, 25},           {Feature::kWeightPoints, -4}, {Feature::kMarketPoints, 10},
      {Feature::kAbsencePoints, -10}, {Feature::kCoursePoints, 10}, {Feature::kDistancePoints, -10},
      {Feature::kOddsPoints, -20},    {Feature::kTrendPoints, 6},   {Feature::kFloorPoints, 3},
      {Feature::kRankingPoints, 2},   {Feature::kNoPastRace, 0},    {Feature::kMarketLogChance, 0},
  };
  for (const auto& [feature, value] : expected) {
    EXPECT_EQ(f[feature], value) << chancemodel::FeatureName(feature);
  }
  // The rating after the ranking, 12, against the field's 100 over 8 runners.
  EXPECT_DOUBLE_EQ(f[Feature::kLogRatingShare], std::log(13.0 / 108.0));
  // With no day count in the extras, the steps' own 70 days are used; adding one before the log
  // keeps a count of 0 finite.
  EXPECT_DOUBLE_EQ(f[Feature::kLogDaysSinceRun], std::log(71.0));
}

TEST(FeaturesOf, ARunnerWithNoPastRaceHasOnlyItsFlagAndItsShare) {
  rating::RatingSteps steps = RatedRunner();
  steps.noPastRace = true;
  steps.rating = 0;
  // The 400 days given here must be ignored for such a runner. Its share is still worked out: (0 +
  // 1) / (190 + 10) = 1/200.
  const Features f = FeaturesOf(steps, 0, Extras{10, 190, 400, {}});
  // Going through every feature by number means a newly added one must also be 0 here, or the test
  // has to say why not.
  for (std::size_t i = 0; i < chancemodel::kFeatureCount; ++i) {
    const auto feature = static_cast<Feature>(i);
    if (feature == Feature::kNoPastRace) {
      EXPECT_EQ(f[feature], 1.0);
    } else if (feature == Feature::kLogRatingShare) {
      EXPECT_DOUBLE_EQ(f[feature], std::log(1.0 / 200.0));
    } else {
      EXPECT_EQ(f[feature], 0.0) << chancemodel::FeatureName(feature);
    }
  }
}

TEST(FeaturesOf, DaysAndPlacingsOfItsLastRaces) {
  struct Case {
    std::optional<int32_t> days;
    std::array<int16_t, 3> placings;
    double logDays;
    double won;
    double placed;
    double wins;
  };
  // The first placing is the latest run. A win there is not also counted as placed, a second or
  // third is, and 0 is neither. Wins count over all three, so {2, 1, 0} gives placed last time and
  // one win. Days run from 0 to 365 before one is added, so 900 gives log(366) and -3 gives log(1)
  // = 0.
  const Case cases[] = {
      {std::nullopt, {1, 4, 1}, std::log(71.0), 1, 0, 2},  // the rating's own count
      {14, {2, 1, 0}, std::log(15.0), 0, 1, 1},
      {900, {3, 0, 0}, std::log(366.0), 0, 1, 0},  // capped at a year
      {-3, {0, 1, 1}, 0.0, 0, 0, 2},               // before the race: none
      {5, {4, 2, 3}, std::log(6.0), 0, 0, 0},
  };
  for (const Case& c : cases) {
    const Features f = FeaturesOf(RatedRunner(), 0, Extras{8, 100, c.days, c.placings});
    EXPECT_DOUBLE_EQ(f[Feature::kLogDaysSinceRun], c.logDays) << c.days.value_or(-1);
    EXPECT_EQ(f[Feature::kWonLastTime], c.won) << c.placings[0];
    EXPECT_EQ(f[Feature::kPlacedLastTime], c.placed) << c.placings[0];
    EXPECT_EQ(f[Feature::kWinsInForm], c.wins);
  }
}

// Ranks a field of the given ratings and challenge scores (as merit points)
// and gives each entry's ranking points.
std::vector<int32_t> RankingPoints(const std::vector<int16_t>& ratings,
                                   const std::vector<int16_t>& scores) {
  racecard::RunnerTable table;
  table.runnerCount = static_cast<int16_t>(ratings.size());
  for (std::size_t i = 0; i < ratings.size(); ++i) {
    // The table counts its runners from 1, so entry i of the lists goes in slot i + 1, and the
    // points are asked for by that same number below.
    table.name[i + 1] = 'R';
    table.name[i + 1] += std::to_string(i + 1);
    table.rating[i + 1] = ratings[i];
    table.meritPoints[i + 1] = scores[i];
  }
  const rating::RankingSteps steps = rating::RankRunners(table);
  std::vector<int32_t> points;
  for (std::size_t i = 0; i < ratings.size(); ++i) {
    points.push_back(chancemodel::RankingPointsOf(steps, static_cast<int16_t>(i + 1)));
  }
  return points;
}

// The points are the rating after the adjustment less the one before: 61 - 10 = 51 in the first
// case, and 51 - 45 = 6 in the last.
TEST(RankingPointsOf, WhatTheAdjustmentOfCloseRatingsGaveEachRunner) {
  // The third rises to second with 41, then to first with 61.
  EXPECT_EQ(RankingPoints({60, 40, 10}, {2, 1, 5}), (std::vector<int32_t>{0, 0, 51}));
  // No challenge succeeds: the second and the leader get a point each.
  EXPECT_EQ(RankingPoints({45, 50, 45}, {0, 3, 0}), (std::vector<int32_t>{1, 1, 0}));
  // A gap of 21: nothing changes.
  EXPECT_EQ(RankingPoints({60, 39, 30}, {0, 5, 9}), (std::vector<int32_t>{0, 0, 0}));
  // The second beats the leader with one point above it.
  EXPECT_EQ(RankingPoints({50, 45}, {0, 2}), (std::vector<int32_t>{0, 6}));
}

TEST(SetMarketChances, NormalisesTheMarketOverTheFieldBeforeItsLog) {
  std::vector<Features> field(3);
  // The three sum to 1.2, so the shares are 0.6 / 1.2 = 0.5 and 0.3 / 1.2 = 0.25.
  chancemodel::SetMarketChances(field, std::vector<double>{0.6, 0.3, 0.3});  // 120 % book
  EXPECT_DOUBLE_EQ(field[0][Feature::kMarketLogChance], std::log(0.5));
  EXPECT_DOUBLE_EQ(field[1][Feature::kMarketLogChance], std::log(0.25));

  // A share of 0 is raised to the floor, since its log would be minus infinity.
  chancemodel::SetMarketChances(field, std::vector<double>{1.0, 0.0, 0.0});
  EXPECT_DOUBLE_EQ(field[2][Feature::kMarketLogChance], std::log(chancemodel::kMarketChanceFloor));

  // With nothing to divide by, the field falls back to equal shares, a third each.
  chancemodel::SetMarketChances(field, std::vector<double>{0.0, 0.0, 0.0});
  EXPECT_DOUBLE_EQ(field[0][Feature::kMarketLogChance], std::log(1.0 / 3.0));
}

TEST(FeatureName, EachNameReadsBackAsItsFeature) {
  for (std::size_t i = 0; i < chancemodel::kFeatureCount; ++i) {
    const auto feature = static_cast<Feature>(i);
    EXPECT_EQ(chancemodel::FeatureNamed(chancemodel::FeatureName(feature)), feature) << i;
  }
  // Reading back would work with any distinct names, so this pins the actual spelling of one.
  EXPECT_EQ(chancemodel::FeatureName(Feature::kWeightPoints), "weightPoints");
  EXPECT_FALSE(chancemodel::FeatureNamed("rating"));
  EXPECT_FALSE(chancemodel::FeatureNamed(""));
}

}  // namespace

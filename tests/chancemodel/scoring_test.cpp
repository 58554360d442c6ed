/*
 * Checks the scores of forecasts and the calibration table against values worked out by hand for
 * two small races. Chances and races are matched by index, and so are the runners within them. The
 * second race is a dead heat, whose single win is split in halves in every figure expected of it.
 */
#include "chancemodel/scoring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using chancemodel::RaceSample;

// Two races: three runners won by the second, and two in a dead heat.
std::vector<RaceSample> TwoRaces() {
  RaceSample a;
  a.runners.resize(3);
  a.won = {false, true, false};
  RaceSample b;
  b.runners.resize(2);
  b.won = {true, true};
  return {a, b};
}

TEST(ScoreChances, LogLossAndBrierBesideEqualChances) {
  const std::vector<RaceSample> races = TwoRaces();
  const std::vector<std::vector<double>> chances = {{0.2, 0.5, 0.3}, {0.6, 0.4}};
  const chancemodel::ForecastScore score = chancemodel::ScoreChances(races, chances);
  EXPECT_EQ(score.races, 2);
  const double raceA = -std::log(0.5);
  // Each winner's log counts half, which gives about 0.714; with raceA's 0.693 the mean log loss
  // is about 0.703.
  const double raceB = -0.5 * std::log(0.6) - 0.5 * std::log(0.4);
  EXPECT_NEAR(score.logLoss, (raceA + raceB) / 2, 1e-12);
  // Squares of chance less share won, summed over the runners and averaged over the races: 0.38
  // and 0.02 give 0.20.
  EXPECT_NEAR(score.brier, ((0.04 + 0.25 + 0.09) + (0.01 + 0.01)) / 2, 1e-12);
  EXPECT_NEAR(score.uniformLogLoss, (std::log(3.0) + std::log(2.0)) / 2, 1e-12);
  EXPECT_NEAR(score.uniformBrier, ((1.0 / 9 + 4.0 / 9 + 1.0 / 9) + 0.0) / 2, 1e-12);
  EXPECT_NEAR(chancemodel::LogLikelihoodOf(races, chances), -(raceA + raceB), 1e-12);
}

TEST(ScoreChances, LeavesOutRacesWithoutChancesOrWinner) {
  std::vector<RaceSample> races = TwoRaces();
  races[1].won = {false, false};
  // The first race has a winner but no chances, the second has chances but no winner, so each is
  // left out for its own reason.
  const std::vector<std::vector<double>> chances = {{}, {0.6, 0.4}};
  EXPECT_EQ(chancemodel::ScoreChances(races, chances).races, 0);
  EXPECT_EQ(chancemodel::LogLikelihoodOf(races, chances), 0.0);
}

TEST(CalibrationTable, EachRunnerInTheBandOfItsChance) {
  const std::vector<RaceSample> races = TwoRaces();
  const std::vector<std::vector<double>> chances = {{0.2, 0.5, 0.3}, {0.6, 0.4}};
  const double bounds[] = {0.0, 0.3, 0.5, 1.0};
  const auto table = chancemodel::CalibrationTable(races, chances, bounds);
  ASSERT_EQ(table.size(), 3u);
  // 0.2 | 0.3, 0.4 | 0.5, 0.6: a chance on a bound is in the band above it.
  EXPECT_EQ(table[0].runners, 1);
  EXPECT_NEAR(table[0].forecastWinners, 0.2, 1e-12);
  EXPECT_EQ(table[0].winners, 0.0);
  EXPECT_EQ(table[1].runners, 2);
  EXPECT_NEAR(table[1].forecastWinners, 0.7, 1e-12);
  EXPECT_EQ(table[1].winners, 0.5);  // the dead heat's half
  EXPECT_NEAR(table[1].spread, std::sqrt(0.3 * 0.7 + 0.4 * 0.6), 1e-12);
  EXPECT_EQ(table[2].runners, 2);
  // The runner at 0.5 won outright and the one at 0.6 has half the dead heat: 1 + 0.5.
  EXPECT_EQ(table[2].winners, 1.5);

  // A certainty falls in the last band.
  RaceSample sure;
  sure.runners.resize(2);
  sure.won = {true, false};
  const std::vector<RaceSample> one = {sure};
  const std::vector<std::vector<double>> certain = {{1.0, 0.0}};
  const auto last = chancemodel::CalibrationTable(one, certain, bounds);
  EXPECT_EQ(last[2].runners, 1);
  EXPECT_EQ(last[0].runners, 1);
}

}  // namespace

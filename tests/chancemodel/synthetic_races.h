// Races drawn from a known chance model, for testing the fit and timing it:
// each runner's features random, its chance exp(w . x) over the field's sum
// for known raw weights w, and the winner drawn from those chances (or, for
// races without signal, uniformly) with a fixed seed.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "chancemodel/features.h"
#include "chancemodel/model.h"
#include "chancemodel/race_sample.h"

namespace calibration_test {

using chancemodel::Feature;
using chancemodel::Features;
using chancemodel::kFeatureCount;
using chancemodel::RaceSample;

using Weights = std::array<double, kFeatureCount>;

// Raw weights with a signal in some features and none in the others; the
// market weight is 0 unless a test sets it.
inline Weights KnownWeights() {
  Weights w{};
  w[static_cast<std::size_t>(Feature::kBase)] = 0.04;
  w[static_cast<std::size_t>(Feature::kWeightPoints)] = 0.03;
  w[static_cast<std::size_t>(Feature::kAbsencePoints)] = 0.02;
  w[static_cast<std::size_t>(Feature::kDistancePoints)] = -0.015;
  w[static_cast<std::size_t>(Feature::kNoPastRace)] = -0.5;
  w[static_cast<std::size_t>(Feature::kLogRatingShare)] = 0.6;
  w[static_cast<std::size_t>(Feature::kWonLastTime)] = 0.4;
  return w;
}

struct Draw {
  int races = 1000;
  int minRunners = 6;  // field sizes uniform from min to max
  int maxRunners = 12;
  Weights weights = KnownWeights();
  bool uniformWinners = false;  // winners drawn ignoring the features
  uint64_t seed = 1;
  int racesPerDay = 8;
  int16_t year = 2024;
};

// The date of the day'th racing day of the year from 1 January, with months
// of 28 days.
inline chancemodel::RaceDate DayOf(int16_t year, int day) {
  const int month = day / 28;
  return {static_cast<int16_t>(year + month / 12), static_cast<int16_t>(month % 12 + 1),
          static_cast<int16_t>(day % 28 + 1)};
}

inline Features RandomRunner(std::mt19937_64& random) {
  std::normal_distribution<double> normal(0.0, 1.0);
  std::bernoulli_distribution often(0.3);
  std::bernoulli_distribution rarely(0.1);
  std::uniform_int_distribution<int> wins(0, 3);
  Features f;
  const auto points = [&](double mean, double sd) { return mean + sd * normal(random); };
  f[Feature::kBase] = points(20.0, 10.0);
  f[Feature::kWeightPoints] = points(0.0, 8.0);
  f[Feature::kMarketPoints] = often(random) ? -10.0 : 0.0;
  f[Feature::kAbsencePoints] = often(random) ? -10.0 : 0.0;
  f[Feature::kCoursePoints] = rarely(random) ? 10.0 : 0.0;
  f[Feature::kDistancePoints] = often(random) ? -10.0 : 0.0;
  f[Feature::kOddsPoints] = rarely(random) ? -20.0 : 0.0;
  f[Feature::kTrendPoints] = std::round(points(0.0, 2.0));
  f[Feature::kFloorPoints] = rarely(random) ? points(5.0, 2.0) : 0.0;
  f[Feature::kRankingPoints] = rarely(random) ? 1.0 : 0.0;
  f[Feature::kNoPastRace] = rarely(random) ? 1.0 : 0.0;
  f[Feature::kLogRatingShare] = points(-2.3, 0.6);
  f[Feature::kLogDaysSinceRun] = points(3.0, 0.8);
  f[Feature::kWonLastTime] = often(random) ? 1.0 : 0.0;
  f[Feature::kPlacedLastTime] = often(random) ? 1.0 : 0.0;
  f[Feature::kWinsInForm] = wins(random);
  f[Feature::kMarketLogChance] = points(-2.3, 0.8);
  return f;
}

inline std::vector<RaceSample> DrawRaces(const Draw& draw) {
  std::mt19937_64 random(draw.seed);
  std::uniform_int_distribution<int> fieldSize(draw.minRunners, draw.maxRunners);
  std::vector<RaceSample> races;
  races.reserve(static_cast<std::size_t>(draw.races));
  for (int r = 0; r < draw.races; ++r) {
    RaceSample race;
    race.date = DayOf(draw.year, r / draw.racesPerDay);
    const int n = fieldSize(random);
    std::vector<double> strength;
    for (int i = 0; i < n; ++i) {
      race.runners.push_back(RandomRunner(random));
      double score = 0.0;
      for (std::size_t k = 0; k < kFeatureCount; ++k) {
        score += draw.weights[k] * race.runners.back().values[k];
      }
      strength.push_back(draw.uniformWinners ? 1.0 : std::exp(score));
    }
    std::discrete_distribution<std::size_t> winner(strength.begin(), strength.end());
    race.won.assign(static_cast<std::size_t>(n), false);
    race.won[winner(random)] = true;
    races.push_back(std::move(race));
  }
  return races;
}

// Each race's chances under a model.
inline std::vector<std::vector<double>> ChancesUnder(const chancemodel::Model& model,
                                                     const std::vector<RaceSample>& races) {
  std::vector<std::vector<double>> chances;
  for (const RaceSample& race : races) {
    chances.push_back(chancemodel::Chances(model, race.runners));
  }
  return chances;
}

}  // namespace calibration_test

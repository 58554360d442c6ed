// Past races made up for the tests of calibrated prices: random fields
// with random form, rated by the method, and winners drawn from a known
// model of the features the method's rating gives them (or, without signal,
// uniformly), with starting prices that know the true chances up to a
// bookmaker's margin and some noise; with marketFlatness above 1 the prices
// follow the true chances raised to 1 / flatness (a favourite-longshot
// bias: the true chances are the market's to the power `flatness`). Fixed
// seeds.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "analysis/analysis.h"
#include "backtest/race_outcome.h"
#include "calibrated/past_races.h"
#include "calibrated/race_features.h"
#include "chancemodel/features.h"

namespace calibrated_test {

using chancemodel::Feature;

struct Generated {
  calibrated::PastRaces races;
};

// The true weights per unit of each feature.
inline std::vector<std::pair<Feature, double>> TrueWeights() {
  // A weight acts on the log of a runner's strength: a win last time multiplies it by exp(0.3),
  // about 1.35, and having no past race by exp(-0.6), about 0.55. Features not listed have no
  // effect on who wins.
  return {{Feature::kBase, 0.05},           {Feature::kWeightPoints, 0.03},
          {Feature::kDistancePoints, 0.03}, {Feature::kLogRatingShare, 0.4},
          {Feature::kWonLastTime, 0.3},     {Feature::kNoPastRace, -0.6}};
}

inline racecard::TypedPastRace RandomPast(std::mt19937_64& random, int16_t day, int16_t month) {
  static const race::Price kPrices[] = {{1, 1}, {6, 4}, {2, 1},  {3, 1},  {4, 1},  {5, 1},
                                        {7, 1}, {9, 1}, {12, 1}, {16, 1}, {25, 1}, {40, 1}};
  std::uniform_int_distribution<std::size_t> price(0, std::size(kPrices) - 1);
  std::uniform_int_distribution<int> placing(0, 9);
  std::uniform_int_distribution<int> furlongs(5, 12);
  racecard::TypedPastRace past;
  past.day = day;
  past.month = month;
  past.course = random() % 2 == 0 ? "YORK" : "BRIGHTON";
  past.furlongs = static_cast<int16_t>(furlongs(random));
  past.prize = static_cast<int32_t>(random() % 20000);
  past.going = static_cast<int16_t>(1 + random() % 6);
  past.placing = static_cast<int16_t>(placing(random));
  past.startingPrice = kPrices[price(random)];
  return past;
}

// races races, racesPerDay a day from 1 January 2024 (28-day months).
inline Generated Generate(int races, bool signal, uint64_t seed, int racesPerDay = 12,
                          double marketFlatness = 1.0) {
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int> fieldSize(5, 12);
  std::uniform_int_distribution<int> pastRaces(0, 3);
  std::uniform_int_distribution<int> weight(8 * 14, 10 * 14);
  std::uniform_int_distribution<int> age(3, 9);
  std::normal_distribution<double> noise(0.0, 0.25);
  Generated out;
  for (int r = 0; r < races; ++r) {
    const int dayNumber = r / racesPerDay;
    const auto month = static_cast<int16_t>(dayNumber / 28 % 12 + 1);
    const auto day = static_cast<int16_t>(dayNumber % 28 + 1);
    backtest::RaceOutcome outcome;
    outcome.date = {2024, month, day};
    outcome.course = "YORK";
    outcome.offTime = "2.30";
    outcome.kind = r % 3 == 0 ? book::RaceKind::kHurdle : book::RaceKind::kFlat;
    racecard::TypedRace* record = &outcome.card;
    record->type = r % 3 == 0 ? racecard::kHurdle : racecard::kFlat;
    record->course = "YORK";
    record->day = day;
    record->month = month;
    record->time = "2.30";
    record->furlongs = static_cast<int16_t>(5 + r % 8);
    record->year = 2024;
    const int n = fieldSize(random);
    for (int i = 0; i < n; ++i) {
      racecard::TypedRunner runner;
      runner.name = "HORSE " + std::to_string(i + 1);
      runner.age = static_cast<int16_t>(age(random));
      runner.weightPounds = static_cast<int16_t>(weight(random));
      const int k = pastRaces(random);
      for (int p = 0; p < k; ++p) {
        const auto lastMonth = static_cast<int16_t>(month == 1 ? 12 : month - 1);
        runner.form.push_back(
            p == 0 ? RandomPast(random, static_cast<int16_t>(1 + random() % 28), lastMonth)
                   : RandomPast(random, 0, 0));
      }
      outcome.runners.push_back({.horse = {}, .name = runner.name});
      record->runners.push_back(std::move(runner));
    }
    outcome.analysis = analysis::AnalyseTypedRace(*record);
    const analysis::Analysis* analysed = &outcome.analysis;
    const std::vector<chancemodel::Features> field = calibrated::FieldFeatures(*record, *analysed);
    std::vector<double> strength;
    for (const chancemodel::Features& f : field) {
      double score = 0.0;
      for (const auto& [feature, w] : TrueWeights()) {
        score += w * f[feature];
      }
      strength.push_back(signal ? std::exp(score) : 1.0);
    }
    std::vector<double> market = strength;
    if (marketFlatness != 1.0) {
      for (double& m : market) {
        m = std::pow(m, 1.0 / marketFlatness);
      }
    }
    const double marketTotal = std::accumulate(market.begin(), market.end(), 0.0);
    std::discrete_distribution<std::size_t> winner(strength.begin(), strength.end());
    const std::size_t won = winner(random);
    int16_t next = 2;
    for (std::size_t i = 0; i < field.size(); ++i) {
      backtest::RunnerResult& result = outcome.result.emplace_back();
      result.placing = i == won ? int16_t{1} : next++;
      result.finished = true;
      // A margin of 15 per cent over the true chance, give or take.
      const double chance =
          std::min(0.95, market[i] / marketTotal * 1.15 * std::exp(noise(random)));
      result.spDecimal = 1.0 / chance;
    }
    out.races.Add(calibrated::PastRaceOf(outcome));
  }
  return out;
}

}  // namespace calibrated_test

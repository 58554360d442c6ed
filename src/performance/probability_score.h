// How well a set of chances foretold the races: the Brier score per runner
// and the log loss per race, for the forecast and for the market.
//
// The chances of a race are normalised: each runner's raw chance divided by
// the sum over the runners of the race, non-runners left out. The forecast's
// raw chance is den / (num + den) of the forecast price; a runner with no
// record takes the chance of the longest price of the forecast's ladder. The
// market's raw chance is 1 / decimal SP.
//
// Brier: the mean over runners of (chance - share of first place)^2, the
// share 1 for a winner, 1/k in a dead heat of k, else 0. Log loss: the mean
// over races with a winner of -ln(the winner's chance); with k winners in a
// dead heat, each weighted by its share 1/k, which is the average over them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "performance/scored_race.h"
#include "race/price_ladder.h"

namespace performance {

// Normalised chances, one per runner, 0 for a non-runner.
std::vector<double> ForecastChances(const ScoredRace& race, std::span<const race::Price> ladder);
std::vector<double> MarketChances(const ScoredRace& race);

struct ProbabilityScore {
  double brierSum = 0.0;
  int32_t runners = 0;
  double logLossSum = 0.0;
  int32_t races = 0;  // those with a winner

  void Add(const ScoredRace& race, const std::vector<double>& chances);
  // The means; 0 before anything is added.
  double Brier() const;
  double LogLoss() const;
};

}  // namespace performance

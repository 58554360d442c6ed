/*
 * Turns prices into chances scaled to add up to 1 over a race's runners, and scores such chances
 * against the result. ForecastChances and MarketChances build one raw chance per runner and pass
 * them through Normalised; ProbabilityScore::Add reads them by runner index, so the vector must
 * match race.runners in length and order.
 */
#include "performance/probability_score.h"

#include <cmath>

namespace performance {

namespace {

std::vector<double> Normalised(const ScoredRace& race, std::vector<double> raw) {
  double sum = 0.0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (!race.runners[i].nonRunner) {
      sum += raw[i];
    }
  }
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // Decimal prices of 2.0, 2.0 and 4.0 give raw chances 0.5, 0.5 and 0.25, which sum to 1.25 and
    // become 0.4, 0.4 and 0.2. A sum of 0 gives chances of 0 instead of a division by zero.
    raw[i] = race.runners[i].nonRunner || sum <= 0.0 ? 0.0 : raw[i] / sum;
  }
  return raw;
}

}  // namespace

std::vector<double> ForecastChances(const ScoredRace& race, std::span<const race::Price> ladder) {
  const double noRecord = ladder.empty() ? 0.0 : ladder.back().Chance();
  std::vector<double> raw;
  raw.reserve(race.runners.size());
  for (const ScoredRunner& runner : race.runners) {
    raw.push_back(runner.hasPastRace ? runner.forecast.Chance() : noRecord);
  }
  return Normalised(race, std::move(raw));
}

std::vector<double> MarketChances(const ScoredRace& race) {
  std::vector<double> raw;
  raw.reserve(race.runners.size());
  for (const ScoredRunner& runner : race.runners) {
    raw.push_back(runner.spDecimal > 0.0 ? 1.0 / runner.spDecimal : 0.0);
  }
  return Normalised(race, std::move(raw));
}

void ProbabilityScore::Add(const ScoredRace& race, const std::vector<double>& chances) {
  double logLoss = 0.0;
  bool won = false;
  for (std::size_t i = 0; i < race.runners.size(); ++i) {
    if (race.runners[i].nonRunner) {
      continue;
    }
    const double share = WinShare(race, i);
    const double miss = chances[i] - share;
    brierSum += miss * miss;
    ++runners;
    if (share > 0.0) {
      logLoss -= share * std::log(chances[i]);
      won = true;
    }
  }
  // A race without a winner still counts towards the Brier score, so the two means have different
  // divisors.
  if (won) {
    logLossSum += logLoss;
    ++races;
  }
}

double ProbabilityScore::Brier() const {
  return runners > 0 ? brierSum / static_cast<double>(runners) : 0.0;
}

double ProbabilityScore::LogLoss() const {
  return races > 0 ? logLossSum / static_cast<double>(races) : 0.0;
}

}  // namespace performance

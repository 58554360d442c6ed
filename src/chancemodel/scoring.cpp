/*
 * Measures chances against results. Races and chances are paired by index up to the shorter list,
 * and Scored decides which pairs count, so all three public functions judge the same races.
 * Outcome splits one win among dead-heat winners, and the losses and the calibration table are
 * built on it.
 */
#include "chancemodel/scoring.h"

#include <algorithm>
#include <cmath>

namespace chancemodel {

namespace {

bool Scored(const RaceSample& race, const std::vector<double>& chances) {
  return IsInformative(race) && chances.size() == race.runners.size();
}

// The race's outcome for runner i: 1 / k for each of its k winners.
double Outcome(const RaceSample& race, std::size_t i) {
  return i < race.won.size() && race.won[i] ? 1.0 / static_cast<double>(WinnerCount(race)) : 0.0;
}

// The log loss and Brier score of one race.
double RaceLogLoss(const RaceSample& race, std::span<const double> chances) {
  // In a dead heat of two given 0.3 and 0.2, the loss is -(0.5 * log 0.3 + 0.5 * log 0.2), about
  // 1.41.
  double loss = 0.0;
  for (std::size_t i = 0; i < chances.size(); ++i) {
    const double y = Outcome(race, i);
    if (y > 0.0) {
      // The floor keeps the loss finite when a winner was given a chance of 0: it then costs about
      // 691 instead of infinity.
      loss -= y * std::log(std::max(chances[i], 1e-300));
    }
  }
  return loss;
}

double RaceBrier(const RaceSample& race, std::span<const double> chances) {
  double brier = 0.0;
  for (std::size_t i = 0; i < chances.size(); ++i) {
    const double gap = chances[i] - Outcome(race, i);
    brier += gap * gap;
  }
  return brier;
}

}  // namespace

ForecastScore ScoreChances(std::span<const RaceSample> races,
                           std::span<const std::vector<double>> chances) {
  ForecastScore score;
  for (std::size_t r = 0; r < races.size() && r < chances.size(); ++r) {
    if (!Scored(races[r], chances[r])) {
      continue;
    }
    // The baseline is scored on the very same races, so the two are comparable. A field of 4 with
    // one winner has a uniform log loss of log 4, about 1.39, and a uniform Brier score of 0.75.
    const std::vector<double> uniform(races[r].runners.size(),
                                      1.0 / static_cast<double>(races[r].runners.size()));
    ++score.races;
    score.logLoss += RaceLogLoss(races[r], chances[r]);
    score.brier += RaceBrier(races[r], chances[r]);
    score.uniformLogLoss += RaceLogLoss(races[r], uniform);
    score.uniformBrier += RaceBrier(races[r], uniform);
  }
  // With no race scored the sums stay 0 and nothing is divided by zero.
  if (score.races > 0) {
    const double n = score.races;
    score.logLoss /= n;
    score.brier /= n;
    score.uniformLogLoss /= n;
    score.uniformBrier /= n;
  }
  return score;
}

double LogLikelihoodOf(std::span<const RaceSample> races,
                       std::span<const std::vector<double>> chances) {
  double sum = 0.0;
  for (std::size_t r = 0; r < races.size() && r < chances.size(); ++r) {
    if (Scored(races[r], chances[r])) {
      // A sum, not a mean, so it grows with the number of races.
      sum -= RaceLogLoss(races[r], chances[r]);
    }
  }
  return sum;
}

std::vector<CalibrationBand> CalibrationTable(std::span<const RaceSample> races,
                                              std::span<const std::vector<double>> chances,
                                              std::span<const double> bounds) {
  std::vector<CalibrationBand> bands;
  // n edges make n - 1 bands; fewer than two edges make none, and the table is empty.
  for (std::size_t b = 0; b + 1 < bounds.size(); ++b) {
    bands.push_back(CalibrationBand{bounds[b], bounds[b + 1], 0, 0.0, 0.0, 0.0});
  }
  if (bands.empty()) {
    return bands;
  }
  for (std::size_t r = 0; r < races.size() && r < chances.size(); ++r) {
    if (!Scored(races[r], chances[r])) {
      continue;
    }
    for (std::size_t i = 0; i < chances[r].size(); ++i) {
      const double p = chances[r][i];
      // The band starts at the last edge not above p. With edges 0, 0.1, 0.2 and 1, a chance of
      // 0.1 gives index 1, the band from 0.1; a chance of 1 gives 3, clamped to the last band, 2.
      const auto above = std::upper_bound(bounds.begin(), bounds.end(), p);
      const auto b = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(
          above - bounds.begin() - 1, 0, static_cast<std::ptrdiff_t>(bands.size()) - 1));
      CalibrationBand& band = bands[b];
      ++band.runners;
      band.forecastWinners += p;
      band.winners += Outcome(races[r], i);
      // Holds the variance until the loop below takes the root.
      band.spread += p * (1.0 - p);
    }
  }
  for (CalibrationBand& band : bands) {
    band.spread = std::sqrt(band.spread);
  }
  return bands;
}

}  // namespace chancemodel

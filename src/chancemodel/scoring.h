// Scoring: how good a set of chances was on the races they priced: the log
// loss and Brier score beside those of giving every runner the same chance,
// and a calibration table that sets each band's forecast winners beside the
// winners there were, with the spread the forecast itself expects. Only
// races with chances and a winner count; dead-heat winners share a win.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "chancemodel/race_sample.h"

namespace chancemodel {

struct ForecastScore {
  int32_t races = 0;  // races scored
  // Per race: -sum of (1 / k) log chance over its k winners, and the sum over
  // its runners of (chance - outcome)^2; both means over the races.
  double logLoss = 0.0;
  double brier = 0.0;
  double uniformLogLoss = 0.0;  // the same for chances of 1 / field size
  double uniformBrier = 0.0;
};

// chances[i] are the chances of races[i]'s runners; an empty one is skipped.
ForecastScore ScoreChances(std::span<const RaceSample> races,
                           std::span<const std::vector<double>> chances);

// The log likelihood of the races' results under the chances: the sum over
// races of (1 / k) log chance of each of the k winners.
double LogLikelihoodOf(std::span<const RaceSample> races,
                       std::span<const std::vector<double>> chances);

struct CalibrationBand {
  double low = 0.0;  // chances from low up to, not including, high
  double high = 0.0;
  int32_t runners = 0;
  double forecastWinners = 0.0;  // the sum of their chances
  double winners = 0.0;          // the wins there were (a dead heat's share each)
  // The standard deviation of the winners if the chances were right:
  // sqrt(sum of chance * (1 - chance)).
  double spread = 0.0;
};

// The runners of the races by band of chance; `bounds` are the bands' edges,
// ascending, from 0 to 1 (a chance of exactly 1 falls in the last band).
std::vector<CalibrationBand> CalibrationTable(std::span<const RaceSample> races,
                                              std::span<const std::vector<double>> chances,
                                              std::span<const double> bounds);

}  // namespace chancemodel

// FitModel: a chance model fitted by maximum likelihood, with a small L2
// penalty, on finished races; with the standard error of each weight and the
// log likelihood at the optimum. Too few races are refused, not guessed at.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "calibration/model.h"
#include "calibration/race_sample.h"

namespace calibration {

struct FitOptions {
  // The L2 penalty on the standardised weights: penalty / 2 * |w|^2 against
  // the log likelihood of all the races, the same for any number of races,
  // so it fades as the races add up. 1 keeps a feature that never varies (or
  // two that always move together) at a finite weight and hardly moves the
  // others once there are a few hundred races.
  double penalty = 1.0;
  // Reads the market's chances too (Benter's second stage).
  bool withMarket = false;
  int32_t maxIterations = 1000;
};

enum class Refusal : uint8_t {
  kNone,
  kTooFewRaces,   // fewer than kMinimumRaces races with a winner
  kNotConverged,  // the optimiser stopped short of the optimum
};

struct FitResult {
  Refusal refusal = Refusal::kNone;
  int32_t usableRaces = 0;  // races with a winner and at least two runners
  // The rest only when nothing was refused.
  Model model;
  std::vector<double> standardErrors;  // of model.weights, on their scale
  double logLikelihood = 0.0;          // of the races fitted, at the weights found
  double nullLogLikelihood = 0.0;      // the same with every runner alike
  int32_t iterations = 0;
};

// Fits a model on the races (in any order); races that are not informative
// are left out.
FitResult FitModel(std::span<const RaceSample> races, const FitOptions& options = {});

}  // namespace calibration

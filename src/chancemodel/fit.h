// FitModel: a chance model fitted by maximum likelihood, with a small L2
// penalty, on finished races, by Newton's method on the analytic gradient
// and Hessian, each step halved until it gains; with the standard error of
// each weight and the log likelihood at the optimum. Too few races are
// refused, not guessed at, and so is a fit that does not reach the optimum
// within its steps: every fit either converges or says that it did not.
#pragma once

#include <Eigen/Dense>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "chancemodel/model.h"
#include "chancemodel/race_sample.h"
#include "chancemodel/stacked_races.h"

namespace chancemodel {

struct FitOptions {
  // The L2 penalty on the standardised weights: penalty / 2 * |w|^2 against
  // the log likelihood of all the races, the same for any number of races,
  // so it fades as the races add up. 1 keeps a feature that never varies (or
  // two that always move together) at a finite weight and hardly moves the
  // others once there are a few hundred races.
  double penalty = 1.0;
  // Reads the market's chances too (Benter's second stage).
  bool withMarket = false;
  // Newton steps at most. The objective is convex and smooth, and a fit
  // started anywhere reaches the optimum in a dozen or so; one that has not
  // by then is refused.
  int32_t maxIterations = 100;
  // Threads to read the races on (0: one a core); the fit is the same to
  // the last bit for any number.
  int threads = 0;
  // The model to start from (the last one fitted on fewer races): each
  // weight per unit of a feature it shares with this fit. Only where the
  // fit starts changes, not where it ends (up to the tolerance).
  std::optional<Model> start;
};

enum class Refusal : uint8_t {
  kNone,
  kTooFewRaces,   // fewer than kMinimumRaces races with a winner
  kNotConverged,  // no optimum within the steps allowed (or a feature not finite)
};

struct FitResult {
  Refusal refusal = Refusal::kNone;
  int32_t usableRaces = 0;  // races with a winner and at least two runners
  int32_t iterations = 0;   // Newton steps taken, also of a fit refused as not converged
  // The rest only when nothing was refused.
  Model model;
  std::vector<double> standardErrors;  // of model.weights, on their scale
  double logLikelihood = 0.0;          // of the races fitted, at the weights found
  double nullLogLikelihood = 0.0;      // the same with every runner alike
};

// Fits a model on the races (in any order); races that are not informative
// are left out.
FitResult FitModel(std::span<const RaceSample> races, const FitOptions& options = {});

// Fits a model on the first `races` races of stacked, reading its columns
// (options.withMarket is not read).
FitResult FitStacked(const StackedRaces& stacked, Eigen::Index races, const FitOptions& options);

}  // namespace chancemodel

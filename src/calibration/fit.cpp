/*
 * Fits the chance model's weights to past races. FitModel counts the informative races and refuses
 * if there are too few; Stack then lays their runners out as standardised rows, and L-BFGS
 * minimises the ConditionalLogit objective over them. The Hessian at the optimum gives the
 * standard errors. A refusal returns before the model is filled in, so callers must check it
 * before using the result.
 */
#include "calibration/fit.h"

#include <LBFGS.h>

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <exception>

#include "calibration/conditional_logit.h"

namespace calibration {

namespace {

std::vector<Feature> FeaturesRead(bool withMarket) {
  std::vector<Feature> features;
  // Taking the first kMethodFeatureCount values leaves out the market only because it is last in
  // the enum.
  const std::size_t count = withMarket ? kFeatureCount : kMethodFeatureCount;
  for (std::size_t i = 0; i < count; ++i) {
    features.push_back(static_cast<Feature>(i));
  }
  return features;
}

// The races' runners, stacked, with the mean and scale of each feature
// taken over them; a feature that never varies keeps the scale 1.
struct Stacked {
  Eigen::MatrixXd x;
  // Has one entry more than there are races: the last is the row count.
  std::vector<Eigen::Index> starts;
  Eigen::VectorXd outcome;
  std::vector<double> means;
  std::vector<double> scales;
  RaceDate first;
  RaceDate last;
  // The log likelihood if all runners of a race had equal chances, a baseline for the fitted one.
  double nullLogLikelihood = 0.0;
};

Stacked Stack(std::span<const RaceSample> races, const std::vector<Feature>& features) {
  Stacked s;
  Eigen::Index rows = 0;
  for (const RaceSample& race : races) {
    // The same test as in the filling loop below and in FitModel's count; if they differed, the
    // matrix size or the race count would be wrong.
    if (IsInformative(race)) {
      rows += static_cast<Eigen::Index>(race.runners.size());
    }
  }
  const auto columns = static_cast<Eigen::Index>(features.size());
  s.x.resize(rows, columns);
  s.outcome.setZero(rows);
  Eigen::Index row = 0;
  bool firstRace = true;
  for (const RaceSample& race : races) {
    if (!IsInformative(race)) {
      continue;
    }
    // The flag makes the first race set both dates, whatever a default RaceDate compares as. The
    // races need not be sorted.
    if (firstRace || race.date < s.first) {
      s.first = race.date;
    }
    if (firstRace || s.last < race.date) {
      s.last = race.date;
    }
    firstRace = false;
    s.starts.push_back(row);
    // Two winners get 0.5 each, so a dead heat weighs no more than any other race.
    const double share = 1.0 / static_cast<double>(WinnerCount(race));
    for (std::size_t i = 0; i < race.runners.size(); ++i, ++row) {
      for (Eigen::Index c = 0; c < columns; ++c) {
        s.x(row, c) = race.runners[i][features[static_cast<std::size_t>(c)]];
      }
      // won may be shorter than the runners; those beyond its end keep the outcome 0.
      if (i < race.won.size() && race.won[i]) {
        s.outcome(row) = share;
      }
    }
    // A race of 8 takes off log(8), about 2.08.
    s.nullLogLikelihood -= std::log(static_cast<double>(race.runners.size()));
  }
  // Closes the last race's block, which ConditionalLogit measures from the next start.
  s.starts.push_back(row);

  for (Eigen::Index c = 0; c < columns; ++c) {
    auto column = s.x.col(c);
    const double mean = rows > 0 ? column.mean() : 0.0;
    const double variance =
        rows > 0 ? (column.array() - mean).square().sum() / static_cast<double>(rows) : 0.0;
    // A column that hardly varies would be divided by almost 0; with scale 1 it simply becomes
    // about 0.
    const double scale = variance > 1e-12 ? std::sqrt(variance) : 1.0;
    // column is a view, so this rewrites s.x itself. Equal numbers of 0 and 10 have mean 5 and
    // scale 5, and become -1 and 1.
    column = (column.array() - mean) / scale;
    s.means.push_back(mean);
    s.scales.push_back(scale);
  }
  return s;
}

}  // namespace

FitResult FitModel(std::span<const RaceSample> races, const FitOptions& options) {
  FitResult result;
  result.usableRaces =
      static_cast<int32_t>(std::count_if(races.begin(), races.end(), IsInformative));
  if (result.usableRaces < kMinimumRaces) {
    result.refusal = Refusal::kTooFewRaces;
    return result;
  }

  const std::vector<Feature> features = FeaturesRead(options.withMarket);
  Stacked stacked = Stack(races, features);
  // Only these three members are moved from; the means, scales, dates and baseline in stacked are
  // still read below.
  const ConditionalLogit objective(std::move(stacked.x), std::move(stacked.starts),
                                   std::move(stacked.outcome), options.penalty);

  LBFGSpp::LBFGSParam<double> param;
  // The objective is a mean over races, so its gradient is of the order of
  // one race's; 1e-7 leaves the weights far closer to the optimum than
  // their standard errors.
  param.epsilon = 1e-7;
  param.epsilon_rel = 1e-7;
  param.max_iterations = options.maxIterations;
  // LineSearchNocedalWright accepts only the strong Wolfe condition.
  param.linesearch = LBFGSpp::LBFGS_LINESEARCH_BACKTRACKING_STRONG_WOLFE;
  LBFGSpp::LBFGSSolver<double, LBFGSpp::LineSearchNocedalWright> solver(param);

  // Zero weights give every runner of a race the same chance, so the search starts from the
  // baseline.
  Eigen::VectorXd w = Eigen::VectorXd::Zero(objective.FeatureCount());
  double value = 0.0;
  try {
    result.iterations = solver.minimize(objective, w, value);
  } catch (const std::exception&) {
    result.refusal = Refusal::kNotConverged;
    return result;
  }
  // Stopping at the iteration limit counts as failure even if the weights look reasonable.
  if (!w.allFinite() || result.iterations >= options.maxIterations) {
    result.refusal = Refusal::kNotConverged;
    return result;
  }

  // Solving against the identity inverts the Hessian, which is not divided by the race count and
  // so has the scale a covariance needs.
  const Eigen::MatrixXd covariance =
      objective.Hessian(w).ldlt().solve(Eigen::MatrixXd::Identity(w.size(), w.size()));

  Model& model = result.model;
  model.features = features;
  // These weights apply to (value - mean) / scale, so they are meaningless without the means and
  // scales stored beside them, in the same feature order.
  model.weights.assign(w.begin(), w.end());
  model.means = stacked.means;
  model.scales = stacked.scales;
  model.penalty = options.penalty;
  model.firstRace = stacked.first;
  model.lastRace = stacked.last;
  model.races = result.usableRaces;
  for (Eigen::Index i = 0; i < w.size(); ++i) {
    // Rounding could leave a tiny negative variance, whose square root would be NaN.
    result.standardErrors.push_back(std::sqrt(std::max(0.0, covariance(i, i))));
  }
  // Leaves out the penalty and is a total over races, like the baseline, so the two can be
  // compared.
  result.logLikelihood = objective.LogLikelihood(w);
  result.nullLogLikelihood = stacked.nullLogLikelihood;
  return result;
}

}  // namespace calibration

#include "chancemodel/fit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "chancemodel/conditional_logit.h"

namespace chancemodel {

namespace {

using Need = ConditionalLogit::Need;

// The fit has converged when the Newton decrement g' H^-1 g (twice what the
// next step would gain, in nats over all the races) is below this: the
// weights are then within about 1e-5 of the optimum on their scale, and
// that last step, taken, brings them to it as near as the sums can tell.
constexpr double kDecrement = 1e-10;
// Within this much a race of the optimum a full step is taken unchecked: the
// objective is so near its quadratic that the step cannot lose, and the
// gain is below what its sum over races can resolve.
constexpr double kFullStepPerRace = 1e-6;
// Of the gain the step promises, how much a shortened step must keep.
constexpr double kArmijo = 1e-4;
constexpr int kMostHalvings = 40;

struct Newton {
  Eigen::VectorXd w;
  ConditionalLogit::Evaluation at;  // with the Hessian, at w
  int32_t iterations = 0;
  bool converged = false;
};

bool Finite(const ConditionalLogit::Evaluation& e) {
  return std::isfinite(e.value) && e.gradient.allFinite() && e.hessian.allFinite();
}

Newton Minimise(const ConditionalLogit& objective, Eigen::VectorXd start, int32_t maxIterations) {
  Newton n;
  n.w = std::move(start);
  n.at = objective.Evaluate(n.w, Need::kHessian);
  const double races = static_cast<double>(objective.RaceCount());
  while (Finite(n.at)) {
    const Eigen::LLT<Eigen::MatrixXd> h(n.at.hessian);
    if (h.info() != Eigen::Success) {
      return n;
    }
    const Eigen::VectorXd step = h.solve(-n.at.gradient);
    const double decrement = -n.at.gradient.dot(step);
    if (!std::isfinite(decrement)) {
      return n;
    }
    if (n.iterations >= maxIterations) {
      return n;
    }
    ++n.iterations;
    Eigen::VectorXd next = n.w + step;
    if (decrement <= kDecrement) {
      n.w = std::move(next);
      n.at = objective.Evaluate(n.w, Need::kHessian);
      n.converged = Finite(n.at);
      return n;
    }
    if (decrement > kFullStepPerRace * races) {
      double t = 1.0;
      int halvings = 0;
      for (;;) {
        const double value = objective.Evaluate(next, Need::kValue).value;
        if (std::isfinite(value) && value <= n.at.value - kArmijo * t * decrement) {
          break;
        }
        if (++halvings > kMostHalvings) {
          return n;
        }
        t *= 0.5;
        next = n.w + t * step;
      }
    }
    n.w = std::move(next);
    n.at = objective.Evaluate(n.w, Need::kHessian);
  }
  return n;
}

// The weights on this fit's scale of the start model's raw weights.
Eigen::VectorXd StartFrom(const std::optional<Model>& start, const std::vector<Feature>& features,
                          const ConditionalLogit& objective) {
  Eigen::VectorXd w = Eigen::VectorXd::Zero(objective.FeatureCount());
  if (!start) {
    return w;
  }
  for (std::size_t i = 0; i < features.size(); ++i) {
    const auto found = std::find(start->features.begin(), start->features.end(), features[i]);
    const auto c = static_cast<Eigen::Index>(i);
    if (found != start->features.end() && objective.Varies(c)) {
      const auto k = static_cast<std::size_t>(found - start->features.begin());
      const double raw = RawWeight(*start, k);
      if (std::isfinite(raw)) {
        w(c) = raw * objective.Scales()[i];
      }
    }
  }
  return w;
}

}  // namespace

FitResult FitStacked(const StackedRaces& stacked, Eigen::Index races, const FitOptions& options) {
  FitResult result;
  result.usableRaces = static_cast<int32_t>(races);
  if (result.usableRaces < kMinimumRaces) {
    result.refusal = Refusal::kTooFewRaces;
    return result;
  }
  const ConditionalLogit objective(stacked, races, options.penalty, options.threads);
  Newton fit = Minimise(objective, StartFrom(options.start, stacked.features, objective),
                        options.maxIterations);
  result.iterations = fit.iterations;
  if (!fit.converged) {
    result.refusal = Refusal::kNotConverged;
    return result;
  }

  const auto size = fit.w.size();
  const Eigen::MatrixXd covariance =
      fit.at.hessian.ldlt().solve(Eigen::MatrixXd::Identity(size, size));
  Model& model = result.model;
  model.features = stacked.features;
  model.weights.assign(fit.w.begin(), fit.w.end());
  model.means = objective.Means();
  model.scales = objective.Scales();
  const Eigen::Index rows = stacked.starts[static_cast<std::size_t>(races)];
  // Row by row, as the runners are laid out.
  Eigen::RowVectorXd lows = stacked.x.row(0);
  Eigen::RowVectorXd highs = lows;
  for (Eigen::Index row = 1; row < rows; ++row) {
    lows = lows.cwiseMin(stacked.x.row(row));
    highs = highs.cwiseMax(stacked.x.row(row));
  }
  model.lows.assign(lows.begin(), lows.end());
  model.highs.assign(highs.begin(), highs.end());
  model.penalty = options.penalty;
  const auto dates = std::span(stacked.dates).first(static_cast<std::size_t>(races));
  const auto [first, last] = std::minmax_element(dates.begin(), dates.end());
  model.firstRace = *first;
  model.lastRace = *last;
  model.races = result.usableRaces;
  for (Eigen::Index i = 0; i < size; ++i) {
    result.standardErrors.push_back(std::sqrt(std::max(0.0, covariance(i, i))));
  }
  result.logLikelihood = fit.at.logLikelihood;
  result.nullLogLikelihood = stacked.nullLogLikelihood[static_cast<std::size_t>(races)];
  return result;
}

FitResult FitModel(std::span<const RaceSample> races, const FitOptions& options) {
  std::vector<std::size_t> order(races.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const StackedRaces stacked = StackRaces(races, order, FeaturesRead(options.withMarket));
  return FitStacked(stacked, stacked.RaceCount(), options);
}

}  // namespace chancemodel

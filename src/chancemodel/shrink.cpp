#include "chancemodel/shrink.h"

#include <algorithm>
#include <cmath>

namespace chancemodel {

void OutOfSample::Add(std::span<const double> scores, const RaceSample& race,
                      std::span<const double> marketParts) {
  if (!IsInformative(race) || scores.size() != race.runners.size() ||
      (!marketParts.empty() && marketParts.size() != scores.size())) {
    return;
  }
  for (std::size_t i = 0; i < scores.size(); ++i) {
    if (!std::isfinite(scores[i]) || (!marketParts.empty() && !std::isfinite(marketParts[i]))) {
      return;
    }
  }
  starts_.push_back(scores_.size());
  const double share = 1.0 / static_cast<double>(WinnerCount(race));
  for (std::size_t i = 0; i < scores.size(); ++i) {
    scores_.push_back(scores[i]);
    offsets_.push_back(marketParts.empty() ? 0.0 : marketParts[i]);
    outcome_.push_back(i < race.won.size() && race.won[i] ? share : 0.0);
  }
}

double OutOfSample::Factor(std::size_t window, std::size_t minimum) const {
  if (starts_.size() < minimum || starts_.empty()) {
    return 1.0;
  }
  const std::size_t first = starts_.size() - std::min(window, starts_.size());
  // The log likelihood is concave in the factor a: Newton's method from 1,
  // its gradient the sum over races of the winners' score less the
  // chance-weighted mean score, its second derivative less the variance.
  double a = 1.0;
  double curvature = 0.0;
  std::vector<double> chances;
  for (int step = 0; step < 50; ++step) {
    double gradient = 0.0;
    curvature = 0.0;
    for (std::size_t r = first; r < starts_.size(); ++r) {
      const std::size_t begin = starts_[r];
      const std::size_t end = r + 1 < starts_.size() ? starts_[r + 1] : scores_.size();
      double top = a * scores_[begin] + offsets_[begin];
      for (std::size_t i = begin; i < end; ++i) {
        top = std::max(top, a * scores_[i] + offsets_[i]);
      }
      chances.assign(end - begin, 0.0);
      double total = 0.0;
      for (std::size_t i = begin; i < end; ++i) {
        chances[i - begin] = std::exp(a * scores_[i] + offsets_[i] - top);
        total += chances[i - begin];
      }
      double mean = 0.0;
      double square = 0.0;
      double won = 0.0;
      for (std::size_t i = begin; i < end; ++i) {
        const double p = chances[i - begin] / total;
        mean += p * scores_[i];
        square += p * scores_[i] * scores_[i];
        won += outcome_[i] * scores_[i];
      }
      gradient += won - mean;
      curvature += square - mean * mean;
    }
    if (!(curvature > 0.0) || !std::isfinite(gradient)) {
      return 1.0;
    }
    const double next = std::clamp(a + gradient / curvature, 0.0, 1.0);
    const bool done = std::fabs(next - a) < 1e-9;
    a = next;
    if (done) {
      break;
    }
  }
  // Drawn towards 1 by two of its standard errors, and no further than 1:
  // a walk forward whose models hold out of sample is left as it is, not
  // made to pay for the noise of the estimate, and the factor moves with the
  // evidence, never jumps.
  const double standardError = 1.0 / std::sqrt(curvature);
  return std::min(1.0, a + 2.0 * standardError);
}

}  // namespace chancemodel

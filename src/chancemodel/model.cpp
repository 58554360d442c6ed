/*
 * Turns a fitted model and a field's features into winning chances: Scores gives each runner a
 * weighted sum of standardised features, and ChancesFromScores makes those sum to 1 over the
 * field. Results stay in field order.
 */
#include "chancemodel/model.h"

#include <algorithm>
#include <cmath>

namespace chancemodel {

bool WithMarket(const Model& model) {
  return std::find(model.features.begin(), model.features.end(), Feature::kMarketLogChance) !=
         model.features.end();
}

// Undoes the standardising: a weight of 0.6 on a scale of 3 is 0.2 per unit of the feature.
double RawWeight(const Model& model, std::size_t i) {
  return model.weights[i] / model.scales[i];
}

std::vector<double> Scores(const Model& model, std::span<const Features> field) {
  std::vector<double> scores;
  scores.reserve(field.size());
  const bool bounded =
      model.lows.size() == model.features.size() && model.highs.size() == model.features.size();
  for (const Features& runner : field) {
    double score = 0.0;
    for (std::size_t i = 0; i < model.features.size(); ++i) {
      double x = runner[model.features[i]];
      if (bounded) {
        // Holds a value to the range the model was fitted on, so an extreme runner is not scored
        // by extrapolation.
        x = std::clamp(x, model.lows[i], model.highs[i]);
      }
      score += model.weights[i] * (x - model.means[i]) / model.scales[i];
    }
    scores.push_back(score);
  }
  return scores;
}

std::vector<double> ChancesFromScores(std::span<const double> scores) {
  std::vector<double> chances(scores.begin(), scores.end());
  if (chances.empty()) {
    return chances;
  }
  // Shifting every score by the highest keeps exp() in range and leaves
  // the chances as they are.
  const double top = *std::max_element(chances.begin(), chances.end());
  double total = 0.0;
  for (double& c : chances) {
    c = std::exp(c - top);
    total += c;
  }
  // The top score contributes exp(0), so for finite scores the total is at least 1. Scores of 1000
  // and 999 give 1 and 0.368, hence chances of about 0.73 and 0.27.
  for (double& c : chances) {
    c /= total;
  }
  return chances;
}

std::vector<double> Chances(const Model& model, std::span<const Features> field) {
  const std::vector<double> scores = Scores(model, field);
  return ChancesFromScores(scores);
}

}  // namespace chancemodel

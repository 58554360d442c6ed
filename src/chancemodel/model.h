// Model: a conditional logit chance model as fitted on a form book's results:
// the features it reads, a weight for each on the standardised scale, the
// standardisation (mean and scale of each feature over the runners it was
// fitted on), the range of each over those runners, and what it was fitted
// on; and the chances it gives a field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "chancemodel/features.h"
#include "chancemodel/race_date.h"

namespace chancemodel {

// A model needs this many races with a winner to be fitted at all.
inline constexpr int32_t kMinimumRaces = 500;

struct Model {
  // The features read, in order, and for each its weight, mean and scale:
  // a runner scores the sum of weight * (value - mean) / scale.
  std::vector<Feature> features;
  std::vector<double> weights;
  std::vector<double> means;
  std::vector<double> scales;  // each above 0
  // The least and greatest value of each over the runners fitted on: a
  // runner's value is read within them, so that a value the fit never saw
  // (a step far beyond any it was fitted on) is not carried further along a
  // line than the races bore out. Empty for a model kept without them: its
  // values are read as they are.
  std::vector<double> lows;
  std::vector<double> highs;
  double penalty = 0.0;  // the L2 penalty it was fitted with
  RaceDate firstRace;    // the first and last race fitted on
  RaceDate lastRace;
  int32_t races = 0;  // races fitted on
  friend bool operator==(const Model&, const Model&) = default;
};

// Whether the model reads the market's chances (a model fitted "with the
// market"); its fields must then have their market feature set.
bool WithMarket(const Model& model);

// The weight of feature i per unit of the feature as the runner has it.
double RawWeight(const Model& model, std::size_t i);

// Each runner's score, w . x on the standardised features (each value
// within the model's range of it), in field order.
std::vector<double> Scores(const Model& model, std::span<const Features> field);

// Each runner's chance of winning, in field order: exp(score) over the sum
// for the field. An empty field gives none.
std::vector<double> Chances(const Model& model, std::span<const Features> field);

// The chances of the field from its scores.
std::vector<double> ChancesFromScores(std::span<const double> scores);

}  // namespace chancemodel

// StackedRaces: the races with a winner stacked once for every fit made on
// them: each runner a row of one matrix of the features read (a runner's
// values side by side), each race a block of rows in the order given, with
// each runner's share of its race's win. A fit on the first m races reads
// the first rows; nothing is copied or built again for it.
#pragma once

#include <Eigen/Dense>
#include <span>
#include <vector>

#include "chancemodel/features.h"
#include "chancemodel/race_date.h"
#include "chancemodel/race_sample.h"

namespace chancemodel {

using RunnerRows = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

struct StackedRaces {
  std::vector<Feature> features;  // the columns
  RunnerRows x;                   // one row per runner, the features as the runner has them
  // The first row of each race, in order, then the row count.
  std::vector<Eigen::Index> starts;
  // 1 / k for each of the k winners of a race, 0 for the others.
  Eigen::VectorXd outcome;
  std::vector<RaceDate> dates;  // of each race
  // The log likelihood of the first m races with every runner alike, at m.
  std::vector<double> nullLogLikelihood;

  Eigen::Index RaceCount() const { return static_cast<Eigen::Index>(dates.size()); }
};

// The informative races (IsInformative) of races, taken in the order of
// `order` (indices into races), the others left out.
StackedRaces StackRaces(std::span<const RaceSample> races, std::span<const std::size_t> order,
                        std::vector<Feature> features);

// The features a model reads: the method's, or all with the market.
std::vector<Feature> FeaturesRead(bool withMarket);

}  // namespace chancemodel

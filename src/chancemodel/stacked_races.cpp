/*
 * Lays races out as one matrix for repeated fits. StackRaces goes over the order twice, first to
 * size the storage and then to fill it, and both passes must skip the same races or the rows would
 * not match.
 */
#include "chancemodel/stacked_races.h"

#include <cmath>
#include <utility>

namespace chancemodel {

std::vector<Feature> FeaturesRead(bool withMarket) {
  std::vector<Feature> features;
  // The method's features hold the first enum values, so a shorter count leaves the others out.
  const std::size_t count = withMarket ? kFeatureCount : kMethodFeatureCount;
  for (std::size_t i = 0; i < count; ++i) {
    features.push_back(static_cast<Feature>(i));
  }
  return features;
}

StackedRaces StackRaces(std::span<const RaceSample> races, std::span<const std::size_t> order,
                        std::vector<Feature> features) {
  StackedRaces s;
  s.features = std::move(features);
  Eigen::Index rows = 0;
  std::size_t informative = 0;
  for (const std::size_t i : order) {
    if (IsInformative(races[i])) {
      rows += static_cast<Eigen::Index>(races[i].runners.size());
      ++informative;
    }
  }
  const auto columns = static_cast<Eigen::Index>(s.features.size());
  s.x.resize(rows, columns);
  // Zeroed because only winners are written below; x needs no such step, as every cell of it is
  // filled.
  s.outcome.setZero(rows);
  s.starts.reserve(informative + 1);
  s.dates.reserve(informative);
  s.nullLogLikelihood.reserve(informative + 1);
  s.nullLogLikelihood.push_back(0.0);
  Eigen::Index row = 0;
  for (const std::size_t i : order) {
    const RaceSample& race = races[i];
    if (!IsInformative(race)) {
      continue;
    }
    s.starts.push_back(row);
    s.dates.push_back(race.date);
    const double share = 1.0 / static_cast<double>(WinnerCount(race));
    for (std::size_t k = 0; k < race.runners.size(); ++k, ++row) {
      for (Eigen::Index c = 0; c < columns; ++c) {
        s.x(row, c) = race.runners[k][s.features[static_cast<std::size_t>(c)]];
      }
      if (k < race.won.size() && race.won[k]) {
        s.outcome(row) = share;
      }
    }
    // Entry m covers the first m races, hence the leading 0. Fields of 4 and 8 give 0, -1.39,
    // -3.47. A dead heat changes nothing, since its shares add up to 1.
    s.nullLogLikelihood.push_back(s.nullLogLikelihood.back() -
                                  std::log(static_cast<double>(race.runners.size())));
  }
  // The closing entry lets race r end at starts[r + 1], the last race included.
  s.starts.push_back(row);
  return s;
}

}  // namespace chancemodel

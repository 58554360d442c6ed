// Shrink: how far a walk forward's models should be trusted on races they
// were not fitted on. A model fitted on the races before a day reads those
// races a little too well: its scores spread the field wider than the races
// after it bear out (the weights carry their own noise, and an effect that
// drifts is read as it was on average, not as it is now). The walk forward
// keeps the scores each race was priced with, and before each new month
// finds the one factor on the scores that fits the last of those races best
// by maximum likelihood: below 1 the chances are drawn towards equal, never
// past them; the estimate is drawn towards 1 by its noise. A race is priced by
// its model's scores times that factor. With the market, only the form's
// part of the scores is shrunk: the market's log chance keeps the weight
// the fit gave it (its favourite-longshot bias is read from many races and
// holds; shrinking it would flatten the market back towards its bias).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "chancemodel/race_sample.h"

namespace chancemodel {

class OutOfSample {
 public:
  // A race priced before its result was known: its runners' scores (in
  // the race's order) and its result; and, for a model that reads the
  // market, the market's part of each score, which the factor leaves as it
  // is (the runner's chance goes with exp(factor * score + market part)).
  // A race that is not informative is left out.
  void Add(std::span<const double> scores, const RaceSample& race,
           std::span<const double> marketParts = {});
  std::size_t Races() const { return starts_.size(); }

  // The factor on the scores of the last `window` races kept that gives
  // them the highest likelihood, within 0 to 1, drawn towards 1 by two of
  // its standard errors (never past 1); with fewer than `minimum` races
  // kept, 1.
  double Factor(std::size_t window, std::size_t minimum) const;

 private:
  std::vector<double> scores_;
  std::vector<double> offsets_;      // the market's part of each, 0 without it
  std::vector<double> outcome_;      // 1 / k for each of a race's k winners
  std::vector<std::size_t> starts_;  // the first score of each race
};

}  // namespace chancemodel

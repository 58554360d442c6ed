// PairedDifference: the mean of the differences a[i] - b[i] of two scores of
// the same races, and its standard error, by which a model is held against
// another on races neither was fitted on.
#pragma once

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace chancemodel {

// The mean of a - b over the races (a and b of one size, at least one race),
// and the standard error of that mean (0 for a single race).
inline std::pair<double, double> PairedDifference(const std::vector<double>& a,
                                                  const std::vector<double>& b) {
  const auto n = static_cast<double>(a.size());
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    sum += a[i] - b[i];
  }
  const double mean = sum / n;
  double squares = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const double d = a[i] - b[i] - mean;
    squares += d * d;
  }
  const double variance = n > 1.0 ? squares / (n - 1.0) : 0.0;
  return {mean, std::sqrt(variance / n)};
}

}  // namespace chancemodel

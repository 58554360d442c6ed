// ConditionalLogit: the likelihood that the fit maximises, on the first
// races of a StackedRaces. A runner's chance is exp(w . z) over the sum for
// its race, z its features standardised by the mean and scale of each over
// the runners fitted on; a race adds (1 / k) log chance for each of its k
// winners, so that the winners of a dead heat share the race's weight. The
// fit minimises the negative of it plus penalty / 2 * |w|^2, in nats over
// all the races, with its gradient and Hessian. The races are read in fixed
// blocks shared among threads and the blocks' sums added in order, so that
// every figure is the same to the last bit for any number of threads.
#pragma once

#include <Eigen/Dense>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "chancemodel/stacked_races.h"

namespace chancemodel {

class ConditionalLogit {
 public:
  enum class Need : uint8_t { kValue, kGradient, kHessian };

  struct Evaluation {
    double value = 0.0;          // the penalised negative log likelihood
    double logLikelihood = 0.0;  // without the penalty
    Eigen::VectorXd gradient;    // with kGradient or kHessian
    Eigen::MatrixXd hessian;     // with kHessian
  };

  // The first `races` races of stacked (which must outlive this), read on
  // `threads` threads (0: one a core).
  ConditionalLogit(const StackedRaces& stacked, Eigen::Index races, double penalty, int threads);

  Eigen::Index RaceCount() const { return races_; }
  Eigen::Index FeatureCount() const { return static_cast<Eigen::Index>(means_.size()); }
  // Each feature's mean and scale over the runners fitted on; a feature that
  // never varies keeps the scale 1 (and adds nothing: its weight stays 0).
  const std::vector<double>& Means() const { return means_; }
  const std::vector<double>& Scales() const { return scales_; }
  bool Varies(Eigen::Index feature) const { return multipliers_(feature) != 0.0; }

  Evaluation Evaluate(const Eigen::VectorXd& w, Need need) const;

 private:
  struct Block;
  // The races are read in blocks of a fixed number of races.
  std::size_t BlockCount() const;
  std::pair<Eigen::Index, Eigen::Index> BlockRaces(std::size_t block) const;  // first, end
  std::pair<Eigen::Index, Eigen::Index> BlockRows(std::size_t block) const;   // first, end
  Block EvaluateBlock(Eigen::Index first, Eigen::Index end, const Eigen::VectorXd& rawW,
                      Need need) const;

  const StackedRaces& stacked_;
  Eigen::Index races_;
  double penalty_;
  int threads_;
  std::vector<double> means_;
  std::vector<double> scales_;
  // 1 / scale for a feature that varies, 0 for one that does not: z = m * x
  // up to a shift that cancels out of every race's chances.
  Eigen::VectorXd multipliers_;
};

}  // namespace chancemodel

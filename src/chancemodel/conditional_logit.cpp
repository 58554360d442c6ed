/*
 * Evaluates the penalised likelihood, and on demand its gradient and Hessian, straight from the
 * raw feature matrix, without a standardised copy. The constructor measures every column once and
 * keeps one multiplier for each; Evaluate turns the caller's standardised weights into raw ones
 * with these, hands each block of races to EvaluateBlock on some thread, then adds the parts and
 * scales the derivatives back. Threads share only read-only input and write to separate slots, so
 * no lock is needed. The block size is fixed because the grouping of the sums decides how they
 * round.
 */
#include "chancemodel/conditional_logit.h"

#include <algorithm>
#include <cmath>

#include "concurrency/parallel_blocks.h"

namespace chancemodel {

namespace {

// Races to a block: enough to keep a thread busy for a while, few enough
// that the threads share a season evenly.
constexpr Eigen::Index kBlockRaces = 256;

}  // namespace

// One block's share of the sums, without penalty or scaling. The gradient and the Hessian stay
// empty unless the Need asked for them, so Evaluate must test need before adding them.
struct ConditionalLogit::Block {
  double logLikelihood = 0.0;
  Eigen::VectorXd gradient;  // of the log likelihood, per unit of the raw features
  Eigen::MatrixXd hessian;   // of the negative log likelihood, the same
};

// Takes two passes, since the variance needs the finished mean. stacked.starts must hold an entry
// at index races, the end of the last race used.
ConditionalLogit::ConditionalLogit(const StackedRaces& stacked, Eigen::Index races, double penalty,
                                   int threads)
    : stacked_(stacked), races_(races), penalty_(penalty), threads_(threads) {
  const Eigen::Index rows = stacked.starts[static_cast<std::size_t>(races)];
  const Eigen::Index columns = stacked.x.cols();
  const std::size_t blocks = BlockCount();
  // Each column's mean, then its variance about it, each a sum of the
  // blocks' sums in block order.
  std::vector<Eigen::RowVectorXd> sums(blocks);
  // Sums the columns, or with squares their squared distances from centre. Each block writes only
  // sums[b], and the second pass overwrites the first one's sums.
  const auto sumOver = [&](const Eigen::RowVectorXd& centre, bool squares) {
    concurrency::ForEachBlock(blocks, threads_, [&](std::size_t b) {
      const auto [first, end] = BlockRows(b);
      Eigen::RowVectorXd sum = Eigen::RowVectorXd::Zero(columns);
      for (Eigen::Index i = first; i < end; ++i) {
        if (squares) {
          sum.array() += (stacked.x.row(i) - centre).array().square();
        } else {
          sum += stacked.x.row(i);
        }
      }
      sums[b] = std::move(sum);
    });
    Eigen::RowVectorXd total = Eigen::RowVectorXd::Zero(columns);
    for (const Eigen::RowVectorXd& sum : sums) {
      total += sum;
    }
    return total;
  };
  // With no rows the divisor 1 gives means and variances of 0 instead of NaN, and no feature
  // counts as varying.
  const double count = std::max(1.0, static_cast<double>(rows));
  const Eigen::RowVectorXd mean = sumOver(Eigen::RowVectorXd::Zero(columns), false) / count;
  const Eigen::RowVectorXd variance = sumOver(mean, true) / count;
  multipliers_.setZero(columns);
  for (Eigen::Index c = 0; c < columns; ++c) {
    // The threshold is not 0 because rounding can leave a constant column a tiny variance, and
    // dividing by its root would blow up noise. A column of 2 and 6 has mean 4, variance 4, scale
    // 2 and multiplier 0.5.
    const bool varies = variance(c) > 1e-12;
    const double scale = varies ? std::sqrt(variance(c)) : 1.0;
    means_.push_back(mean(c));
    scales_.push_back(scale);
    multipliers_(c) = varies ? 1.0 / scale : 0.0;
  }
}

// Rounds up: 257 races make 2 blocks, 0 races none.
std::size_t ConditionalLogit::BlockCount() const {
  return static_cast<std::size_t>((races_ + kBlockRaces - 1) / kBlockRaces);
}

// The last block may be short: of 600 races, block 2 covers 512 to 600.
std::pair<Eigen::Index, Eigen::Index> ConditionalLogit::BlockRaces(std::size_t block) const {
  const auto first = static_cast<Eigen::Index>(block) * kBlockRaces;
  return {first, std::min(races_, first + kBlockRaces)};
}

std::pair<Eigen::Index, Eigen::Index> ConditionalLogit::BlockRows(std::size_t block) const {
  const auto [first, end] = BlockRaces(block);
  return {stacked_.starts[static_cast<std::size_t>(first)],
          stacked_.starts[static_cast<std::size_t>(end)]};
}

ConditionalLogit::Block ConditionalLogit::EvaluateBlock(Eigen::Index first, Eigen::Index end,
                                                        const Eigen::VectorXd& rawW,
                                                        Need need) const {
  const std::vector<Eigen::Index>& starts = stacked_.starts;
  const Eigen::Index row0 = starts[static_cast<std::size_t>(first)];
  const Eigen::Index rows = starts[static_cast<std::size_t>(end)] - row0;
  const Eigen::Index columns = stacked_.x.cols();
  const auto x = stacked_.x.middleRows(row0, rows);
  const auto outcome = stacked_.outcome.segment(row0, rows);
  Block block;
  // Holds the scores at first; the loop below overwrites them race by race with the chances.
  Eigen::VectorXd p = x * rawW;
  for (Eigen::Index r = first; r < end; ++r) {
    const Eigen::Index start = starts[static_cast<std::size_t>(r)] - row0;
    const Eigen::Index n = starts[static_cast<std::size_t>(r) + 1] - row0 - start;
    auto race = p.segment(start, n);
    // Taking the top score off makes the largest exponential 1, so nothing overflows and total is
    // at least 1. Scores of 1000 and 999 become 1 and 0.368, hence chances of 0.731 and 0.269. The
    // likelihood must be read from race before the exponentials replace the scores. A race needs
    // at least one runner.
    const double top = race.maxCoeff();
    // Each race's outcome weights add up to 1.
    block.logLikelihood += outcome.segment(start, n).dot(race) - top;
    race = (race.array() - top).exp();
    const double total = race.sum();
    block.logLikelihood -= std::log(total);
    race /= total;
  }
  if (need == Need::kValue) {
    return block;
  }
  // d(log likelihood)/dx-weights is X^T (outcome - chance).
  block.gradient = x.transpose() * (outcome - p);
  if (need == Need::kGradient) {
    return block;
  }
  // The sum over races of X_r^T (diag(p_r) - p_r p_r^T) X_r, from each
  // runner's features less the race's chance-weighted mean, so that large
  // feature values lose nothing to cancellation.
  RunnerRows centred(rows, columns);
  for (Eigen::Index r = first; r < end; ++r) {
    const Eigen::Index start = starts[static_cast<std::size_t>(r)] - row0;
    const Eigen::Index n = starts[static_cast<std::size_t>(r) + 1] - row0 - start;
    const Eigen::RowVectorXd mean = p.segment(start, n).transpose() * x.middleRows(start, n);
    for (Eigen::Index i = start; i < start + n; ++i) {
      // The square root puts p(i) into the product of the row with itself exactly once.
      centred.row(i) = std::sqrt(p(i)) * (x.row(i) - mean);
    }
  }
  block.hessian.setZero(columns, columns);
  // Fills the lower triangle only, about half the work; the next line mirrors it so that callers
  // get a full matrix.
  block.hessian.selfadjointView<Eigen::Lower>().rankUpdate(centred.transpose());
  block.hessian.triangularView<Eigen::StrictlyUpper>() = block.hessian.transpose();
  return block;
}

// By the chain rule each raw derivative is multiplied by its feature's multiplier, once for the
// gradient and on both sides for the Hessian.
ConditionalLogit::Evaluation ConditionalLogit::Evaluate(const Eigen::VectorXd& w, Need need) const {
  const Eigen::VectorXd rawW = multipliers_.cwiseProduct(w);
  const std::size_t blocks = BlockCount();
  std::vector<Block> parts(blocks);
  concurrency::ForEachBlock(blocks, threads_, [&](std::size_t b) {
    const auto [first, end] = BlockRaces(b);
    parts[b] = EvaluateBlock(first, end, rawW, need);
  });
  const Eigen::Index columns = FeatureCount();
  double logLikelihood = 0.0;
  Eigen::VectorXd gradient = Eigen::VectorXd::Zero(columns);
  Eigen::MatrixXd hessian = Eigen::MatrixXd::Zero(columns, columns);
  for (const Block& part : parts) {
    logLikelihood += part.logLikelihood;
    if (need != Need::kValue) {
      gradient += part.gradient;
    }
    if (need == Need::kHessian) {
      hessian += part.hessian;
    }
  }
  Evaluation out;
  out.logLikelihood = logLikelihood;
  out.value = 0.5 * penalty_ * w.squaredNorm() - logLikelihood;
  if (need != Need::kValue) {
    // The parts hold the gradient of the log likelihood, hence the minus; their Hessians are
    // already of its negative and are added as they are.
    out.gradient = penalty_ * w - multipliers_.cwiseProduct(gradient);
  }
  if (need == Need::kHessian) {
    out.hessian = multipliers_.asDiagonal() * hessian * multipliers_.asDiagonal();
    // A feature that never varies has only zeros in its row and column, so a positive penalty here
    // is what keeps the matrix invertible.
    out.hessian.diagonal().array() += penalty_;
  }
  return out;
}

}  // namespace chancemodel

/*
 * Evaluates a softmax over each race's runners, with the value, gradient and Hessian a fit needs.
 * Chances serves both the gradient and the Hessian, while LogLikelihood works from the raw scores
 * so that it never takes the log of a chance rounded to 0. Rows starts_[r] up to starts_[r + 1]
 * are race r throughout, so no race may be empty.
 */
#include "calibration/conditional_logit.h"

#include <cmath>
#include <utility>

namespace calibration {

ConditionalLogit::ConditionalLogit(Eigen::MatrixXd x, std::vector<Eigen::Index> raceStarts,
                                   Eigen::VectorXd outcome, double penalty)
    : x_(std::move(x)),
      starts_(std::move(raceStarts)),
      outcome_(std::move(outcome)),
      penalty_(penalty) {}

Eigen::VectorXd ConditionalLogit::Chances(const Eigen::VectorXd& w) const {
  Eigen::VectorXd p = x_ * w;
  for (Eigen::Index r = 0; r < RaceCount(); ++r) {
    auto race = p.segment(starts_[r], starts_[r + 1] - starts_[r]);
    // Taking off the top score leaves the ratios alone but stops exp from overflowing: scores 1000
    // and 999 become 1 and 0.368, then chances 0.731 and 0.269.
    race = (race.array() - race.maxCoeff()).exp();
    race /= race.sum();
  }
  return p;
}

double ConditionalLogit::LogLikelihood(const Eigen::VectorXd& w) const {
  const Eigen::VectorXd scores = x_ * w;
  double sum = 0.0;
  for (Eigen::Index r = 0; r < RaceCount(); ++r) {
    const auto race = scores.segment(starts_[r], starts_[r + 1] - starts_[r]);
    const auto won = outcome_.segment(starts_[r], starts_[r + 1] - starts_[r]);
    const double top = race.maxCoeff();
    // The log of the summed exponentials, shifted the same way: for 1000 and 999 it is 1000 +
    // log(1.368), about 1000.31.
    const double logTotal = top + std::log((race.array() - top).exp().sum());
    // In a dead heat of two, the dot product is the mean of the winners' scores.
    sum += won.dot(race) - won.sum() * logTotal;
  }
  return sum;
}

double ConditionalLogit::operator()(const Eigen::VectorXd& w, Eigen::VectorXd& gradient) const {
  const double races = static_cast<double>(RaceCount());
  const Eigen::VectorXd p = Chances(w);
  // Each race's outcome weights add up to 1, so d(log likelihood)/dw is
  // X^T (outcome - chance).
  gradient = (penalty_ * w - x_.transpose() * (outcome_ - p)) / races;
  // Value and gradient must keep the same sign and divisor, or the line search would be misled.
  return (0.5 * penalty_ * w.squaredNorm() - LogLikelihood(w)) / races;
}

Eigen::MatrixXd ConditionalLogit::Hessian(const Eigen::VectorXd& w) const {
  const Eigen::VectorXd p = Chances(w);
  // The sum over races of X_r^T (diag(p_r) - p_r p_r^T) X_r.
  Eigen::MatrixXd h = x_.transpose() * (p.asDiagonal() * x_);
  for (Eigen::Index r = 0; r < RaceCount(); ++r) {
    const Eigen::Index n = starts_[r + 1] - starts_[r];
    // The race's average feature row, weighted by chance; its outer product is the part that ties
    // the race's runners together.
    const Eigen::VectorXd mean =
        x_.middleRows(starts_[r], n).transpose() * p.segment(starts_[r], n);
    h.noalias() -= mean * mean.transpose();
  }
  // A positive penalty also keeps the matrix invertible when a feature's column is all 0.
  h.diagonal().array() += penalty_;
  return h;
}

}  // namespace calibration

/*
 * Runs one small fixed set of races through the conditional logit in two ways. Equal scores have a
 * log likelihood that is known by hand, and central differences must agree with the gradient and
 * the Hessian it computes. Both tests share a helper and differ in the penalty: 0 leaves the bare
 * likelihood, 0.7 brings the penalty's own derivatives in.
 */
#include "calibration/conditional_logit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using calibration::ConditionalLogit;

// Three races of 3, 2 and 4 runners with two features; the second race a
// dead heat.
ConditionalLogit SmallBook(double penalty) {
  Eigen::MatrixXd x(9, 2);
  x << 0.5, -1.0, 1.5, 0.2, -0.3, 0.7,  // race 1
      0.1, 0.4, -0.8, 1.1,              // race 2
      2.0, -0.5, 0.0, 0.0, -1.2, 0.9, 0.6, -0.1;
  Eigen::VectorXd outcome(9);
  outcome << 0, 1, 0, 0.5, 0.5, 0, 0, 1, 0;
  // Race r owns the rows from offset r up to offset r + 1, so the last offset is the row count.
  // Outcomes add up to 1 within each race, a dead heat giving 0.5 to each winner.
  return ConditionalLogit(x, {0, 3, 5, 9}, outcome, penalty);
}

TEST(ConditionalLogit, EqualScoresGiveEachRaceTheLogOfOneOverItsField) {
  const ConditionalLogit logit = SmallBook(0.0);
  EXPECT_NEAR(logit.LogLikelihood(Eigen::VectorXd::Zero(2)),
              std::log(1.0 / 3) + std::log(1.0 / 2) + std::log(1.0 / 4), 1e-12);
}

TEST(ConditionalLogit, GradientAndHessianAreTheDerivativesOfTheObjective) {
  const ConditionalLogit logit = SmallBook(0.7);
  Eigen::VectorXd w(2);
  w << 0.3, -0.6;
  Eigen::VectorXd gradient(2);
  const double value = logit(w, gradient);
  const Eigen::MatrixXd hessian = logit.Hessian(w);
  const double h = 1e-6;
  for (Eigen::Index i = 0; i < 2; ++i) {
    Eigen::VectorXd up = w;
    Eigen::VectorXd down = w;
    up(i) += h;
    down(i) -= h;
    Eigen::VectorXd gradientUp(2);
    Eigen::VectorXd gradientDown(2);
    const double numeric = (logit(up, gradientUp) - logit(down, gradientDown)) / (2 * h);
    EXPECT_NEAR(gradient(i), numeric, 1e-7) << i;
    // The objective is divided by the race count; the Hessian is not.
    const Eigen::VectorXd column = (gradientUp - gradientDown) / (2 * h) * 3.0;
    for (Eigen::Index j = 0; j < 2; ++j) {
      EXPECT_NEAR(hessian(j, i), column(j), 1e-5) << j << "," << i;
    }
  }
  // The objective is minimised, hence the minus sign on the likelihood. Here the squared norm is
  // 0.45, so the penalty adds 0.1575 before the division by three races.
  EXPECT_NEAR(value, (0.5 * 0.7 * w.squaredNorm() - logit.LogLikelihood(w)) / 3.0, 1e-12);
}

}  // namespace

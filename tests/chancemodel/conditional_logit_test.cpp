/*
 * Checks a conditional logit's log likelihood, its standardised features and its derivatives on
 * one small book written out by hand. Each test builds that book afresh, constructs the logit over
 * its first races with a penalty, and evaluates it at chosen weights. The expected figures come
 * from a closed form, a plain loop or central differences, so no test depends on a fit having
 * converged.
 */
#include "chancemodel/conditional_logit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using chancemodel::ConditionalLogit;
using chancemodel::Feature;
using Need = ConditionalLogit::Need;

// Three races of 3, 2 and 4 runners with two features; the second race a
// dead heat.
chancemodel::StackedRaces SmallBook() {
  chancemodel::StackedRaces s;
  s.features = {Feature::kBase, Feature::kWeightPoints};
  s.x.resize(9, 2);
  s.x << 20.5, -1.0, 21.5, 0.2, 19.7, 0.7,  // race 1
      20.1, 0.4, 19.2, 1.1,                 // race 2
      22.0, -0.5, 20.0, 0.0, 18.8, 0.9, 20.6, -0.1;
  // Race r holds rows starts[r] up to but not including starts[r + 1], so the second race is rows
  // 3 and 4. The last entry must equal the number of rows, 9.
  s.starts = {0, 3, 5, 9};
  s.outcome.resize(9);
  // Each race's outcomes sum to 1, which is why the dead heat gives its two runners a half each.
  s.outcome << 0, 1, 0, 0.5, 0.5, 0, 0, 1, 0;
  s.dates.resize(3);
  // Running totals, one entry more than there are races: equal chances over fields of 3, 2 and 4
  // multiply to 1/3, 1/6 and 1/24.
  s.nullLogLikelihood = {0.0, -std::log(3.0), -std::log(6.0), -std::log(24.0)};
  return s;
}

TEST(ConditionalLogit, EqualScoresGiveEachRaceTheLogOfOneOverItsField) {
  const chancemodel::StackedRaces book = SmallBook();
  const ConditionalLogit logit(book, 3, 0.0, 1);
  EXPECT_NEAR(logit.Evaluate(Eigen::VectorXd::Zero(2), Need::kValue).logLikelihood,
              std::log(1.0 / 3) + std::log(1.0 / 2) + std::log(1.0 / 4), 1e-12);
  // The first race alone.
  const ConditionalLogit first(book, 1, 0.0, 1);
  EXPECT_NEAR(first.Evaluate(Eigen::VectorXd::Zero(2), Need::kValue).logLikelihood,
              std::log(1.0 / 3), 1e-12);
}

// The weights are on the standardised features: each feature less its mean
// over the runners, over its spread.
TEST(ConditionalLogit, TheWeightsReadTheStandardisedFeatures) {
  const chancemodel::StackedRaces book = SmallBook();
  const ConditionalLogit logit(book, 3, 0.0, 1);
  Eigen::VectorXd w(2);
  w << 0.8, -0.4;
  double expected = 0.0;
  for (std::size_t r = 0; r < 3; ++r) {
    double total = 0.0;
    double won = 0.0;
    for (Eigen::Index i = book.starts[r]; i < book.starts[r + 1]; ++i) {
      double score = 0.0;
      for (Eigen::Index c = 0; c < 2; ++c) {
        const auto k = static_cast<std::size_t>(c);
        score += w(c) * (book.x(i, c) - logit.Means()[k]) / logit.Scales()[k];
      }
      total += std::exp(score);
      won += book.outcome(i) * score;
    }
    // A race adds its outcome-weighted score less the log of the summed exponentials; in the dead
    // heat each runner's score counts by half.
    expected += won - std::log(total);
  }
  EXPECT_NEAR(logit.Evaluate(w, Need::kValue).logLikelihood, expected, 1e-12);
  // The mean pools all nine runners, 182.4 / 9, rather than averaging the three races' own means.
  EXPECT_NEAR(logit.Means()[0], 20.2667, 1e-4);
}

TEST(ConditionalLogit, GradientAndHessianAreTheDerivativesOfTheObjective) {
  const chancemodel::StackedRaces book = SmallBook();
  const ConditionalLogit logit(book, 3, 0.7, 1);
  Eigen::VectorXd w(2);
  w << 0.3, -0.6;
  const ConditionalLogit::Evaluation at = logit.Evaluate(w, Need::kHessian);
  // The value is to be minimised: half the penalty times the squared weights, here 0.5 x 0.7 x
  // 0.45 = 0.1575, less the log likelihood.
  EXPECT_NEAR(at.value, 0.5 * 0.7 * w.squaredNorm() - at.logLikelihood, 1e-12);
  const double h = 1e-6;
  for (Eigen::Index i = 0; i < 2; ++i) {
    Eigen::VectorXd up = w;
    Eigen::VectorXd down = w;
    up(i) += h;
    down(i) -= h;
    const ConditionalLogit::Evaluation above = logit.Evaluate(up, Need::kGradient);
    const ConditionalLogit::Evaluation below = logit.Evaluate(down, Need::kGradient);
    EXPECT_NEAR(at.gradient(i), (above.value - below.value) / (2 * h), 1e-7) << i;
    // Differencing the gradient once avoids dividing by h squared, as a second difference of the
    // value would, which would drown the result in rounding.
    const Eigen::VectorXd column = (above.gradient - below.gradient) / (2 * h);
    for (Eigen::Index j = 0; j < 2; ++j) {
      EXPECT_NEAR(at.hessian(j, i), column(j), 1e-5) << j << "," << i;
    }
  }
}

}  // namespace

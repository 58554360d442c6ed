// ConditionalLogit: the likelihood that the fit maximises. The runners of
// every race are stacked as the rows of one matrix of standardised features,
// each race a block of rows; a runner's chance is exp(w . x) over the sum for
// its race, and a race adds (1 / k) log chance for each of its k winners, so
// that the winners of a dead heat share the race's weight. The fit minimises
// the negative of it plus penalty / 2 * |w|^2, divided by the number of races
// so that the optimiser's tolerances do not depend on how many there are.
#pragma once

#include <Eigen/Dense>
#include <vector>

namespace calibration {

class ConditionalLogit {
 public:
  // x: one row per runner; raceStarts: the first row of each race, in
  // order, then the row count; outcome: 1 / k for each of the k winners of
  // a race, 0 for the others.
  ConditionalLogit(Eigen::MatrixXd x, std::vector<Eigen::Index> raceStarts, Eigen::VectorXd outcome,
                   double penalty);

  Eigen::Index RaceCount() const { return static_cast<Eigen::Index>(starts_.size()) - 1; }
  Eigen::Index FeatureCount() const { return x_.cols(); }

  // The objective at w, with its gradient written to gradient (the form
  // LBFGS++ calls).
  double operator()(const Eigen::VectorXd& w, Eigen::VectorXd& gradient) const;
  // The log likelihood at w, without the penalty.
  double LogLikelihood(const Eigen::VectorXd& w) const;
  // The Hessian at w of the penalised negative log likelihood (not divided
  // by the race count): its inverse estimates the weights' covariance.
  Eigen::MatrixXd Hessian(const Eigen::VectorXd& w) const;

 private:
  // Each runner's chance at w.
  Eigen::VectorXd Chances(const Eigen::VectorXd& w) const;

  Eigen::MatrixXd x_;
  std::vector<Eigen::Index> starts_;
  Eigen::VectorXd outcome_;
  double penalty_;
};

}  // namespace calibration

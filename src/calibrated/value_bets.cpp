/*
 * Records one-unit bets on runners whose model chance makes the starting price worth more than the
 * stake, and estimates how far the return could vary by chance. Add keeps one total of bets and
 * profit per race, and RoiInterval resamples those totals.
 */
#include "calibrated/value_bets.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace calibrated {

void ValueBets::Add(const performance::ScoredRace& race, std::span<const double> chances) {
  int32_t bets = 0;
  double profit = 0.0;
  for (std::size_t i = 0; i < race.runners.size() && i < chances.size(); ++i) {
    const performance::ScoredRunner& runner = race.runners[i];
    // At 4.0, a chance of 0.30 gives 1.2 and is bet; 0.25 gives exactly 1.0 and is not. The
    // negated tests also skip NaN.
    if (runner.nonRunner || !(runner.spDecimal > 1.0) || !(chances[i] * runner.spDecimal > 1.0)) {
      continue;
    }
    profit += total_.Add(race, {performance::Pick{.runner = i, .stake = 1.0}});
    ++bets;
  }
  // Storing only races with a bet means that no resample can have zero bets to divide by.
  if (bets > 0) {
    raceBets_.push_back(bets);
    raceProfit_.push_back(profit);
  }
}

ValueBets::Interval ValueBets::RoiInterval() const {
  const std::size_t races = raceBets_.size();
  if (races == 0) {
    return {};
  }
  // The engine's raw draws, reduced by modulo, are the same on every
  // platform (a standard distribution's are not); the bias is below 1e-15.
  std::mt19937_64 random(kBootstrapSeed);
  std::vector<double> rois;
  rois.reserve(kBootstrapResamples);
  for (int32_t b = 0; b < kBootstrapResamples; ++b) {
    int64_t bets = 0;
    double profit = 0.0;
    // Draws as many races as there are, with repeats, and takes each one whole so that bets on the
    // same race stay together.
    for (std::size_t k = 0; k < races; ++k) {
      const auto r = static_cast<std::size_t>(random() % races);
      bets += raceBets_[r];
      profit += raceProfit_[r];
    }
    rois.push_back(100.0 * profit / static_cast<double>(bets));
  }
  std::sort(rois.begin(), rois.end());
  const auto at = [&](double q) {
    // With 1000 sorted values, 0.025 picks index 25 and 0.975 picks index 975.
    const auto i = static_cast<std::size_t>(std::floor(q * static_cast<double>(rois.size())));
    return rois[std::min(i, rois.size() - 1)];
  };
  return {.low = at(0.025), .high = at(0.975)};
}

}  // namespace calibrated

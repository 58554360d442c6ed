/*
 * Folds one race's bet at a time into running totals, from which the rates and intervals are
 * worked out on request without keeping the bets. Races must be added in date order, since the
 * losing run, the peak and the drawdown depend on the sequence.
 */
#include "performance/bet_run.h"

#include <algorithm>
#include <cmath>

namespace performance {

void BetRun::Add(const ScoredRace& race, const std::vector<Pick>& picks) {
  if (picks.empty()) {
    return;
  }
  const int16_t places = PlacesPaid(race);
  double returned = 0.0;
  double won = 0.0;
  double expect = 0.0;
  double inPlace = 0.0;
  for (const Pick& pick : picks) {
    const ScoredRunner& runner = race.runners[pick.runner];
    const double share = WinShare(race, pick.runner);
    won += pick.stake * share;
    returned += pick.stake * share * runner.spDecimal;
    expect += pick.stake / runner.spDecimal;
    if (runner.placing >= 1 && runner.placing <= places) {
      inPlace += pick.stake;
    }
  }
  ++bets;
  if (places > 0) {
    ++placeBets;
    placed += inPlace;
  }
  // The picks' stakes are taken to add up to one point, so a return of exactly 1.0 breaks even and
  // ends a losing run.
  const double result = returned - 1.0;
  losingRun = result < 0.0 ? losingRun + 1 : 0;
  longestLosingRun = std::max(longestLosingRun, losingRun);
  profit += result;
  // The peak is raised first, so a new high has a drawdown of 0. Running profits of 3, 1 and 4
  // leave a largest drawdown of 2.
  peak = std::max(peak, profit);
  largestDrawdown = std::max(largestDrawdown, peak - profit);
  winners += won;
  expected += expect;
  sumR2 += result * result;
  sumA2 += won * won;
  sumE2 += expect * expect;
  sumAE += won * expect;
}

std::optional<double> BetRun::PlacedRate() const {
  if (placeBets == 0) {
    return std::nullopt;
  }
  return 100.0 * placed / placeBets;
}

std::optional<Interval> BetRun::RoiInterval() const {
  if (bets < 2) {
    return std::nullopt;
  }
  const double n = bets;
  const double mean = profit / n;
  const double variance = std::max(0.0, (sumR2 - n * mean * mean) / (n - 1.0));
  const double half = kInterval95 * std::sqrt(variance / n);
  return Interval{100.0 * (mean - half), 100.0 * (mean + half)};
}

std::optional<Interval> BetRun::AeInterval() const {
  if (bets < 2 || expected <= 0.0) {
    return std::nullopt;
  }
  const double ratio = winners / expected;
  // The sum of (a - R e)^2 multiplied out, so that three running sums are enough; max guards sqrt
  // against a rounding error below 0.
  const double spread = std::max(0.0, sumA2 - 2.0 * ratio * sumAE + ratio * ratio * sumE2);
  const double half = kInterval95 * std::sqrt(spread) / expected;
  return Interval{ratio - half, ratio + half};
}

}  // namespace performance

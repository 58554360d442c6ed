// BetRun: a selection's bets taken one after another in date order, and
// what a punter who followed them lived through: the bets that placed, the
// longest run of losing bets, the largest drawdown, and the sums that give
// a confidence interval on the ROI and on A/E.
//
//   placed     sum of stake on a horse that finished within the places an
//              each-way bet is paid on (PlacesPaid), over the bets in races
//              with places (a race of under 5 runners pays none)
//   losing run bets in a row that returned less than their point
//   drawdown   the most the running profit fell below its highest point
//              before (0 at the start), in points at one point a bet
//   intervals  95 %, by the normal approximation: the ROI's from the spread
//              of the bets' returns (the sample standard deviation), A/E's
//              by the delta method, sqrt(sum (a - R e)^2) / sum e, with a
//              and e a bet's winners and expected winners and R the A/E
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "performance/scored_race.h"
#include "performance/selection.h"

namespace performance {

// The multiple of the standard error either side of a 95 % interval.
inline constexpr double kInterval95 = 1.959964;

struct Interval {
  double low = 0.0;
  double high = 0.0;
};

struct BetRun {
  int32_t bets = 0;
  int32_t placeBets = 0;  // the bets in races with places
  double placed = 0.0;
  int32_t losingRun = 0;         // the current run
  int32_t longestLosingRun = 0;  // the longest yet
  double profit = 0.0;
  double peak = 0.0;
  double largestDrawdown = 0.0;
  // Sums over the bets of the return r (profit), the winners a and the
  // expected winners e.
  double winners = 0.0, expected = 0.0;
  double sumR2 = 0.0, sumA2 = 0.0, sumE2 = 0.0, sumAE = 0.0;

  // Adds the race's bet (none with no picks).
  void Add(const ScoredRace& race, const std::vector<Pick>& picks);
  // The placed strike rate in percent; none with no bet in a race with places.
  std::optional<double> PlacedRate() const;
  // ROI in percent and A/E, 95 % intervals; none with fewer than two bets
  // (or, for A/E, no expected winners).
  std::optional<Interval> RoiInterval() const;
  std::optional<Interval> AeInterval() const;
};

}  // namespace performance

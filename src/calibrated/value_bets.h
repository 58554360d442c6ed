// ValueBets: the selection "chance × SP above 1": every runner whose chance
// (from the model with the market) times its decimal starting price exceeds
// 1, a one-point bet each at that price, tallied as the record's selections
// are (winners, profit, strike rate, ROI, A/E), with a 95 % interval on the
// ROI from a bootstrap over the races with a bet (each race's bets drawn
// together, a fixed seed, so the interval is the same on every run). The
// starting price is known only at the off: these are the bets of a punter
// backing these chances at SP, not bets that could be struck in the morning.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "performance/scored_race.h"
#include "performance/selection.h"

namespace calibrated {

inline constexpr std::string_view kValueSelectionName = "chance × SP above 1";
inline constexpr int32_t kBootstrapResamples = 2000;
inline constexpr uint64_t kBootstrapSeed = 24;

class ValueBets {
 public:
  // The race's bets: chances one per runner of race, in its order.
  void Add(const performance::ScoredRace& race, std::span<const double> chances);

  const performance::Tally& Total() const { return total_; }
  // The ROI's 95 % interval (percentages), from kBootstrapResamples
  // resamples of the races with a bet; both 0 with no bet.
  struct Interval {
    double low = 0.0;
    double high = 0.0;
  };
  Interval RoiInterval() const;

 private:
  performance::Tally total_;
  // Of each race with a bet: its bets and their profit.
  std::vector<int32_t> raceBets_;
  std::vector<double> raceProfit_;
};

}  // namespace calibrated

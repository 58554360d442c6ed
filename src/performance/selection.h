// The selections the record follows (the top-rated, the favourite, the
// top-rated at a value price, the top-rated ten clear and a runner picked at
// random), each a one-point bet per race at the starting price, and the tally
// of their bets: winners, level-stakes profit, strike rate, ROI and A/E.
//
// A selection's bet in a race is one point spread over the horses it picks:
// one horse for the top-rated selections; every joint favourite, a point
// split evenly among them; every runner, 1/N of a point each, for the random
// runner (its expected result). So each race with a bet is one bet of one
// point, and each horse counts by the part of the point on it:
//   winners   sum of stake * share of first place (a dead heat of k: 1/k)
//   profit    sum of stake * share * decimal SP, less the point staked
//             (a dead heat of k: the stake on the horse is divided by k, as
//             bookmakers settle)
//   expected  sum of stake / decimal SP, the winners the prices expected
//   A/E       winners / expected
// A non-runner is never picked; a race whose top-rated is a non-runner has
// no bet for the top-rated selections.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "performance/scored_race.h"

namespace performance {

enum class Selection { kTopRated, kFavourite, kValue, kTenClear, kRandomRunner };
inline constexpr std::array<Selection, 5> kSelections = {
    Selection::kTopRated, Selection::kFavourite, Selection::kValue, Selection::kTenClear,
    Selection::kRandomRunner};
// "top-rated", "favourite", "top-rated at a value price", "top-rated 10 clear",
// "random runner".
std::string_view SelectionName(Selection selection);

// The least margin of the top-rated over the second for "10 clear".
inline constexpr int16_t kClearMargin = 10;

// One horse of a bet and the part of the point on it.
struct Pick {
  std::size_t runner = 0;
  double stake = 0.0;
};
// The horses the selection backs in the race; none when it has no bet there.
std::vector<Pick> PicksOf(Selection selection, const ScoredRace& race);

struct Tally {
  int32_t bets = 0;  // one point each
  double winners = 0.0;
  double profit = 0.0;
  double expected = 0.0;

  // Adds the race's bet; the result of the bet (its profit), 0 for none.
  double Add(const ScoredRace& race, const std::vector<Pick>& picks);
  // Percentages of the bets and of the stakes, and actual over expected;
  // 0 with no bets.
  double StrikeRate() const;
  double Roi() const;
  double ActualOverExpected() const;
};

}  // namespace performance

// The method's forecast prices checked against what won: for each price of
// the forecast's ladder, the runners given that price, the chance the price
// implies, the share of them that won and whether that share lies more than
// two standard errors from the chance. (The record prints it as its
// calibration table; the chance model and its calibrated prices are another
// matter, in chancemodel/ and calibrated/.)
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "performance/scored_race.h"
#include "race/price_ladder.h"

namespace performance {

struct PriceCheck {
  race::Price price;
  int32_t runners = 0;
  double won = 0.0;  // winners, a dead heat of k counting 1/k each

  // den / (num + den).
  double Chance() const { return price.Chance(); }
  // won / runners; 0 for no runners.
  double ShareWon() const;
  // sqrt(chance * (1 - chance) / runners); 0 for no runners.
  double StandardError() const;
  // |share won - chance| > 2 standard errors; never for no runners.
  bool Flagged() const;
};

// One check per price of ladder, in its order, with no runners yet.
std::vector<PriceCheck> PriceChecks(std::span<const race::Price> ladder);
// Counts each runner of the race that ran and has a forecast in the band of
// its forecast price (see BandOf).
void AddToPriceChecks(std::vector<PriceCheck>& bands, const ScoredRace& race);

}  // namespace performance

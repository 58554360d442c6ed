/*
 * Tallies runners and wins for each price of a ladder and tests the share won against the implied
 * chance. PriceChecks makes the rows and AddToPriceChecks fills them a race at a time.
 */
#include "performance/forecast_check.h"

#include <cmath>

#include "performance/forecast_bands.h"

namespace performance {

double PriceCheck::ShareWon() const {
  return runners > 0 ? won / static_cast<double>(runners) : 0.0;
}

double PriceCheck::StandardError() const {
  if (runners <= 0) {
    return 0.0;
  }
  return std::sqrt(Chance() * (1.0 - Chance()) / static_cast<double>(runners));
}

bool PriceCheck::Flagged() const {
  // For 100 runners at 3/1 the chance is 0.25 and the standard error 0.0433, so a share of 0.34 is
  // flagged and one of 0.33 is not.
  return runners > 0 && std::fabs(ShareWon() - Chance()) > 2.0 * StandardError();
}

std::vector<PriceCheck> PriceChecks(std::span<const race::Price> ladder) {
  std::vector<PriceCheck> bands;
  bands.reserve(ladder.size());
  for (const race::Price& price : ladder) {
    bands.push_back(PriceCheck{price, 0, 0.0});
  }
  return bands;
}

void AddToPriceChecks(std::vector<PriceCheck>& bands, const ScoredRace& race) {
  if (bands.empty()) {
    return;
  }
  std::vector<race::Price> ladder;
  ladder.reserve(bands.size());
  for (const PriceCheck& band : bands) {
    // Copied in the order of bands, so that an index found in ladder also holds for bands.
    ladder.push_back(band.price);
  }
  for (std::size_t i = 0; i < race.runners.size(); ++i) {
    const ScoredRunner& runner = race.runners[i];
    if (runner.nonRunner || !runner.hasPastRace) {
      continue;
    }
    PriceCheck& band = bands[BandOf(ladder, runner.forecast)];
    ++band.runners;
    band.won += WinShare(race, i);
  }
}

}  // namespace performance

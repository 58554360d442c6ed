#include "performance/breakdown.h"

#include <cmath>

namespace performance {

namespace {

// Decimal odds the same price but for rounding go in one band.
constexpr double kBandTolerance = 1e-9;

// The longest decimal odds of each band but the last: below evens, 3/1, 7/1,
// 16/1.
constexpr std::array<double, kPriceBands.size() - 1> kBandTops = {2.0, 4.0, 8.0, 17.0};

}  // namespace

std::size_t FieldSizeBand(int16_t runners) {
  if (runners < 8) {
    return 0;
  }
  if (runners < 12) {
    return 1;
  }
  return runners < 16 ? 2 : 3;
}

std::size_t ClassBand(int16_t raceClass) {
  if (raceClass < 1 || raceClass > 7) {
    return kClassBands.size() - 1;
  }
  return static_cast<std::size_t>(raceClass - 1);
}

std::size_t PriceBand(double spDecimal) {
  if (spDecimal < kBandTops[0] - kBandTolerance) {
    return 0;
  }
  for (std::size_t band = 1; band < kBandTops.size(); ++band) {
    if (spDecimal <= kBandTops[band] + kBandTolerance) {
      return band;
    }
  }
  return kBandTops.size();
}

void Breakdown::Add(const ScoredRace& race, const std::vector<Pick>& picks, bool byPriceToo) {
  if (picks.empty()) {
    return;
  }
  byCourse[race.course].Add(race, picks);
  byClass[ClassBand(race.raceClass)].Add(race, picks);
  byFieldSize[FieldSizeBand(FieldSize(race))].Add(race, picks);
  byYear[race.date.year].Add(race, picks);
  if (!byPriceToo) {
    return;
  }
  // One price for the whole point: a single horse, or joint favourites.
  const double price = race.runners[picks.front().runner].spDecimal;
  bool onePrice = true;
  for (const Pick& pick : picks) {
    onePrice = onePrice && std::abs(race.runners[pick.runner].spDecimal - price) <= kBandTolerance;
  }
  if (onePrice) {
    byPrice[PriceBand(price)].Add(race, picks);
  }
}

}  // namespace performance

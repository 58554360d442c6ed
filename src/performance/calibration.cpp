/*
 * Counts the runners and the wins at each price of a ladder, to set the share won beside the
 * chance the price implies. CalibrationBands lays out the empty table, AddToCalibration files a
 * race's runners in it, and the members of CalibrationBand work out the figures from the two
 * counts.
 */
#include "performance/calibration.h"

#include <cmath>

#include "performance/forecast_bands.h"

namespace performance {

double CalibrationBand::ShareWon() const {
  return runners > 0 ? won / static_cast<double>(runners) : 0.0;
}

double CalibrationBand::StandardError() const {
  if (runners <= 0) {
    return 0.0;
  }
  return std::sqrt(Chance() * (1.0 - Chance()) / static_cast<double>(runners));
}

bool CalibrationBand::Flagged() const {
  return runners > 0 && std::fabs(ShareWon() - Chance()) > 2.0 * StandardError();
}

std::vector<CalibrationBand> CalibrationBands(std::span<const race::Price> ladder) {
  std::vector<CalibrationBand> bands;
  bands.reserve(ladder.size());
  for (const race::Price& price : ladder) {
    bands.push_back(CalibrationBand{price, 0, 0.0});
  }
  return bands;
}

void AddToCalibration(std::vector<CalibrationBand>& bands, const ScoredRace& race) {
  // With no bands BandOf would still return 0, an index that bands does not have.
  if (bands.empty()) {
    return;
  }
  std::vector<race::Price> ladder;
  ladder.reserve(bands.size());
  for (const CalibrationBand& band : bands) {
    ladder.push_back(band.price);
  }
  for (std::size_t i = 0; i < race.runners.size(); ++i) {
    const ScoredRunner& runner = race.runners[i];
    // Tested before the forecast is read, since a runner with no past race has none to judge.
    if (runner.nonRunner || !runner.hasPastRace) {
      continue;
    }
    CalibrationBand& band = bands[BandOf(ladder, runner.forecast)];
    ++band.runners;
    band.won += WinShare(race, i);
  }
}

}  // namespace performance

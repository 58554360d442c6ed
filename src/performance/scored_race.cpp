#include "performance/scored_race.h"

#include <cstdio>

namespace performance {

namespace {

// Decimal odds from a result and from a fraction differ by rounding alone
// when they stand for the same price.
constexpr double kSamePriceTolerance = 1e-9;

}  // namespace

int16_t WinnerCount(const ScoredRace& race) {
  int16_t winners = 0;
  for (const ScoredRunner& runner : race.runners) {
    if (!runner.nonRunner && runner.placing == 1) {
      ++winners;
    }
  }
  return winners;
}

double WinShare(const ScoredRace& race, std::size_t i) {
  const ScoredRunner& runner = race.runners[i];
  if (runner.nonRunner || runner.placing != 1) {
    return 0.0;
  }
  return 1.0 / static_cast<double>(WinnerCount(race));
}

bool AtValuePrice(const ScoredRunner& runner) {
  return runner.hasPastRace && runner.forecast.denominator > 0 &&
         runner.spDecimal > runner.forecast.Decimal() + kSamePriceTolerance;
}

int16_t FieldSize(const ScoredRace& race) {
  int16_t ran = 0;
  for (const ScoredRunner& runner : race.runners) {
    if (!runner.nonRunner) {
      ++ran;
    }
  }
  return ran;
}

int16_t PlacesPaid(const ScoredRace& race) {
  const int16_t field = FieldSize(race);
  if (field < 5) {
    return 0;
  }
  return field < 8 ? int16_t{2} : int16_t{3};
}

}  // namespace performance

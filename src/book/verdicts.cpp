/*
 * Turns a ranked race into one verdict for each runner, placed in card order. The ranked table's
 * slots count from 1, while the verdicts count from 0.
 */
#include "book/verdicts.h"

#include "report/forecast.h"

namespace book {

RaceAnalysis VerdictsOf(const racecard::RunnerTable& ranked, const record::CardIndex& cardIndex) {
  const int16_t total = report::ratingTotal(ranked);
  RaceAnalysis verdicts;
  verdicts.runners.resize(static_cast<std::size_t>(ranked.runnerCount));
  for (int16_t p = 1; p <= ranked.runnerCount; ++p) {
    const auto slot = static_cast<std::size_t>(p);
    // With cardIndex[1] at 4, the top-ranked runner's verdict goes to runners[4] with position 1.
    // An index outside the runners throws.
    RunnerVerdict& verdict = verdicts.runners.at(static_cast<std::size_t>(cardIndex[slot]));
    verdict.rating = ranked.rating[slot];
    verdict.position = p;
    verdict.hasRecord = !report::HasNoRecord(ranked.meritPoints[slot]);
    // A runner without a record keeps its rating and position, but its forecast and going stay
    // unset.
    if (verdict.hasRecord) {
      verdict.forecast = report::ForecastPrice(verdict.rating, total);
      verdict.going = report::PreferredGoingName(ranked.placedGoingAverage[slot]);
    }
  }
  return verdicts;
}

}  // namespace book

/*
 * Converts a rated race for scoring by walking the analysis's ranked runners and using each one's
 * card index to find its result and card details. The output therefore keeps the ranking's order,
 * which the margin at the end relies on.
 */
#include "backtest/scored_outcome.h"

#include <cstddef>

namespace backtest {

performance::ScoredRace ScoredOf(const RaceOutcome& race, bool withNames) {
  performance::ScoredRace scored;
  scored.date = {race.date.year, race.date.month, race.date.day};
  scored.kind = race.kind;
  scored.course = race.course;
  scored.offTime = race.offTime;
  scored.raceClass = race.raceClass;
  scored.runners.reserve(race.analysis.runners.size());
  for (const analysis::RankedRunner& ranked : race.analysis.runners) {
    const auto card = static_cast<std::size_t>(ranked.cardIndex);
    // Stands in when the card index lies past the results; a named local, so the reference below
    // stays valid for the whole pass.
    const RunnerResult none;
    const RunnerResult& result = card < race.result.size() ? race.result[card] : none;
    performance::ScoredRunner out;
    if (withNames && card < race.runners.size()) {
      out.name = race.runners[card].name;
    }
    out.hasPastRace = ranked.verdict.hasPastRace;
    out.rating = ranked.verdict.rating;
    out.forecast = ranked.verdict.forecast.odds;
    out.nonRunner = result.nonRunner;
    out.cardNumber = card < race.runners.size() ? race.runners[card].cardNumber : int16_t{0};
    out.spDecimal = result.spDecimal;
    if (result.sp) {
      out.sp = *result.sp;
    }
    out.placing = result.nonRunner ? int16_t{0} : result.placing;
    scored.runners.push_back(std::move(out));
  }
  // Ratings of 82 and 75 in the first two places give 7; with fewer than two runners the margin
  // keeps its default.
  if (scored.runners.size() >= 2) {
    scored.margin = static_cast<int16_t>(scored.runners[0].rating - scored.runners[1].rating);
  }
  return scored;
}

}  // namespace backtest

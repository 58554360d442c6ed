/*
 * Turns a rated race into the record's scored form, joining each runner's verdict from the
 * analysis with its result from the card.
 */
#include "commands/record/scored_history.h"

#include <cstddef>

namespace recordcmd {

performance::ScoredRace ScoredRaceOf(const backtest::RatedRace& race, bool withNames) {
  performance::ScoredRace scored;
  scored.date = {race.date.year, race.date.month, race.date.day};
  scored.kind = race.kind;
  scored.course = race.course;
  scored.offTime = race.offTime;
  scored.raceClass = race.raceClass;
  scored.runners.reserve(race.analysis.runners.size());
  for (const analysis::RankedRunner& ranked : race.analysis.runners) {
    // The loop runs in ranked order, so cardIndex is what finds the same horse among the
    // card-ordered runners; it must be a valid index there.
    const backtest::RatedRunner& runner = race.runners[static_cast<std::size_t>(ranked.cardIndex)];
    performance::ScoredRunner out;
    if (withNames) {
      out.name = runner.name;
    }
    out.hasPastRace = ranked.verdict.hasPastRace;
    out.rating = ranked.verdict.rating;
    out.forecast = ranked.verdict.forecast.odds;
    out.nonRunner = runner.nonRunner;
    out.cardNumber = runner.cardNumber;
    out.spDecimal = runner.spDecimal;
    if (runner.sp) {
      out.sp = *runner.sp;
    }
    out.placing = runner.placing;
    scored.runners.push_back(std::move(out));
  }
  // Lead of the first ranked over the second: ratings 82 and 79 give 3.
  if (scored.runners.size() >= 2) {
    scored.margin = static_cast<int16_t>(scored.runners[0].rating - scored.runners[1].rating);
  }
  return scored;
}

}  // namespace recordcmd

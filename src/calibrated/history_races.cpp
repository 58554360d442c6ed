/*
 * Turns each rated race into one race for the chance model, in the same order, with one outcome
 * per runner at the same index. The filter drops nothing here: it only sets the scored flag.
 */
#include "calibrated/history_races.h"

namespace calibrated {

namespace {

// Both ends of the range are included: with from at 2024-04-06, a race on that day is taken. An
// unset bound or kind lets every race through.
bool Takes(const backtest::Filter& filter, const backtest::RatedRace& race) {
  return (!filter.from || !(race.date < *filter.from)) &&
         (!filter.to || !(*filter.to < race.date)) && (!filter.kind || *filter.kind == race.kind);
}

}  // namespace

std::vector<FinishedRace> FinishedRacesOf(std::span<const backtest::RatedRace> history,
                                          const backtest::Filter& scored) {
  std::vector<FinishedRace> races;
  races.reserve(history.size());
  for (const backtest::RatedRace& rated : history) {
    FinishedRace race;
    race.date = {rated.date.year, rated.date.month, rated.date.day};
    // These point into the caller's history, so reallocating the vector behind the span would
    // leave them dangling.
    race.record = &rated.record;
    race.analysis = &rated.analysis;
    race.scored = Takes(scored, rated);
    for (const backtest::RatedRunner& runner : rated.runners) {
      RunnerOutcome outcome;
      outcome.ran = !runner.nonRunner;
      // A non-runner keeps its slot with placing 0, so outcomes stay index for index with the
      // rated runners.
      outcome.placing = runner.nonRunner ? int16_t{0} : runner.placing;
      outcome.spDecimal = runner.spDecimal;
      // A negative count means unknown and leaves the field at its default; 0 days is a known
      // value.
      if (runner.daysSinceLastRun >= 0) {
        outcome.daysSinceRun = runner.daysSinceLastRun;
      }
      outcome.form = runner.form;
      race.outcomes.push_back(outcome);
    }
    races.push_back(std::move(race));
  }
  return races;
}

}  // namespace calibrated

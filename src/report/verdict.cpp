/*
 * Gathers what the report says of one ranked position, weighing its rating against the whole
 * field's total for the forecast.
 */
#include "report/verdict.h"

#include <cstddef>

namespace report {

RunnerVerdict VerdictOf(const racecard::RunnerTable& ranked, int p, int16_t total) {
  const auto slot = static_cast<std::size_t>(p);
  RunnerVerdict verdict;
  verdict.name = ranked.name[slot];
  verdict.rating = ranked.rating[slot];
  verdict.hasPastRace = !HasNoPastRace(ranked.meritPoints[slot]);
  // Rating 34 in a total of 60 gives 26 / 34, about 0.76, which reads " 1/2".
  verdict.forecast = ForecastOf(verdict.rating, total);
  verdict.placedGoingAverage = ranked.placedGoingAverage[slot];
  verdict.going = PreferredGoing(verdict.placedGoingAverage);
  return verdict;
}

}  // namespace report

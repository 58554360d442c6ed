/*
 * Shows a run on its own day unless the true gap and the method's count disagree on whether it was
 * recent.
 */
#include "recall/method_date.h"

#include "racecard/race_card.h"
#include "recall/race_days.h"

namespace recall {

DayAndMonth MethodDate(const race::RaceDate& run, const race::RaceDate& race) {
  const int64_t trueGap = DayCount(race) - DayCount(run);
  int64_t methodGap =
      int64_t{racecard::DayNumber(race.day, race.month)} - racecard::DayNumber(run.day, run.month);
  if (methodGap < 0) {
    methodGap += kMethodYearDays;
  }
  if (trueGap > kRecentDays && methodGap <= kRecentDays) {
    // January and February wrap round to the year's end: month 1 becomes 11, month 2 becomes 12.
    return {race.day, static_cast<int16_t>(race.month > 2 ? race.month - 2 : race.month + 10)};
  }
  return {run.day, run.month};
}

}  // namespace recall

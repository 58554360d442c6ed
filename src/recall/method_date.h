// MethodDate: the day and month a horse's last run is shown to the method
// with, which may not be the day it was run.
//
// The method counts the days since a horse's last race from its day and
// month alone: months of 30 days (racecard::DayNumber) and no year, a day
// later in the calendar than the race's taken as one a year (366 days)
// before. A run that was more than kRecentDays (the longest absence the
// method lets go unpunished) before the race can therefore look recent to
// it: a run a year and a week ago counts as a week, and one of 1 May before
// a race on 27 June, 57 days, counts as 56. The recall knows the true date;
// where the run was more than kRecentDays before the race and the method
// would count kRecentDays or fewer, the run is shown as run on the race's
// day two months earlier, which the method counts as 60 days (66 across the
// new year), so that the horse is absent to the method as it truly was. Any
// other run is shown on the day it was run.
#pragma once

#include <cstdint>

#include "race/race_date.h"

namespace recall {

// The method's longest absence before its penalty, in days.
inline constexpr int64_t kRecentDays = 56;
// How far back the method takes a day later in the calendar than the race's.
inline constexpr int64_t kMethodYearDays = 366;

struct DayAndMonth {
  int16_t day = 0;
  int16_t month = 0;
  friend bool operator==(const DayAndMonth&, const DayAndMonth&) = default;
};

// The day and month to show for a run on `run` before a race on `race`.
DayAndMonth MethodDate(const race::RaceDate& run, const race::RaceDate& race);

}  // namespace recall

// Day arithmetic of the recall: a number that orders dates, the days between
// them by the calendar, and the year of a horse's last race given by day and
// month alone.
#pragma once

#include <cstdint>

#include "race/race_date.h"

namespace recall {

using RaceDate = race::RaceDate;

// A number that orders dates; any day 1 to 31 of any month is taken, as the
// dialogue takes them.
int64_t DateKey(int16_t year, int16_t month, int16_t day);

// The days from 1 January 1970 to the date, by the calendar; a day past the
// end of its month (31 June, as the dialogue takes it) runs into the next.
int64_t DayCount(const RaceDate& date);

// The year of a horse's last race before a race run on raceDate: the latest
// day/month that is not after it.
int16_t LastRaceYear(int16_t day, int16_t month, const RaceDate& raceDate);

}  // namespace recall

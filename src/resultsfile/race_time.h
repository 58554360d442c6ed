// RaceTime: the date and the off of a race as the two layouts write them:
// the scraper's date "2024-06-15" and off "2:30" on the 12-hour clock, and
// the data set's one field "06/15/2024 14:30:00" on the 24-hour clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "calendar/race_date.h"

namespace resultsfile {

using RaceDate = calendar::RaceDate;

struct RaceTime {
  RaceDate date;
  int16_t offMinutes = 0;  // after midnight
  friend bool operator==(const RaceTime&, const RaceTime&) = default;
};

// "YYYY-MM-DD", a day that exists, years 1900 to 2999.
std::optional<RaceDate> DateOfIso(std::string_view text);

// "H:MM" or "HH:MM" as racecards print the off: British racing runs from late
// morning into the evening, so hours 1 to 10 are afternoon or evening (1:30
// is 13:30, 9:00 is 21:00), and 11 and 12 are as written (11:45, 12:15). An
// hour of 13 to 23 is already on the 24-hour clock.
std::optional<int16_t> OffOfTwelveHour(std::string_view text);

// "MM/DD/YYYY HH:MM" with optional ":SS", on the 24-hour clock.
std::optional<RaceTime> TimeOfDataSet(std::string_view text);

}  // namespace resultsfile

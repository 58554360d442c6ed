// RaceTime: the date and the off of a race as the two layouts write them:
// the scraper's date "2024-06-15" and off "2:30" on the 12-hour clock, and
// the data set's one field "06/15/2024 14:30:00" on the 24-hour clock (or
// "06/15/2024 2:30:00 PM" on the 12-hour clock).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "race/off_time.h"
#include "race/race_date.h"

namespace resultsfile {

using RaceDate = race::RaceDate;

struct RaceTime {
  RaceDate date;
  int16_t offMinutes = 0;  // after midnight
  friend bool operator==(const RaceTime&, const RaceTime&) = default;
};

// The years a race of a results file may be run in.
inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 2999;

// "YYYY-MM-DD", a day that exists, years kFirstYear to kLastYear.
std::optional<RaceDate> DateOfIso(std::string_view text);

// "H:MM" or "HH:MM" as racecards print the off: British racing runs from late
// morning into the evening, so hours 1 to 10 are afternoon or evening (1:30
// is 13:30, 9:00 is 21:00), and 11 and 12 are as written (11:45, 12:15). An
// hour of 13 to 23 is already on the 24-hour clock.
std::optional<int16_t> OffOfTwelveHour(std::string_view text);

// "MM/DD/YYYY HH:MM" with optional ":SS", on the 24-hour clock, or on the
// 12-hour clock with "AM" or "PM" after it (any case): "06/15/2024 1:00:00
// PM" is 13:00, "12:30:00 PM" 12:30 and "12:30:00 AM" 0:30.
std::optional<RaceTime> TimeOfDataSet(std::string_view text);

// True when text is written as DateOfIso, or as TimeOfDataSet, reads it but
// for a year outside kFirstYear to kLastYear ("1066-10-14").
bool IsoDateOutsideYears(std::string_view text);
bool DataSetTimeOutsideYears(std::string_view text);

}  // namespace resultsfile

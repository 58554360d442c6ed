// OffTime: when a race is off, in minutes of the day, and the one reader of
// the texts that write a clock time: "2.30" as a card prints it, "14:30" on
// the 24-hour clock, "14:30:00" as a data set writes it. "2.30" and "14:30"
// are two texts of one time, and times sort as times, never as texts.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace race {

struct OffTime {
  int16_t minutes = 0;  // after midnight, 0 to 1439
  friend constexpr auto operator<=>(const OffTime&, const OffTime&) = default;
};

// A clock time as written, before it is known to be a time of day: one or
// two digits of hours, the mark "." or ":", two digits of minutes, and where
// seconds are written ":" and two digits of them.
struct Clock {
  int16_t hours = 0;
  int16_t minutes = 0;
  int16_t seconds = 0;
  char mark = ':';          // '.' or ':' between hours and minutes
  bool hasSeconds = false;  // ":SS" was written
  friend constexpr bool operator==(const Clock&, const Clock&) = default;
};

// The clock at the front of text, taken off it; none, and text left as it
// was, when text does not start with one. "2.30 PM" leaves " PM".
std::optional<Clock> TakeClock(std::string_view& text);
// The whole of text as a clock: "2.30", "14:30", "14:30:00"; not "2.3",
// "2.30x", "123:00".
std::optional<Clock> ClockOf(std::string_view text);

// Hours 0 to 23, minutes and seconds 0 to 59: "14:30:60" is no time of day.
bool IsTimeOfDay(const Clock& clock);
// The time of day the clock shows, on the 24-hour clock.
std::optional<OffTime> OffOfClock(const Clock& clock);

// The off as a racecard prints it, on the 12-hour clock without am or pm:
// British racing runs from late morning into the evening, so hours 1 to 10
// are afternoon or evening (1.30 is 13:30, 9.00 is 21:00) and 11 and 12 are
// as written; an hour of 0 or of 13 to 23 is already on the 24-hour clock.
inline constexpr int kLastMorningHour = 10;
std::optional<OffTime> OffOfCardClock(const Clock& clock);

// "1.30" (mark '.') or "1:30" (mark ':'): the off as a card prints it, on the
// 12-hour clock; midday's hour is 12 and midnight's 12.
std::string CardTimeText(OffTime off, char mark);
// "13:30": the 24-hour clock, two digits each.
std::string DayTimeText(OffTime off);

}  // namespace race

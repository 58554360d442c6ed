#include "resultsfile/race_time.h"

#include <charconv>

#include "resultsfile/folded.h"

namespace resultsfile {

namespace {

// Exactly `digits` digits (or 1 to `digits` when `exact` is false) at the
// front of text, taken off it.
std::optional<int> TakeNumber(std::string_view& text, std::size_t digits, bool exact) {
  // Callers ask for at most 4 digits, so the value fits an int. With digits 2, "123" gives 12 and
  // leaves "3" for the next step to refuse.
  std::size_t length = 0;
  while (length < text.size() && length < digits && text[length] >= '0' && text[length] <= '9') {
    ++length;
  }
  if (length == 0 || (exact && length != digits)) {
    return std::nullopt;
  }
  int value = 0;
  std::from_chars(text.data(), text.data() + length, value);
  text.remove_prefix(length);
  return value;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) {
    return false;
  }
  text.remove_prefix(1);
  return true;
}

// A day that exists, of any year of four digits.
std::optional<RaceDate> ValidDate(int year, int month, int day) {
  if (!race::IsCalendarDay(year, month, day)) {
    return std::nullopt;
  }
  return RaceDate{static_cast<int16_t>(year), static_cast<int16_t>(month),
                  static_cast<int16_t>(day)};
}

bool InYears(const RaceDate& date) {
  return date.year >= kFirstYear && date.year <= kLastYear;
}

// "AM" or "PM" in any case, after blanks, at the front of text, taken off it:
// 'A', 'P', or 0 when there is none.
char TakeMeridiem(std::string_view& text) {
  std::string_view rest = text;
  while (TakeChar(rest, ' ')) {
  }
  if (rest.size() < 2 || (rest[1] != 'M' && rest[1] != 'm')) {
    return 0;
  }
  const char first = rest[0] == 'a' ? 'A' : rest[0] == 'p' ? 'P' : rest[0];
  if (first != 'A' && first != 'P') {
    return 0;
  }
  text = rest.substr(2);
  return first;
}

// "H:MM" or "HH:MM", with ":SS" where `seconds` allows it, a time of day at
// the front of text, taken off it.
std::optional<race::Clock> TakeDayClock(std::string_view& text, bool seconds) {
  std::string_view rest = text;
  const std::optional<race::Clock> clock = race::TakeClock(rest);
  if (!clock || clock->mark != ':' || (clock->hasSeconds && !seconds) ||
      !race::IsTimeOfDay(*clock)) {
    return std::nullopt;
  }
  text = rest;
  return clock;
}

// DateOfIso and TimeOfDataSet, whatever the year.
std::optional<RaceDate> DateOfIsoInAnyYear(std::string_view text) {
  return race::DateFromText(Stripped(text));
}

std::optional<RaceTime> TimeOfDataSetInAnyYear(std::string_view text) {
  text = Stripped(text);
  const std::optional<int> month = TakeNumber(text, 2, false);
  if (!month || !TakeChar(text, '/')) {
    return std::nullopt;
  }
  const std::optional<int> day = TakeNumber(text, 2, false);
  if (!day || !TakeChar(text, '/')) {
    return std::nullopt;
  }
  const std::optional<int> year = TakeNumber(text, 4, true);
  if (!year || !TakeChar(text, ' ')) {
    return std::nullopt;
  }
  while (TakeChar(text, ' ')) {
  }
  const std::optional<race::Clock> clock = TakeDayClock(text, true);
  if (!clock) {
    return std::nullopt;
  }
  std::optional<int> minutes = race::OffOfClock(*clock)->minutes;
  const char meridiem = TakeMeridiem(text);
  if (meridiem != 0) {
    // Hours 1 to 12: 12 AM is midnight's hour and 12 PM noon's.
    if (*minutes < 60 || *minutes >= 13 * 60) {
      return std::nullopt;
    }
    if (*minutes >= 12 * 60) {
      *minutes -= 12 * 60;
    }
    if (meridiem == 'P') {
      *minutes += 12 * 60;
    }
  }
  if (!text.empty()) {
    return std::nullopt;
  }
  const std::optional<RaceDate> date = ValidDate(*year, *month, *day);
  if (!date) {
    return std::nullopt;
  }
  return RaceTime{*date, static_cast<int16_t>(*minutes)};
}

}  // namespace

std::optional<RaceDate> DateOfIso(std::string_view text) {
  const std::optional<RaceDate> date = DateOfIsoInAnyYear(text);
  return date && InYears(*date) ? date : std::nullopt;
}

bool IsoDateOutsideYears(std::string_view text) {
  const std::optional<RaceDate> date = DateOfIsoInAnyYear(text);
  return date && !InYears(*date);
}

std::optional<RaceTime> TimeOfDataSet(std::string_view text) {
  const std::optional<RaceTime> time = TimeOfDataSetInAnyYear(text);
  return time && InYears(time->date) ? time : std::nullopt;
}

bool DataSetTimeOutsideYears(std::string_view text) {
  const std::optional<RaceTime> time = TimeOfDataSetInAnyYear(text);
  return time && !InYears(time->date);
}

std::optional<int16_t> OffOfTwelveHour(std::string_view text) {
  text = Stripped(text);
  const std::optional<race::Clock> clock = TakeDayClock(text, false);
  // A card never prints an hour of 0.
  if (!clock || !text.empty() || clock->hours == 0) {
    return std::nullopt;
  }
  return race::OffOfCardClock(*clock)->minutes;
}

}  // namespace resultsfile

/*
 * Reads dates in two steps: DateFormOf checks the shape and the plain ranges, then DateFromText
 * asks IsCalendarDay whether that month has that day. The parts are read by Digits, whose -1 fails
 * the range tests.
 */
#include "race/race_date.h"

#include <cstdio>

namespace race {

namespace {

// The number the characters of text write, all of them digits; -1 when one
// is not.
int Digits(std::string_view text) {
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return -1;
    }
    // Callers pass at most four characters, so the value cannot overflow.
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string DateText(const RaceDate& date) {
  // Room for any three 16-bit fields, so the text is never cut.
  char text[24];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 1900 is no leap year, 2000 is one.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month must be 1 to 12, or the index leaves the table; IsCalendarDay tests it before
  // calling.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

bool IsCalendarDay(int year, int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

std::optional<RaceDate> DateFormOf(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    return std::nullopt;
  }
  const int year = Digits(text.substr(0, 4));
  const int month = Digits(text.substr(5, 2));
  const int day = Digits(text.substr(8, 2));
  // A year of 0000 passes; for month and day the tests below 1 catch the -1 as well.
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31) {
    return std::nullopt;
  }
  return RaceDate{static_cast<int16_t>(year), static_cast<int16_t>(month),
                  static_cast<int16_t>(day)};
}

std::optional<RaceDate> DateFromText(std::string_view text) {
  const std::optional<RaceDate> date = DateFormOf(text);
  if (!date || !IsCalendarDay(date->year, date->month, date->day)) {
    return std::nullopt;
  }
  return date;
}

}  // namespace race

// RaceDate: the day a race was run, with its year, as every part of the
// program that knows the year holds it (the form book, results files,
// racecards, the method's record, the chance model), and its one text,
// YYYY-MM-DD, read and written here only.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace race {

struct RaceDate {
  int16_t year = 0;
  int16_t month = 0;  // 1 to 12
  int16_t day = 0;    // 1 to 31
  friend constexpr auto operator<=>(const RaceDate&, const RaceDate&) = default;
};

// YYYY-MM-DD, as the form book, results files and JSON write dates.
std::string DateText(const RaceDate& date);

// Exactly YYYY-MM-DD, a day that exists (29 February in a leap year only),
// of any year of four digits; nothing before or after it: "2026-12-25 10:00",
// "2024-12-2x" and "2024-12-281" are not dates.
// Where a caller holds the years to a range, it checks the year itself.
std::optional<RaceDate> DateFromText(std::string_view text);

// Written as DateFromText reads a date, with a month of 1 to 12 and a day
// of 1 to 31, whether or not the month has the day: "2025-02-30" has the
// form of a date and is none.
std::optional<RaceDate> DateFormOf(std::string_view text);

// The days of the month, February's 29 in a leap year.
int DaysInMonth(int year, int month);

// True for a day the calendar has: 2024-02-29, not 2023-02-29 nor 2024-06-31.
bool IsCalendarDay(int year, int month, int day);

}  // namespace race

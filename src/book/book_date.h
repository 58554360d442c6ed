// Dates in the form book. The dialogue asks for a day and a month only; the
// book knows the year from the day a race was analysed (YYYY-MM-DD, from the
// clock), so that races a season apart sort in the order they were run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "race/race_date.h"
#include "recall/race_days.h"

namespace book {

using BookDate = race::RaceDate;
// YYYY-MM-DD, as ParseDate reads it.
using race::DateText;

// Today from the system clock, local time, as YYYY-MM-DD.
std::string TodayDate();
// The first year of a date the book takes.
inline constexpr int16_t kFirstYear = 1000;
// Reads YYYY-MM-DD as race::DateFromText does (a day that exists, and
// nothing else: "2026-12-25 10:00" is not a date), years kFirstYear to
// 9999, into date.
inline bool ParseDate(std::string_view text, BookDate& date) {
  std::optional<BookDate> read = race::DateFromText(text);
  if (read && read->year < kFirstYear) {
    read.reset();
  }
  if (read) {
    date = *read;
  }
  return read.has_value();
}

// The recall's day arithmetic (see recall/race_days.h).
using recall::DateKey;
using recall::DayCount;
using recall::LastRaceYear;

// How far after the day of analysis a typed race may be run: a race is typed
// on the morning it is run or in the days before, never weeks ahead.
inline constexpr int kMostDaysAhead = 14;

// The year of a race run on day/month that was analysed on analysedOn: the
// latest year that puts it on or before kMostDaysAhead days after the day of
// analysis (a race analysed on 30 December for 2 January is run in the new
// year; one typed on 25 December for 24 June was run that June).
int16_t RaceYear(int16_t day, int16_t month, const BookDate& analysedOn);

}  // namespace book

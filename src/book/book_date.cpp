/*
 * Reads today's date from the clock and works out the year of a race typed without one.
 */
#include "book/book_date.h"

#include <cstdio>
#include <ctime>

namespace book {

std::string TodayDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

int16_t RaceYear(int16_t day, int16_t month, const BookDate& analysedOn) {
  const int64_t latest = DayCount(analysedOn) + kMostDaysAhead;
  for (auto year = static_cast<int16_t>(analysedOn.year + 1); year > analysedOn.year - 1; --year) {
    if (DayCount({year, month, day}) <= latest) {
      return year;
    }
  }
  // Reached early in a year: 28 December analysed on 5 January 2026 is too late in 2027 and 2026,
  // so it gives 2025.
  return static_cast<int16_t>(analysedOn.year - 1);
}

}  // namespace book

#include "book/book_date.h"

#include <charconv>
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

namespace {

bool ParseField(std::string_view text, int lo, int hi, int16_t& value) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < lo || number > hi) {
    return false;
  }
  value = static_cast<int16_t>(number);
  return true;
}

}  // namespace

bool ParseDate(std::string_view text, BookDate& date) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    return false;
  }
  for (std::size_t i : {0U, 1U, 2U, 3U, 5U, 6U, 8U, 9U}) {
    if (text[i] < '0' || text[i] > '9') {
      return false;
    }
  }
  return ParseField(text.substr(0, 4), 1000, 9999, date.year) &&
         ParseField(text.substr(5, 2), 1, 12, date.month) &&
         ParseField(text.substr(8, 2), 1, 31, date.day);
}

int16_t RaceYear(int16_t day, int16_t month, const BookDate& analysedOn) {
  const int64_t latest = DayCount(analysedOn) + kMostDaysAhead;
  for (auto year = static_cast<int16_t>(analysedOn.year + 1); year > analysedOn.year - 1; --year) {
    if (DayCount({year, month, day}) <= latest) {
      return year;
    }
  }
  return static_cast<int16_t>(analysedOn.year - 1);
}

}  // namespace book

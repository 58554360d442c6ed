// RaceDate: the day a race was run, with its year, as every part of the
// program that knows the year holds it (the form book, results files, the
// method's record, the chance model), and its YYYY-MM-DD text.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace calendar {

struct RaceDate {
  int16_t year = 0;
  int16_t month = 0;  // 1 to 12
  int16_t day = 0;    // 1 to 31
  friend constexpr auto operator<=>(const RaceDate&, const RaceDate&) = default;
};

// YYYY-MM-DD, as the form book, results files and JSON write dates.
std::string DateText(const RaceDate& date);

}  // namespace calendar

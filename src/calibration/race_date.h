// RaceDate: the day a race was run, with its year, as the model keeps the
// first and last race it was fitted on and as the walk forward orders races.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calibration {

struct RaceDate {
  int16_t year = 0;
  int16_t month = 0;  // 1 to 12
  int16_t day = 0;    // 1 to 31
  friend constexpr auto operator<=>(const RaceDate&, const RaceDate&) = default;
};

// YYYY-MM-DD.
std::string DateText(const RaceDate& date);
// Reads YYYY-MM-DD (year 1000 to 9999, month 1 to 12, day 1 to 31).
std::optional<RaceDate> DateFromText(std::string_view text);

}  // namespace calibration

/*
 * Reads a date of the fixed shape YYYY-MM-DD, checking length and dashes first so that the
 * substrings taken for Digits are in bounds.
 */
#include "chancemodel/race_date.h"

#include <charconv>
#include <cstdio>

namespace chancemodel {

namespace {

// The whole of `text` as a number of exactly `digits` digits.
std::optional<int16_t> Digits(std::string_view text, std::size_t digits) {
  if (text.size() != digits) {
    return std::nullopt;
  }
  int16_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse must use up the whole text: "1a" stops after the 1 and is refused. A minus sign
  // parses, so negative values are turned away too.
  if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<RaceDate> DateFromText(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    return std::nullopt;
  }
  const auto year = Digits(text.substr(0, 4), 4);
  const auto month = Digits(text.substr(5, 2), 2);
  const auto day = Digits(text.substr(8, 2), 2);
  if (!year || !month || !day || *year < 1000 || *month < 1 || *month > 12 || *day < 1 ||
      *day > 31) {
    return std::nullopt;
  }
  return RaceDate{*year, *month, *day};
}

}  // namespace chancemodel

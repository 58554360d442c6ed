#include "resultsfile/distance_text.h"

#include <string>

namespace resultsfile {

namespace {

constexpr std::string_view kHalf = "\xC2\xBD";  // ½

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<int16_t> FurlongsOf(std::string_view written) {
  // Blanks between the parts ("2m 4f") do not count.
  std::string compact;
  for (const char c : written) {
    if (c != ' ' && c != '\t') {
      compact.push_back(c);
    }
  }
  const std::string_view text = compact;
  if (text.empty()) {
    return std::nullopt;
  }
  // Eighths of a mile are furlongs; yards are counted apart, 220 a furlong.
  long furlongs = 0;
  long yards = 0;
  char lastUnit = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // A half furlong straight after the miles: "1m½f" is 1 mile.
    const bool bareHalf = lastUnit == 'm' && text.substr(pos).starts_with(kHalf);
    if (!IsDigit(text[pos]) && !bareHalf) {
      return std::nullopt;
    }
    long whole = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
      whole = whole * 10 + (text[pos] - '0');
      if (whole > 10000) {
        return std::nullopt;
      }
      ++pos;
    }
    // A half or a decimal part: less than one of its unit, dropped below.
    bool part = false;
    if (text.substr(pos).starts_with(kHalf)) {
      pos += kHalf.size();
      part = true;
    } else if (pos < text.size() && text[pos] == '.') {
      ++pos;
      if (pos == text.size() || !IsDigit(text[pos])) {
        return std::nullopt;
      }
      while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
      }
      part = true;
    }
    const char unit = pos < text.size() ? text[pos] : 'f';
    if (pos < text.size()) {
      ++pos;
    }
    // Units in order, each once: miles, then furlongs, then yards.
    if (unit == 'm' && lastUnit == 0 && !part) {
      furlongs += whole * 8;
    } else if (unit == 'f' && (lastUnit == 0 || lastUnit == 'm')) {
      furlongs += whole;
    } else if (unit == 'y' && lastUnit != 'y' && !part) {
      yards += whole;
    } else {
      return std::nullopt;
    }
    lastUnit = unit;
  }
  furlongs += yards / 220;
  if (furlongs <= 0 || furlongs >= 100) {
    return std::nullopt;
  }
  return static_cast<int16_t>(furlongs);
}

}  // namespace resultsfile

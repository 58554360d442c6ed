/*
 * Builds a file name from a race's course, date and off time. RaceFileName passes the two free
 * texts through SafeNamePart and joins them to the padded numbers with '-'.
 */
#include "racefile/race_file_name.h"

#include <cstdio>

#include "text/utf8.h"

namespace racefile {

namespace {

bool IsKept(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

std::string TwoDigits(int16_t value) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", value);
  return digits;
}

}  // namespace

std::string SafeNamePart(std::string_view text) {
  std::string safe;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = text::NextCharacter(text, pos);
    // Works on whole characters, so a two-byte "é" gives one '_'; a kept character is ASCII and
    // fits in a char.
    safe += IsKept(c) ? static_cast<char>(c) : '_';
  }
  if (safe.empty()) {
    safe.push_back('_');
  }
  if (safe.front() == '.' || safe.front() == '-') {
    safe.front() = '_';
  }
  return safe;
}

std::string RaceFileName(const racecard::TypedRace& race) {
  std::string name = SafeNamePart(race.course);
  name.push_back('-');
  name.append(TwoDigits(race.day));
  name.push_back('-');
  name.append(TwoDigits(race.month));
  // A year of 0 means none is known, and the name goes without it.
  if (race.year > 0) {
    name.push_back('-');
    name.append(std::to_string(race.year));
  }
  name.push_back('-');
  name.append(SafeNamePart(race.time));
  name.append(".toml");
  return name;
}

}  // namespace racefile

/*
 * Parses numbers strictly: each function strips the outer blanks, then either accepts the whole
 * remaining text or returns none, so no caller gets a value read from just the front of a text.
 * Weights are built from two small numbers, while a prize has its digits collected first because
 * commas may stand between them.
 */
#include "resultsfile/amounts.h"

#include <charconv>
#include <string>

#include "resultsfile/folded.h"

namespace resultsfile {

namespace {

constexpr std::string_view kPound = "\xC2\xA3";     // £
constexpr std::string_view kEuro = "\xE2\x82\xAC";  // €

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<int16_t> SmallNumberOf(std::string_view text) {
  text = Stripped(text);
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so ptr short of end refuses "12a"; "-1"
  // does parse and falls to the range test.
  if (text.empty() || error != std::errc() || ptr != end || value < 0 || value > 999) {
    return std::nullopt;
  }
  return static_cast<int16_t>(value);
}

std::optional<int16_t> PoundsOfStones(std::string_view text) {
  text = Stripped(text);
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) {
    return std::nullopt;
  }
  const std::optional<int16_t> stones = SmallNumberOf(text.substr(0, dash));
  const std::optional<int16_t> pounds = SmallNumberOf(text.substr(dash + 1));
  // Fourteen pounds make another stone, so "9-14" is refused. The largest result, 99 * 14 + 13 =
  // 1399, fits 16 bits.
  if (!stones || !pounds || *stones > 99 || *pounds > 13) {
    return std::nullopt;
  }
  return static_cast<int16_t>(*stones * 14 + *pounds);
}

std::optional<int32_t> PrizeOf(std::string_view text) {
  text = Stripped(text);
  for (const std::string_view sign :
       {kPound, kEuro, std::string_view("GBP"), std::string_view("EUR")}) {
    if (text.starts_with(sign)) {
      text = Stripped(text.substr(sign.size()));
      break;
    }
  }
  // Digits, commas between groups of three, then an optional decimal part.
  std::string digits;
  std::size_t pos = 0;
  std::size_t group = 0;
  bool comma = false;
  while (pos < text.size() && (IsDigit(text[pos]) || text[pos] == ',')) {
    if (text[pos] == ',') {
      // The first group may have one to three digits and later ones exactly three: "1,234,567"
      // passes, "1234,567" and "1,,234" do not.
      if (group == 0 || (comma && group != 3) || (!comma && group > 3)) {
        return std::nullopt;
      }
      comma = true;
      group = 0;
    } else {
      digits.push_back(text[pos]);
      ++group;
    }
    ++pos;
  }
  // No comma closes the last group, so "1,20" is caught here. Nine digits at most keep the value
  // within 32 bits.
  if (digits.empty() || (comma && group != 3) || digits.size() > 9) {
    return std::nullopt;
  }
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && IsDigit(text[pos])) {
      ++pos;
    }
  }
  if (pos != text.size()) {
    return std::nullopt;
  }
  int32_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

}  // namespace resultsfile

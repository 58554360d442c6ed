/*
 * Turns rating, class and beaten-distance texts into small integers, with no value for whatever
 * does not fit the expected form. The beaten distance is the involved one: short names are tried
 * first, then a whole number taken off the front by LeadingWhole, then a decimal part or a vulgar
 * fraction, and nothing may be left over.
 */
#include "resultsfile/form_figures.h"

#include <array>
#include <string>

#include "resultsfile/amounts.h"
#include "resultsfile/folded.h"

namespace resultsfile {

namespace {

// The whole number the text begins with, and the text after it.
std::optional<int32_t> LeadingWhole(std::string_view& text) {
  // A fifth digit fails, which keeps the value under 10000 and clear of overflow. On failure the
  // caller's text is left as it was.
  int32_t value = 0;
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    if (digits == 4) {
      return std::nullopt;
    }
    value = value * 10 + (text[digits] - '0');
    ++digits;
  }
  if (digits == 0) {
    return std::nullopt;
  }
  text.remove_prefix(digits);
  return value;
}

}  // namespace

std::optional<int16_t> OfficialRatingOf(std::string_view text) {
  const std::optional<int16_t> rating = SmallNumberOf(text);
  if (!rating || *rating < 1 || *rating > 250) {
    return std::nullopt;
  }
  return rating;
}

std::optional<int16_t> RaceClassOf(std::string_view text) {
  // Kept in a named string because rest is a view into it. "Class 4" folds to "class4" and leaves
  // "4"; "Class 10" leaves two characters and has no class.
  std::string folded = Folded(text);
  std::string_view rest = folded;
  if (rest.starts_with("class")) {
    rest.remove_prefix(5);
  }
  if (rest.size() != 1 || rest[0] < '1' || rest[0] > '7') {
    return std::nullopt;
  }
  return static_cast<int16_t>(rest[0] - '0');
}

std::optional<int16_t> BeatenTenthsOf(std::string_view text) {
  const std::string folded = Folded(text);
  struct Short {
    std::string_view text;
    int16_t tenths;
  };
  static constexpr std::array<Short, 7> kShort = {
      {{"dht", 0}, {"nse", 1}, {"shd", 1}, {"hd", 2}, {"snk", 3}, {"nk", 3}, {"dist", 300}}};
  for (const Short& distance : kShort) {
    if (folded == distance.text) {
      return distance.tenths;
    }
  }
  std::string_view rest = folded;
  int32_t tenths = 0;
  // Empty text goes in here too and fails for want of a digit. ".5" and "½" skip this step and
  // start from 0 tenths.
  if (rest.empty() || (rest[0] >= '0' && rest[0] <= '9')) {
    const std::optional<int32_t> whole = LeadingWhole(rest);
    // 999 lengths are 9990 tenths, and the largest decimal part adds 10, so the result fits
    // int16_t.
    if (!whole || *whole > 999) {
      return std::nullopt;
    }
    tenths = *whole * 10;
  }
  if (rest.starts_with('.')) {
    rest.remove_prefix(1);
    if (rest.empty() || rest[0] < '0' || rest[0] > '9') {
      return std::nullopt;
    }
    // The nearest tenth: the first two decimals decide it.
    int32_t hundredths = (rest[0] - '0') * 10;
    rest.remove_prefix(1);
    if (!rest.empty() && rest[0] >= '0' && rest[0] <= '9') {
      hundredths += rest[0] - '0';
    }
    while (!rest.empty() && rest[0] >= '0' && rest[0] <= '9') {
      rest.remove_prefix(1);
    }
    // Halves round up, and the carry reaches the whole lengths: "1.25" gives 10 + 30 / 10 = 13,
    // and "1.96" gives 10 + 101 / 10 = 20. Later decimals were skipped, so "0.049" is 0.
    tenths += (hundredths + 5) / 10;
    return rest.empty() ? std::optional<int16_t>(static_cast<int16_t>(tenths)) : std::nullopt;
  }
  // A vulgar fraction after the lengths, or alone.
  struct Fraction {
    std::string_view text;
    int16_t tenths;
  };
  static constexpr std::array<Fraction, 3> kFractions = {
      {{"\u00BD", 5}, {"\u00BC", 3}, {"\u00BE", 8}}};
  // A quarter is 2.5 tenths and three quarters 7.5, both rounded up in the table, so "2¼" is 20 +
  // 3 = 23.
  for (const Fraction& fraction : kFractions) {
    if (rest == fraction.text) {
      return static_cast<int16_t>(tenths + fraction.tenths);
    }
  }
  if (!rest.empty() || folded.empty()) {
    return std::nullopt;
  }
  return static_cast<int16_t>(tenths);
}

}  // namespace resultsfile

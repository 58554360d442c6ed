/*
 * Reads a starting price and gives none when the text does not parse. Fractional odds keep the
 * numbers as written, while decimal odds go to the price ladder for a match. In both, a number
 * must use up its whole text.
 */
#include "resultsfile/starting_price.h"

#include <charconv>
#include <cmath>
#include <string>

#include "race/price_ladder.h"
#include "resultsfile/folded.h"

namespace resultsfile {

namespace {

// Parsing into an int lets 32768 be refused by the range test instead of wrapping in the cast.
std::optional<int16_t> OddsNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || ptr != end || value < 1 || value > 32767) {
    return std::nullopt;
  }
  return static_cast<int16_t>(value);
}

}  // namespace

std::optional<race::Price> OddsOfFraction(std::string_view text) {
  std::string folded = Folded(text);
  while (!folded.empty() &&
         (folded.back() == 'f' || folded.back() == 'j' || folded.back() == 'c')) {
    folded.pop_back();
  }
  if (folded == "evens" || folded == "evs" || folded == "evn" || folded == "even") {
    return race::Price{1, 1};
  }
  const std::size_t slash = folded.find('/');
  if (slash == std::string::npos) {
    return std::nullopt;
  }
  const std::optional<int16_t> numerator = OddsNumber(std::string_view(folded).substr(0, slash));
  // Splits at the first slash only, so "5/2/1" fails on "2/1". The pair is not reduced: "4/2"
  // stays 4/2.
  const std::optional<int16_t> denominator = OddsNumber(std::string_view(folded).substr(slash + 1));
  if (!numerator || !denominator) {
    return std::nullopt;
  }
  return race::Price{*numerator, *denominator};
}

std::optional<race::Price> OddsOfDecimal(std::string_view text) {
  const std::string_view stripped = Stripped(text);
  double decimal = 0.0;
  const char* end = stripped.data() + stripped.size();
  const auto [ptr, error] = std::from_chars(stripped.data(), end, decimal);
  // from_chars also accepts "inf" and "nan", hence the finiteness test.
  if (stripped.empty() || error != std::errc() || ptr != end || !std::isfinite(decimal) ||
      !(decimal > 1.0)) {
    return std::nullopt;
  }
  return race::NearestLadderPrice(decimal);
}

}  // namespace resultsfile

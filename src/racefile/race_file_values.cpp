/*
 * Turns the string values of a race file into numbers and codes, and weights back into text. Odds
 * and weights are cut at their first separator and both pieces go to one digit reader, which holds
 * the range checks; race types and goings are matched against the names their own modules list. A
 * parser takes the whole text or gives nullopt, so callers never see a partly read value. No state
 * is kept between calls.
 */
#include "racefile/race_file_values.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "form/going.h"
#include "numeric/int16.h"

namespace racefile {

namespace {

constexpr int32_t kPoundsPerStone = 14;

// ASCII letters only, whatever the locale; the bytes of other UTF-8 characters pass unchanged.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view other) {
  if (text.size() != other.size()) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Lower(text[i]) != Lower(other[i])) {
      return false;
    }
  }
  return true;
}

// Decimal digits only, at most `largest`.
std::optional<int32_t> Digits(std::string_view text, int32_t largest) {
  if (text.empty()) {
    return std::nullopt;
  }
  int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
    // Checked after each digit, so value stays far inside 64 bits however long the text is.
    // Leading zeros pass: "007" gives 7.
    if (value > largest) {
      return std::nullopt;
    }
  }
  return static_cast<int32_t>(value);
}

}  // namespace

std::optional<race::Price> ParseOdds(std::string_view text) {
  if (EqualsIgnoringCase(text, "evens")) {
    return race::Price{1, 1};
  }
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) {
    return std::nullopt;
  }
  // A second slash is refused here too: "9/2/1" leaves "2/1" for the denominator, and Digits takes
  // no slash.
  const auto numerator = Digits(text.substr(0, slash), std::numeric_limits<int16_t>::max());
  const auto denominator = Digits(text.substr(slash + 1), std::numeric_limits<int16_t>::max());
  if (!numerator || !denominator || (*numerator == 0 && *denominator == 0)) {
    return std::nullopt;
  }
  return race::Price{static_cast<int16_t>(*numerator), static_cast<int16_t>(*denominator)};
}

std::optional<int16_t> ParseWeight(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) {
    text.remove_prefix(1);
  }
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) {
    return std::nullopt;
  }
  // 32768, one more than the largest positive value, so that "-2340-8" (2340 * 14 + 8 = 32768) can
  // reach -32768. The product below still fits 32 bits.
  const int32_t largest = -int32_t{std::numeric_limits<int16_t>::min()};
  const auto stones = Digits(text.substr(0, dash), largest);
  const auto pounds = Digits(text.substr(dash + 1), kPoundsPerStone - 1);
  if (!stones || !pounds) {
    return std::nullopt;
  }
  const int32_t magnitude = *stones * kPoundsPerStone + *pounds;
  return numeric::ExactInt16(negative ? -magnitude : magnitude);
}

std::string FormatWeight(int16_t weightPounds) {
  const int32_t magnitude = std::abs(int32_t{weightPounds});
  // The sign is written apart from the stones, since a weight of -5 has 0 stones: it becomes
  // "-0-5", which ParseWeight reads back as -5.
  std::string text = weightPounds < 0 ? "-" : "";
  text.append(std::to_string(magnitude / kPoundsPerStone));
  text.push_back('-');
  text.append(std::to_string(magnitude % kPoundsPerStone));
  return text;
}

std::optional<race::Clock> ParseClockTime(std::string_view text) {
  const std::optional<race::Clock> clock = race::ClockOf(text);
  if (!clock || clock->hasSeconds) {
    return std::nullopt;
  }
  return clock;
}

bool IsCardTime(const race::Clock& time) {
  return time.hours >= 1 && time.hours <= 12 && time.minutes >= 0 && time.minutes <= 59;
}

std::optional<racecard::RaceType> ParseRaceType(std::string_view text) {
  for (const racecard::RaceType type : {racecard::kFlat, racecard::kHurdle, racecard::kChase}) {
    if (EqualsIgnoringCase(text, race::RaceKindName(type))) {
      return type;
    }
  }
  return std::nullopt;
}

std::optional<int16_t> ParseGoingName(std::string_view text) {
  for (const form::Going& going : form::kGoings) {
    if (EqualsIgnoringCase(text, going.menuName)) {
      return going.code;
    }
  }
  return std::nullopt;
}

}  // namespace racefile

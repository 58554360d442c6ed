/*
 * Converts a verdict's forecast and going between the report's texts and the numbers the book
 * keeps. StoreVerdict reads both texts, and ForecastText and GoingText write them back. An empty
 * text and an empty optional stand for each other in both directions.
 */
#include "book/stored_verdict.h"

#include <charconv>

#include "form/going.h"

namespace book {

namespace {

bool ReadForecast(std::string_view text, std::optional<race::Price>& forecast) {
  if (text.empty()) {
    forecast.reset();
    return true;
  }
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) {
    return false;
  }
  const auto number = [](std::string_view digits, int16_t& value) {
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole part must be a number from 1 to 32767: "2x" leaves characters over, 40000 does not
    // fit and 0 is refused.
    return error == std::errc() && end == digits.data() + digits.size() && value > 0;
  };
  race::Price odds;
  if (!number(text.substr(0, slash), odds.numerator) ||
      !number(text.substr(slash + 1), odds.denominator)) {
    return false;
  }
  // Only a text that the numbers give back exactly.
  forecast = odds;
  // "05/2" parses as 5 and 2 but is written back as "5/2", so it is refused.
  return ForecastText(forecast) == text;
}

bool ReadGoing(std::string_view text, std::optional<int16_t>& goingCode) {
  if (text.empty()) {
    goingCode.reset();
    return true;
  }
  for (const form::Going& going : form::kGoings) {
    if (going.fullName == text) {
      goingCode = going.code;
      return true;
    }
  }
  return false;
}

}  // namespace

// Use stored only when this returns true: a bad going leaves the new forecast already set, and a
// bad forecast leaves the going unread.
bool StoreVerdict(std::string_view forecast, std::string_view going, StoredVerdict& stored) {
  return ReadForecast(forecast, stored.forecast) && ReadGoing(going, stored.goingCode);
}

std::string ForecastText(const std::optional<race::Price>& forecast) {
  if (!forecast) {
    return {};
  }
  return std::to_string(forecast->numerator) + "/" + std::to_string(forecast->denominator);
}

std::string GoingText(const std::optional<int16_t>& goingCode) {
  if (!goingCode) {
    return {};
  }
  const form::Going* going = form::GoingOfCode(*goingCode);
  // A code that matches no going gives an empty text, the same as none.
  return going != nullptr ? std::string(going->fullName) : std::string();
}

}  // namespace book

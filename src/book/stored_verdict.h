// How the form book stores a runner's verdict: the forecast price as its two
// numbers ("5/2" as 5 and 2) and the going it runs best on as its going code
// ("Good to Soft" as 4), each none when the verdict has none; and the texts
// they are read back as, the very texts kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "racecard/typed_race.h"

namespace book {

struct StoredVerdict {
  std::optional<race::Price> forecast;
  std::optional<int16_t> goingCode;
};

// The numbers of a verdict's texts: false when the forecast is not a price
// written as the report writes one (digits, "/", digits, without leading
// noughts or blanks) or the going not one of the goings' full names.
bool StoreVerdict(std::string_view forecast, std::string_view going, StoredVerdict& stored);

// The texts the numbers stand for.
std::string ForecastText(const std::optional<race::Price>& forecast);
std::string GoingText(const std::optional<int16_t>& goingCode);

}  // namespace book

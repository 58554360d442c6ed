// RaceDate: the day a race was run, with its year, as the model keeps the
// first and last race it was fitted on and as the walk forward orders races.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/race_date.h"

namespace chancemodel {

using RaceDate = calendar::RaceDate;
// YYYY-MM-DD.
using calendar::DateText;
// Reads YYYY-MM-DD (year 1000 to 9999, month 1 to 12, day 1 to 31).
std::optional<RaceDate> DateFromText(std::string_view text);

}  // namespace chancemodel

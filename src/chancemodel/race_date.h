// RaceDate: the day a race was run, with its year, as the model keeps the
// first and last race it was fitted on and as the walk forward orders races.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "race/race_date.h"

namespace chancemodel {

using RaceDate = race::RaceDate;
// YYYY-MM-DD.
using race::DateText;
// Reads YYYY-MM-DD, a day that exists.
using race::DateFromText;

}  // namespace chancemodel

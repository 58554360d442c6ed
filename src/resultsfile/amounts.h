// Amounts: the numbers of a runner's row in a results file, a weight
// ("9-4" stones-pounds, or pounds), a prize ("3493.26", "£3,493.26",
// "€1,200") and the small whole numbers (age, draw, field size).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace resultsfile {

// A whole number from 0 to 999, blanks at the ends allowed.
std::optional<int16_t> SmallNumberOf(std::string_view text);

// "9-4" as stones * 14 + pounds (130), pounds from 0 to 13.
std::optional<int16_t> PoundsOfStones(std::string_view text);

// A prize in whole pounds, the pence dropped: digits with thousands commas
// or none, an optional decimal part, and a £ or € sign (or GBP / EUR)
// before it; "3493.26" is 3493. None for any other text or one of a
// billion or more.
std::optional<int32_t> PrizeOf(std::string_view text);

}  // namespace resultsfile

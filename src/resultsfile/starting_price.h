// StartingPrice: a runner's starting price from a results file as the two
// numbers of the odds: fractional odds as bookmakers write them ("2/1F",
// "11/4J", "5/2C", "Evens", "EvensF", "Evs"), or decimal odds ("3.00") as the
// price of the starting-price ladder nearest them.
#pragma once

#include <optional>
#include <string_view>

#include "racecard/typed_race.h"

namespace resultsfile {

// Fractional odds, with the favourite marks F, J (joint) and C (co-) after
// them dropped; evens (Evens, Evs, Evn, any case) is 1/1. None for any other
// text, or numbers that are 0 or above 32767.
std::optional<race::Price> OddsOfFraction(std::string_view text);

// Decimal odds above 1 (the stake returned with the winnings, per point) as
// the nearest ladder price: 2.75 is 7/4, 1.62 is 8/13. None for any other
// text.
std::optional<race::Price> OddsOfDecimal(std::string_view text);

}  // namespace resultsfile

// The texts of a race file's values that are not plain numbers: odds
// ("9/2", "evens"), a weight in stones and pounds ("9-0"), the race type and
// the going names, read and written the same way everywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "race/off_time.h"
#include "racecard/race_card.h"
#include "racecard/typed_race.h"

namespace racefile {

// "N/D" with N and D whole numbers 0 to 32767, not both 0, or "evens" in any
// letter case (1/1). Nothing else: no blanks, no signs.
std::optional<race::Price> ParseOdds(std::string_view text);
// ParseOdds reads "N/D" as race::PriceText writes it.

// "S-P": stones and pounds 0 to 13, as racing papers print weights, the
// whole weight within 16 bits; a leading "-" makes it negative.
std::optional<int16_t> ParseWeight(std::string_view text);
std::string FormatWeight(int16_t weightPounds);

// A time written as a clock shows it (race::ClockOf): one or two digits of
// hours, "." or ":", and two digits of minutes ("2.30", "12:05"), no seconds.
std::optional<race::Clock> ParseClockTime(std::string_view text);
// A card prints the off on the 12-hour clock: 1.00 to 12.59.
bool IsCardTime(const race::Clock& time);

// "flat", "hurdle" or "chase", in any letter case.
// Written as race::RaceKindName names it.
std::optional<racecard::RaceType> ParseRaceType(std::string_view text);

// The review screen's going names FIRM, GOOD/FIRM, GOOD, GOOD/SOFT, SOFT and
// HEAVY, in any letter case, as going codes 1 to 6.
std::optional<int16_t> ParseGoingName(std::string_view text);

}  // namespace racefile

// DistanceText: a race distance as results files write it, in whole
// furlongs with a half furlong dropped: "8f" and "10.5f" (furlongs), "1m2½f",
// "1m½f", "2m", "7f", "2m4f110y" (miles, furlongs, yards), and a bare number of
// furlongs ("19.5").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace resultsfile {

// The whole furlongs (miles * 8 + furlongs + yards / 220, the part of a
// furlong dropped); none for a text that is not a distance or is not more
// than 0 and less than 100 furlongs.
std::optional<int16_t> FurlongsOf(std::string_view text);

}  // namespace resultsfile

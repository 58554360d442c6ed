// FormFigures: the figures a results file may give besides the result, read
// leniently: the official rating, the race class ("Class 4") and the beaten
// distance in lengths ("1.5", "nk"). A figure that cannot be read is not
// known; it never refuses the row.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace resultsfile {

// The official rating, 1 to 250; none for any other text.
std::optional<int16_t> OfficialRatingOf(std::string_view text);

// The race class, 1 to 7: "Class 4", "class 4" or "4"; none for any other.
std::optional<int16_t> RaceClassOf(std::string_view text);

// The distance behind the winner in tenths of a length, the nearest tenth:
// a number of lengths ("0", "1.5", ".5", "12", "1½", "2¼", "¾"), or a short
// distance as written ("dht" 0, "nse" 0.05 rounded to 1 tenth, "shd" 1,
// "hd" 2, "snk" 3, "nk" 3, "dist" 300), without regard to case; none for any
// other text or more than 999 lengths.
std::optional<int16_t> BeatenTenthsOf(std::string_view text);

}  // namespace resultsfile

// Race distances: whole furlongs, eight to the mile, typed as miles and
// furlongs or as furlongs alone and kept in a 16-bit field. A distance that
// does not fit that field is no distance: the dialogue asks for it again and
// a race file that holds one is refused.
#pragma once

#include <cstdint>
#include <optional>

namespace racecard {

inline constexpr int16_t kFurlongsPerMile = 8;

// miles * 8 + furlongs, worked out in 32 bits; nothing when the total does
// not fit 16 bits. Either number may be negative, as typed.
std::optional<int16_t> FurlongsOf(int16_t miles, int16_t furlongs);

// A distance in furlongs as whole miles and the furlongs beyond them, each
// truncated toward zero as the division is (so -9 is -1 mile -1 furlong).
struct MilesAndFurlongs {
  int16_t miles = 0;
  int16_t furlongs = 0;
};
MilesAndFurlongs MilesAndFurlongsOf(int16_t furlongs);

}  // namespace racecard

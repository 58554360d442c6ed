/*
 * Converts distances both ways; only the sum into furlongs can fail.
 */
#include "racecard/distance.h"

#include "numeric/int16.h"

namespace racecard {

std::optional<int16_t> FurlongsOf(int16_t miles, int16_t furlongs) {
  // 4095 miles 7 furlongs gives 32767, the largest that fits; 4096 miles gives nothing.
  return numeric::ExactInt16(int32_t{miles} * kFurlongsPerMile + furlongs);
}

MilesAndFurlongs MilesAndFurlongsOf(int16_t furlongs) {
  return {static_cast<int16_t>(furlongs / kFurlongsPerMile),
          static_cast<int16_t>(furlongs % kFurlongsPerMile)};
}

}  // namespace racecard

/*
 * Checks the conversion of miles and furlongs to furlongs and back, including that each split
 * joins again to the distance it came from.
 */
#include "racecard/distance.h"

#include <gtest/gtest.h>

#include <optional>

namespace racecard {
namespace {

// 4095 * 8 + 7 is 32767, the largest int16_t, so one furlong more gives nullopt; -4096 * 8 is
// -32768 and still fits.
TEST(FurlongsOf, EightToTheMileAndNothingBeyondSixteenBits) {
  const struct {
    int16_t miles;
    int16_t furlongs;
    std::optional<int16_t> distance;
  } cases[] = {
      {1, 4, 12},
      {0, -3, -3},
      {3, 2, 26},
      {4095, 7, 32767},
      {4096, 0, std::nullopt},
      {4095, 8, std::nullopt},
      {-4096, 0, -32768},
      {-4096, -1, std::nullopt},
      {-32768, -32768, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FurlongsOf(c.miles, c.furlongs), c.distance) << c.miles << " " << c.furlongs;
  }
}

// Both parts take the sign of the distance: -9 gives -1 and -1, not -2 and 7.
TEST(MilesAndFurlongsOf, SplitsAsTheDivisionTruncates) {
  const struct {
    int16_t distance;
    int16_t miles;
    int16_t furlongs;
  } cases[] = {{12, 1, 4}, {7, 0, 7}, {16, 2, 0}, {-9, -1, -1}, {32767, 4095, 7}};
  for (const auto& c : cases) {
    const MilesAndFurlongs split = MilesAndFurlongsOf(c.distance);
    EXPECT_EQ(split.miles, c.miles) << c.distance;
    EXPECT_EQ(split.furlongs, c.furlongs) << c.distance;
    EXPECT_EQ(FurlongsOf(split.miles, split.furlongs), c.distance);
  }
}

}  // namespace
}  // namespace racecard

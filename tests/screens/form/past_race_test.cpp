/*
 * Pins down the starting state of a runner's past races and the small calculations made on them: a
 * going code to a score, and odds to a percentage chance. The parts meet in the chance of -1,
 * which marks a race not entered, so the check on odds has to refuse a pair that would work out to
 * it.
 */
#include "form/past_race.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "screens/form/form_entry.h"

namespace form {
namespace {

TEST(PastRace, StartsAsARaceNotEntered) {
  screens::form::FormEntry entry;
  // These values differ from the starting ones, so the checks below fail if StartRunner leaves
  // them in place.
  entry.races[2].spChance = 40;
  entry.races[3].distance = 16;
  entry.raceCount = 2;
  entry.pastCourseName = "CARTMEL";
  screens::form::StartRunner(entry);
  for (int k = 1; k <= 3; ++k) {
    const PastRace& race = entry.races[k];
    EXPECT_EQ(race.dayNumber, 0);
    EXPECT_FALSE(race.onCourseList);
    EXPECT_EQ(race.distance, 2);
    EXPECT_EQ(race.prizeValue, 0);
    EXPECT_EQ(race.goingScore, 0);
    EXPECT_EQ(race.placing, 0);
    EXPECT_EQ(race.spChance, -1);
  }
  EXPECT_EQ(entry.raceCount, 0);
  EXPECT_EQ(entry.pastCourseName, "CARTMEL");  // the typed answers are not per runner
}

TEST(GoingScore, ConvertsTheSixCodesAndNothingElse) {
  const uint8_t expected[] = {0, 10, 30, 60, 100, 140, 170, 0};
  for (int16_t code = 0; code <= 7; ++code) {
    EXPECT_EQ(GoingScore(code), expected[code]) << code;
  }
  // Kept out of the loop because -1 can't index the table.
  EXPECT_EQ(GoingScore(-1), 0);
}

struct OddsCase {
  int16_t numerator;
  int16_t denominator;
  int16_t chance;
};

void PrintTo(const OddsCase& c, std::ostream* out) {
  *out << c.numerator << '/' << c.denominator;
}

class SpChanceCases : public ::testing::TestWithParam<OddsCase> {};

TEST_P(SpChanceCases, IsTheDenominatorsShareInPercentTruncated) {
  const OddsCase& c = GetParam();
  EXPECT_EQ(SpChance(c.numerator, c.denominator), c.chance);
}

// The chance is denominator * 100 / (numerator + denominator) with the fraction dropped: 5/2 gives
// 200 / 7 = 28. A sum of zero gives 0, and a result beyond 16 bits stops at the nearer limit:
// -32768/32767 works out to 3276700 / -1 and gives -32768.
INSTANTIATE_TEST_SUITE_P(
    Odds, SpChanceCases,
    ::testing::Values(OddsCase{5, 2, 28}, OddsCase{1, 1, 50}, OddsCase{100, 30, 23},
                      OddsCase{0, 1, 100}, OddsCase{1, 0, 0}, OddsCase{2, 1, 33},
                      OddsCase{1, 3, 75}, OddsCase{100, 1, 0},
                      // Beyond 327 the product needs more than 16 bits.
                      OddsCase{1, 328, 99}, OddsCase{0, 32767, 100}, OddsCase{32767, 32767, 50},
                      OddsCase{1, 32767, 99}, OddsCase{32767, 1, 0},
                      // Odds the entry refuses still give a defined value.
                      OddsCase{0, 0, 0}, OddsCase{5, -5, 0}, OddsCase{-3, 1, -50},
                      OddsCase{-32768, 32767, -32768}, OddsCase{32767, -32768, 32767}));

TEST(AreUsableOdds, TakesNumbersNotNegativeAndNotBothZero) {
  EXPECT_TRUE(AreUsableOdds(5, 2));
  EXPECT_TRUE(AreUsableOdds(0, 1));
  EXPECT_TRUE(AreUsableOdds(1, 0));
  EXPECT_TRUE(AreUsableOdds(32767, 32767));
  EXPECT_FALSE(AreUsableOdds(0, 0));
  EXPECT_FALSE(AreUsableOdds(5, -5));
  EXPECT_FALSE(AreUsableOdds(-101, 1));  // would give -1, the mark of a race not entered
  EXPECT_FALSE(AreUsableOdds(1, -2));
}

}  // namespace
}  // namespace form

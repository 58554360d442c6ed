// PastRace: one previous race of the runner under entry, its initial values,
// and the conversions of what the user types (going code, starting price).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace form {

struct PastRace {
  int16_t dayNumber = 0;  // race 1 only
  bool onCourseList = false;
  int16_t distance = 2;  // furlongs
  int32_t prizeValue = 0;
  uint8_t goingScore = 0;
  int16_t placing = 0;    // 1 first, 2 second, ...; 0 fell, unseated, pulled up
  int16_t spChance = -1;  // percentage chance; -1: race not entered
};

// A runner's form is its last three races at most.
inline constexpr int16_t kMostPastRaces = 3;
// A past race's course name is kept to this many characters.
inline constexpr std::size_t kPastCourseLength = 255;

// Races 1 to 3 of one runner; index 0 unused.
using PastRaces = std::array<PastRace, kMostPastRaces + 1>;

// GoingCode 1 to 6 to GoingScore 10, 30, 60, 100, 140, 170 (form/going.h);
// 0 for any other code.
uint8_t GoingScore(int16_t goingCode);
// The going code of a GoingScore; 0 for a score that no code gives.
int16_t GoingCode(uint8_t goingScore);

// Odds the starting-price question accepts: neither number negative, and not
// both 0. Only these give a percentage that the rating can use.
bool AreUsableOdds(int16_t spNumerator, int16_t spDenominator);

// The starting price spNumerator/spDenominator as a percentage chance:
// (spDenominator * 100) div (spNumerator + spDenominator), truncating toward
// zero. Worked in 32 bits, so usable odds always give 0 to 100 whatever their
// size. Odds that add up to 0 give 0 (no chance); a result of other odds that
// does not fit 16 bits is clamped to the nearest 16-bit value.
int16_t SpChance(int16_t spNumerator, int16_t spDenominator);

}  // namespace form

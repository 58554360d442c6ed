#include "form/past_race.h"

#include <limits>

namespace form {

uint8_t GoingScore(int16_t goingCode) {
  switch (goingCode) {
    case 1:
      return 10;
    case 2:
      return 30;
    case 3:
      return 60;
    case 4:
      return 100;
    case 5:
      return 140;
    case 6:
      return 170;
    default:
      return 0;
  }
}

int16_t GoingCode(uint8_t goingScore) {
  for (int16_t code = 1; code <= 6; ++code) {
    if (GoingScore(code) == goingScore && goingScore != 0) {
      return code;
    }
  }
  return 0;
}

bool AreUsableOdds(int16_t spNumerator, int16_t spDenominator) {
  return spNumerator >= 0 && spDenominator >= 0 && (spNumerator > 0 || spDenominator > 0);
}

int16_t SpChance(int16_t spNumerator, int16_t spDenominator) {
  const int32_t sum = int32_t{spNumerator} + int32_t{spDenominator};
  if (sum == 0) {
    return 0;
  }
  const int32_t chance = (int32_t{spDenominator} * 100) / sum;
  if (chance > std::numeric_limits<int16_t>::max()) {
    return std::numeric_limits<int16_t>::max();
  }
  if (chance < std::numeric_limits<int16_t>::min()) {
    return std::numeric_limits<int16_t>::min();
  }
  return static_cast<int16_t>(chance);
}

}  // namespace form

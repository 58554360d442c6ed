/*
 * Converts goings through one shared table and turns odds into a whole percentage.
 */
#include "form/past_race.h"

#include "form/going.h"
#include "numeric/int16.h"

namespace form {

uint8_t GoingScore(int16_t goingCode) {
  const Going* going = GoingOfCode(goingCode);
  // No going scores 0, so 0 marks an unknown code.
  return going != nullptr ? going->score : 0;
}

int16_t GoingCode(uint8_t goingScore) {
  const Going* going = GoingOfScore(goingScore);
  return going != nullptr ? going->code : 0;
}

bool AreUsableOdds(int16_t spNumerator, int16_t spDenominator) {
  // 0/0 is refused, but 0/1 passes.
  return spNumerator >= 0 && spDenominator >= 0 && (spNumerator > 0 || spDenominator > 0);
}

int16_t SpChance(int16_t spNumerator, int16_t spDenominator) {
  const int32_t sum = int32_t{spNumerator} + int32_t{spDenominator};
  if (sum == 0) {
    return 0;
  }
  // 5/2 gives 200 / 7 = 28, the fraction dropped; 32 bits hold the product.
  return numeric::SaturateToInt16((int32_t{spDenominator} * 100) / sum);
}

}  // namespace form

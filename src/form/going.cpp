/*
 * Scans the constant table kGoings, so a returned pointer stays valid for the whole run.
 */
#include "form/going.h"

namespace form {

const Going* GoingOfCode(int16_t goingCode) {
  for (const Going& going : kGoings) {
    if (going.code == goingCode) {
      return &going;
    }
  }
  return nullptr;
}

// Only exact scores match: 60 finds Good, 61 gives null.
const Going* GoingOfScore(uint8_t goingScore) {
  for (const Going& going : kGoings) {
    if (going.score == goingScore) {
      return &going;
    }
  }
  return nullptr;
}

}  // namespace form

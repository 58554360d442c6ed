#include "form/past_race.h"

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

}  // namespace form

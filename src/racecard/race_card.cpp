#include "racecard/race_card.h"

#include "console/dialogue.h"

namespace racecard {

RaceType RaceTypeOf(char flatAnswer, char hurdleAnswer) {
  if (console::IsYes(flatAnswer)) {
    return kFlat;
  }
  return console::IsYes(hurdleAnswer) ? kHurdle : kChase;
}

int16_t DayNumber(int16_t day, int16_t month) {
  return static_cast<int16_t>((month - 1) * 30 + day);
}

}  // namespace racecard

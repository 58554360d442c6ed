/*
 * Derives the race type and day number by pure calculation.
 */
#include "racecard/race_card.h"

#include "text/answer.h"

namespace racecard {

RaceType RaceTypeOf(char flatAnswer, char hurdleAnswer) {
  // A yes here wins, whatever hurdleAnswer holds.
  if (text::IsYes(flatAnswer)) {
    return kFlat;
  }
  return text::IsYes(hurdleAnswer) ? kHurdle : kChase;
}

int16_t DayNumber(int16_t day, int16_t month) {
  // Day numbers can coincide: 31 January and 1 February both give 31.
  return static_cast<int16_t>((month - 1) * kDayNumberMonthDays + day);
}

}  // namespace racecard

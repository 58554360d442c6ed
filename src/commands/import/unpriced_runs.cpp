/*
 * Fills in missing starting prices in place, before the import adds the race to the book: in a
 * field of 12, 11 to 1.
 */
#include "commands/import/unpriced_runs.h"

namespace commands::import {

race::Price EvenShareOfField(int16_t fieldSize) {
  if (fieldSize <= 2) {
    return {1, 1};
  }
  return {static_cast<int16_t>(fieldSize - 1), 1};
}

void PriceUnpricedRuns(race::RaceRuns& race) {
  for (race::HorseRun& run : race.runs) {
    if (!run.startingPrice) {
      run.startingPrice = EvenShareOfField(race.fieldSize);
    }
  }
}

}  // namespace commands::import

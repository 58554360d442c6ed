// The one choice the import makes for the book: a run the file gives no
// starting price for is kept at the even share of its field, (runners - 1)
// to 1, so that the market neither helps nor hurts a horse whose price
// nobody recorded.
#pragma once

#include <cstdint>

#include "race/price.h"
#include "race/race_runs.h"

namespace commands::import {

// The price a run without one is kept at, in a field of fieldSize runners:
// fieldSize - 1 to 1, and evens in a field of two or fewer.
race::Price EvenShareOfField(int16_t fieldSize);

// Every run of the race without a starting price given the even share of
// its field; priced runs stay as they are.
void PriceUnpricedRuns(race::RaceRuns& race);

}  // namespace commands::import

// ImportedRaceOf: a race read from a results file as the form book keeps it.
// The values are already the program's own (course as typed, going code,
// whole furlongs, two-number prices); what this adds is the book's shape and
// the one choice the book needs made: a run the file gives no starting price
// for is kept at the even share of its field, (runners - 1) to 1, so that the
// market neither helps nor hurts a horse whose price nobody recorded.
#pragma once

#include <cstdint>
#include <string>

#include "book/imported_race.h"
#include "racecard/typed_race.h"
#include "resultsfile/result_race.h"

namespace commands::import {

// The price a run without one is kept at, in a field of fieldSize runners:
// fieldSize - 1 to 1, and evens in a field of two or fewer.
race::Price EvenShareOfField(int16_t fieldSize);

// The race, with every run of it in the file's order.
::book::ImportedRace ImportedRaceOf(const resultsfile::ResultRace& race);

// The off as the book keeps it: 24-hour "HH:MM" (810 minutes is "13:30").
std::string BookOffTime(int16_t offMinutes);

}  // namespace commands::import

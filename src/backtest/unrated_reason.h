// Why the method does not rate a race of the book as its result gives it,
// whatever its runners' form: the reasons a race is left out of the record
// before any form is recalled for it.
#pragma once

#include "backtest/rate_history.h"
#include "book/imported_race.h"
#include "book/kept_race.h"

namespace backtest {

// The reason (one of rate_history.h's), or null when the method may rate it.
const char* UnratedReason(const book::ImportedRace& race, const Filter& filter);
const char* UnratedReason(const book::KeptRace& race);

}  // namespace backtest

// Races to keep in a form book, made to a pattern, for the form book's tests
// and its writer helper. (Their files go in a testing_support::TempDir.)
#pragma once

#include <string>

#include "book/kept_race.h"
#include "racecard/typed_race.h"

namespace book_testing {

// A past race of the given course, placing and date (0/0 for no date).
racecard::TypedPastRace PastRace(const std::string& course, int16_t placing, int16_t day = 0,
                                 int16_t month = 0);

// Race number n of a pattern: "RACE n" at CATTERICK-like values, with
// RunnersIn(n) runners, each with three past races.
int RunnersIn(int64_t n);
racecard::TypedRace PatternRace(int64_t n);
// One verdict per runner: ratings falling in card order.
book::KeptVerdicts AnalysisOf(const racecard::TypedRace& race);

}  // namespace book_testing

// The typed answers that enter a recorded race through the dialogue, so that
// a race can be both typed and analysed from its record, and the two compared.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "racecard/typed_race.h"

namespace testing_support {

// The answers of one race from "Is the race a Flat race?" to the end-of-race
// key, with a printed copy, then no further race. The course and times are
// typed as they are; no amendment is made.
std::vector<std::string> AnswersForRecord(const racecard::TypedRace& race);

// A whole session: the introduction (colour on), the race, the farewell.
std::vector<std::string> SessionAnswersForRecord(const racecard::TypedRace& race);

// A race of random but valid values: every field within what a race file
// takes, 0 to 14 runners with 0 to 3 past races each, prices on some.
racecard::TypedRace RandomRace(std::mt19937& random);

}  // namespace testing_support

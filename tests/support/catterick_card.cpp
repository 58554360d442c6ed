/*
 * Builds a race file's text by joining three pieces: the race table, the caller's runners and two
 * fixed runners. kRace ends with an empty line, so the next table starts on a line of its own.
 */
#include "support/catterick_card.h"

namespace testing_support {

namespace {

const char kRace[] = R"(turfomex = 1
[race]
type = "flat"
course = "CATTERICK"
day = 15
month = 6
time = "2.30"
furlongs = 8

)";

// In TOML a "[[runners.form]]" table belongs to the last "[[runners]]" above it, so the order of
// these tables decides whose form each one is.
const char kTwoRunners[] = R"([[runners]]
name = "RIVER DANCE"
age = 4
weight = "10-0"
draw = 7
price = "6/4"

[[runners.form]]
day = 10
month = 5
course = "YORK"
furlongs = 7
prize = 3000
going = 5
placing = 2
sp = "4/1"

[[runners]]
name = "SEA BIRD"
age = 3
weight = "9-0"
draw = 4
price = "9/2"

[[runners.form]]
day = 1
month = 6
course = "REDCAR"
furlongs = 8
prize = 5000
going = "Good"
placing = 1
sp = "2/1"
)";

}  // namespace

std::string CatterickCard(const std::string& first) {
  return kRace + first + kTwoRunners;
}

}  // namespace testing_support

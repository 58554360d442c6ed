// A race file of the 2.30 at CATTERICK on 15 June, a mile on the flat, for
// the tests through the binary that load one: RIVER DANCE (6/4, second at
// YORK on going typed as 5) and SEA BIRD (9/2, a winner at REDCAR on "Good"),
// after whatever runners a test puts first on the card.
#pragma once

#include <string>

namespace testing_support {

// first: the runners before those two, each a "[[runners]]" table followed
// by a blank line.
std::string CatterickCard(const std::string& first = "");

}  // namespace testing_support

// RunCards: the cards command. Each race of the racecards files named is
// written into a folder as a TOML race file of today's runners, named as
// --save names a race, so that one race can be corrected and loaded into
// the dialogue (--load), or analysed with analyse.
#pragma once

#include <ostream>

#include "requests/cards_request.h"

namespace commands::cards {

// Writes the path of each race file written to out, one a line, and to err
// the races refused, what each file left out, and why a file cannot be read
// or is no racecards file. Gives 73 at once when the folder cannot be made;
// else the worst (status/worse_status.h) of 74 when a race file or out
// could not be written, 66 when a file could not be read and 65 when a file
// or a race was refused; else 0.
int RunCards(const requests::CardsRequest& command, std::ostream& out, std::ostream& err);

}  // namespace commands::cards

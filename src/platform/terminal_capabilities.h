// What the user's terminal type can do, as its terminfo entry says, for the
// painter: only whether an erase fills with the current background colour.
#pragma once

namespace platform {

// True when the terminfo entry of the terminal type `term` has "bce"
// (background colour erase), and also when the type has no entry there
// (nullptr, empty, or not installed), for which erasing in the current
// background is the assumption every common terminal meets.
bool ErasesInBackgroundColour(const char* term);

}  // namespace platform

// Word wrap: a text cut into lines of at most a given number of characters,
// broken at blanks, a word longer than a whole line broken inside it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// The lines of text, each at most width characters (width 1 or more). Runs of
// blanks between words are kept inside a line and dropped at a break; an
// empty text gives one empty line.
std::vector<std::string> WrapWords(std::string_view text, std::size_t width);

// Whether the single blank between two words holds them on one line (a
// number and its unit, say); a word is the text between blanks.
using KeepTogether = bool (*)(std::string_view before, std::string_view after);

// As above, except that words joined by a single blank for which keep is
// true are wrapped as one word.
std::vector<std::string> WrapWords(std::string_view text, std::size_t width, KeepTogether keep);

}  // namespace text

// Right alignment in a width of characters, as the console writes a value
// with a width and as the printed copy lays out its columns.
#pragma once

#include <string>
#include <string_view>

namespace text {

// Blanks first to make up width characters (code points), then text; a text
// as long as the width or longer is given whole, and so is any text for a
// width of 0 or less.
std::string RightAligned(std::string_view text, int width);

}  // namespace text

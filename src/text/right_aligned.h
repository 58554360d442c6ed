// Alignment in a width, as the console writes a value with a width and as the
// printed copy and the command's text lay out their columns. A width is
// counted in characters for the screen, where every character takes one cell,
// and in columns for text that keeps its characters as they are (the paper,
// standard output), where a wide character takes two and a combining accent
// none.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

enum class Measure { kCharacters, kColumns };

// The width of text: its characters (code points) or its columns.
std::size_t WidthOf(std::string_view text, Measure measure);

// Blanks first to make up width, then text; a text as wide as the width or
// wider is given whole, and so is any text for a width of 0 or less.
std::string RightAligned(std::string_view text, int width, Measure measure = Measure::kCharacters);
// text, then blanks to make up width.
std::string LeftAligned(std::string_view text, std::size_t width,
                        Measure measure = Measure::kCharacters);

}  // namespace text

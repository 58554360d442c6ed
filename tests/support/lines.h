// Reading back what a test got: a transcript or a screen's text as lines,
// how often something appears in it, and the blanks of a layout.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// text cut at each "\n"; a last line without one is a line too.
std::vector<std::string> SplitLines(std::string_view text);
// How many times part appears in text, counting overlapping ones.
int Occurrences(std::string_view text, std::string_view part);
// How many of the lines are exactly line.
int Count(const std::vector<std::string>& lines, std::string_view line);
// The index of the first of the lines that is exactly line; lines.size() when
// none is.
std::size_t IndexOf(const std::vector<std::string>& lines, std::string_view line);
std::string Blanks(int count);

}  // namespace testing_support

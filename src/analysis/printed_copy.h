// PrintedCopy: the analysis as the printer receives it, line by line, its
// widths in columns so that a wide or accented name keeps the table's
// columns on paper.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/analysis.h"

namespace analysis {

// The printed copy's lines before the first table line: the course and time,
// the top-rated runner's two lines, an empty line, the others' line, an empty
// line and the heading.
inline constexpr std::size_t kPrintedLinesBeforeTable = 7;
// Without runners: the course and time, and the no-runners line.
inline constexpr std::size_t kPrintedLinesWithoutRunners = 2;
inline constexpr std::size_t kClosingEmptyLines = 3;

// Top to bottom, without line ends: the course and time, the top-rated
// runner, an empty line, the others' line, an empty line, the heading,
// positions 2 to N, and three empty lines. A race without runners prints the
// course and time, the no-runners line and the three empty lines.
std::vector<std::string> PrintedCopy(const Analysis& analysis);

}  // namespace analysis

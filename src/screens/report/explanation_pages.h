// ShowExplanation: the rating explained, after the analysis report. When the
// print-out was asked for, the explanation is printed first, as a print job
// of its own after the analysis. Then, after a key press under the report,
// the pages: a band at the top with the course, the time and the page
// number, and below it the runners in ranked order, as many as fit; every
// page but the last waits for a key. The last page leaves its lower window
// active with room for the end-of-race lines under it.
#pragma once

#include "analysis/analysis.h"
#include "console/console.h"
#include "console/printer_channel.h"

namespace screens::report {

// The window of the runners' lines, rows 3 to 25, under the band of rows 1
// and 2, and what a page holds in it: every page but the last keeps its two
// bottom rows for an empty row and the key prompt; the last keeps five for
// the end-of-race lines (an empty line, three lines and the row the cursor
// ends on).
inline constexpr int kExplanationTop = 3;
inline constexpr int kExplanationRows = 25 - kExplanationTop + 1;
inline constexpr int kLinesOnAPage = kExplanationRows - 2;
inline constexpr int kLinesOnTheLastPage = kExplanationRows - 5;

// Nothing at all for a race without runners.
void ShowExplanation(console::Console& console, char colourMonitor,
                     const analysis::Analysis& analysis, console::PrinterChannel& printer,
                     bool printRequested);

}  // namespace screens::report

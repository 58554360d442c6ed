// ShowAnalysisReport: the print-out question, the analysis in its two windows
// on the screen and, when asked for, the printed copy.
#pragma once

#include "analysis/analysis.h"
#include "console/console.h"
#include "console/printer_channel.h"

namespace screens::report {

// Gives whether the printed copy was asked for.
bool ShowAnalysisReport(console::Console& console, const analysis::Analysis& analysis,
                        char colourMonitor, console::PrinterChannel& printer);

}  // namespace screens::report

// ShowCalibratedPrices: the calibrated prices of the race, after the report
// and any explanation, on a page of their own: a band at the top with the
// course and the time and the title, and below it the lines given (what the
// model was fitted on and a line per runner, or why there is no calibrated
// price). When the print-out was asked for, the lines are printed first, as a
// print job of their own. The page leaves its lower window active with room
// for the end-of-race lines under it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"
#include "console/console.h"
#include "console/printer_channel.h"

namespace screens::report {

inline constexpr std::string_view kCalibratedTitle = "CALIBRATED PRICES:-";

// At most kLinesOnTheLastPage lines (a model line, a heading and fourteen
// runners fit); any beyond are not shown.
void ShowCalibratedPrices(console::Console& console, char colourMonitor,
                          const analysis::Analysis& analysis, const std::vector<std::string>& lines,
                          console::PrinterChannel& printer, bool printRequested);

}  // namespace screens::report

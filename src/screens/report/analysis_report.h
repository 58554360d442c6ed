// ShowAnalysisReport: the print-out question, the analysis in its two windows
// on the screen and, when asked for, the printed copy.
#pragma once

#include "console/console.h"
#include "console/printer_channel.h"
#include "racecard/race_card.h"
#include "racecard/runner_table.h"

namespace report_screens {

// Gives whether the printed copy was asked for.
bool ShowAnalysisReport(console::Console& console, const racecard::RaceCard& card,
                        const racecard::RunnerTable& runners, char colourMonitor,
                        console::PrinterChannel& printer);

}  // namespace report_screens

/*
 * Defines ShowAnalysisReport with an empty body: it ignores its arguments and writes nothing.
 */
#include "report/analysis_report.h"

namespace report {

void ShowAnalysisReport(console::Console&, const racecard::RaceCard&, const racecard::RunnerTable&,
                        char, console::PrinterChannel&) {}

}  // namespace report

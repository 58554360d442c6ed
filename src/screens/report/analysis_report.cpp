#include "screens/report/analysis_report.h"

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/printed_copy.h"
#include "console/dialogue.h"
#include "report/report_lines.h"
#include "screen/colours.h"

namespace screens::report {

namespace {

using screen::kBlack;
using screen::kRed;
using screen::kWhite;

constexpr int kBlinkingRed = screen::kBlink + screen::kRed;  // 132

// The report's own state for one call. The printed copy is made whole at the
// start and sent line by line as the screen reaches the same point.
struct Report {
  console::Console& con;
  console::PrinterChannel& printer;
  char colourMonitor;
  bool printRequested = false;
  std::vector<std::string> copy;
  std::size_t printed = 0;  // lines of copy sent so far
};

// Sends the printed copy's lines up to (not including) line `end`.
void PrintUpTo(Report& r, std::size_t end) {
  if (!r.printRequested) {
    return;
  }
  for (; r.printed < end && r.printed < r.copy.size(); ++r.printed) {
    r.printer.WriteLine(r.copy[r.printed]);
  }
}

void AskAboutPrintOut(Report& r) {
  char answer = '\r';
  console::AskYesNo(r.con, answer, "Would you like to have a print out of the analysis? ... y/n ");
  r.printRequested = answer == 'Y';
  if (!r.printRequested) {
    return;
  }
  // Only a capital Y lets the report go on to the printer.
  do {
    console::AskYesNo(r.con, answer, "Is the printer connected up and switched on? ... y/n ");
  } while (answer != 'Y');
}

void SetUpTopWindow(Report& r) {
  console::SetBackground(r.con, r.colourMonitor, kBlack);
  r.con.ClearWindow();
  r.con.SetWindow(1, 1, 80, 5);
  console::SetBackground(r.con, r.colourMonitor, kWhite);  // shows as light grey
  r.con.ClearWindow();
  console::SetTextColour(r.con, r.colourMonitor, kRed);
  r.con.ClearWindow();
}

using analysis::kPrintedLinesBeforeTable;
using analysis::kPrintedLinesWithoutRunners;

// The three lines of the top-rated runner at position 1 on the screen; then,
// when asked for, the printed copy up to its table.
void ShowTopRated(Report& r, const ::racecard::RaceCard& card, const ::report::RunnerVerdict& top) {
  r.con.WriteLine(::report::CourseAndTimeLine(card));
  r.con.Write(::report::kTopRatedLabel);
  console::SetTextColour(r.con, r.colourMonitor, kBlinkingRed);
  r.con.WriteLine(::report::NameColumn(top.name));
  console::SetTextColour(r.con, r.colourMonitor, kRed);
  r.con.WriteLine(::report::RatingLine(top));
  PrintUpTo(r, kPrintedLinesBeforeTable);
}

// A race that ended its runner entry with no runner has no top-rated horse.
void ShowNoRunners(Report& r, const ::racecard::RaceCard& card) {
  r.con.WriteLine(::report::CourseAndTimeLine(card));
  r.con.WriteLine(::report::kNoRunnersLine);
  PrintUpTo(r, kPrintedLinesWithoutRunners);
}

void SetUpLowerWindow(Report& r) {
  r.con.SetWindow(1, 6, 80, 25);
  console::SetBackground(r.con, r.colourMonitor, kBlack);
  r.con.ClearWindow();
  console::SetTextColour(r.con, r.colourMonitor, kWhite);
}

void ShowTableHeading(Report& r) {
  r.con.WriteLine(::report::kOthersLine);
  r.con.WriteLine(::report::kTableHeading);
  r.con.LineEnd();
}

}  // namespace

bool ShowAnalysisReport(console::Console& console, const analysis::Analysis& analysis,
                        char colourMonitor, console::PrinterChannel& printer) {
  const ::racecard::RaceCard& card = analysis.card;
  Report r{console, printer, colourMonitor, false, {}, 0};
  AskAboutPrintOut(r);
  if (r.printRequested) {
    r.copy = analysis::PrintedCopy(analysis);
    // The spooler's queue names the job by its race.
    r.printer.StartJob(card.course + " " + card.time);
  }
  SetUpTopWindow(r);

  if (analysis.runners.empty()) {
    ShowNoRunners(r, card);
    SetUpLowerWindow(r);
  } else {
    ShowTopRated(r, card, analysis.runners.front().verdict);
    SetUpLowerWindow(r);
    ShowTableHeading(r);
    for (std::size_t p = 1; p < analysis.runners.size(); ++p) {
      r.con.WriteLine(::report::TableLine(analysis.runners[p].verdict));
      // Each table line goes to paper straight after it is on the screen.
      PrintUpTo(r, kPrintedLinesBeforeTable + p);
    }
  }

  if (r.printRequested) {
    PrintUpTo(r, r.copy.size());
    r.con.EndPrintJob(r.printer);
  }
  return r.printRequested;
}

}  // namespace screens::report

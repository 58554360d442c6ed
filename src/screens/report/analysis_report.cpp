#include "screens/report/analysis_report.h"

#include <cstddef>
#include <string>
#include <vector>

#include "console/dialogue.h"
#include "report/forecast.h"
#include "report/report_lines.h"
#include "screen/colours.h"

namespace report_screens {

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

// The printed copy's lines before the first table line: the top block, the
// empty line, the others' line, the empty line and the heading.
constexpr std::size_t kPrintedLinesBeforeTable = 7;
// Without runners: the course and time, and the no-runners line.
constexpr std::size_t kPrintedLinesWithoutRunners = 2;

// The three lines of the top-rated runner at position 1 on the screen; then,
// when asked for, the printed copy up to its table.
void ShowTopRated(Report& r, const racecard::RaceCard& card, const racecard::RunnerTable& runners,
                  int16_t total) {
  r.con.WriteLine(report::CourseAndTimeLine(card));
  r.con.Write(report::kTopRatedLabel);
  console::SetTextColour(r.con, r.colourMonitor, kBlinkingRed);
  r.con.WriteLine(report::TopRatedName(runners));
  console::SetTextColour(r.con, r.colourMonitor, kRed);
  r.con.WriteLine(report::RatingLine(runners, total));
  PrintUpTo(r, kPrintedLinesBeforeTable);
}

// A race that ended its runner entry with no runner has no top-rated horse.
void ShowNoRunners(Report& r, const racecard::RaceCard& card) {
  r.con.WriteLine(report::CourseAndTimeLine(card));
  r.con.WriteLine(report::kNoRunnersLine);
  PrintUpTo(r, kPrintedLinesWithoutRunners);
}

void SetUpLowerWindow(Report& r) {
  r.con.SetWindow(1, 6, 80, 25);
  console::SetBackground(r.con, r.colourMonitor, kBlack);
  r.con.ClearWindow();
  console::SetTextColour(r.con, r.colourMonitor, kWhite);
}

void ShowTableHeading(Report& r) {
  r.con.WriteLine(report::kOthersLine);
  r.con.WriteLine(report::kTableHeading);
  r.con.LineEnd();
}

}  // namespace

bool ShowAnalysisReport(console::Console& console, const racecard::RaceCard& card,
                        const racecard::RunnerTable& runners, char colourMonitor,
                        console::PrinterChannel& printer) {
  Report r{console, printer, colourMonitor, false, {}, 0};
  AskAboutPrintOut(r);
  if (r.printRequested) {
    r.copy = report::PrintedCopy(card, runners);
    // The spooler's queue names the job by its race.
    r.printer.StartJob(card.course + " " + card.time);
  }
  SetUpTopWindow(r);

  const int count = report::ReportedCount(runners);
  if (count < 1) {
    ShowNoRunners(r, card);
    SetUpLowerWindow(r);
  } else {
    const int16_t total = report::ratingTotal(runners);
    ShowTopRated(r, card, runners, total);
    SetUpLowerWindow(r);
    ShowTableHeading(r);
    for (int i = 2; i <= count; ++i) {
      r.con.WriteLine(report::TableLine(runners, i, total));
      // Each table line goes to paper straight after it is on the screen.
      PrintUpTo(r, kPrintedLinesBeforeTable + static_cast<std::size_t>(i - 1));
    }
  }

  if (r.printRequested) {
    PrintUpTo(r, r.copy.size());
    r.con.EndPrintJob(r.printer);
  }
  return r.printRequested;
}

}  // namespace report_screens

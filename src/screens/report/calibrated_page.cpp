/*
 * Prints the calibrated prices as a separate job when asked, then waits for a key and shows the
 * same lines on a fresh page. The job is ended before the key prompt appears. Paper takes every
 * line given, while the screen stops at kLinesOnTheLastPage.
 */
#include "screens/report/calibrated_page.h"

#include "console/dialogue.h"
#include "report/explanation.h"
#include "screen/colours.h"
#include "screens/report/explanation_pages.h"

namespace screens::report {

namespace {

using screen::kBlack;
using screen::kRed;
using screen::kWhite;

constexpr std::string_view kPrompt = "Press any key to see the calibrated prices. ";

}  // namespace

void ShowCalibratedPrices(console::Console& console, char colourMonitor,
                          const analysis::Analysis& analysis, const std::vector<std::string>& lines,
                          console::PrinterChannel& printer, bool printRequested) {
  const ::racecard::RaceCard& card = analysis.card;
  if (printRequested) {
    printer.StartJob(card.course + " " + card.time + " calibrated");
    printer.WriteLine(::report::ExplanationHeading(card));
    printer.WriteLine(kCalibratedTitle);
    printer.WriteLine("");
    for (const std::string& line : lines) {
      printer.WriteLine(line);
    }
    for (int i = 0; i < 3; ++i) {
      printer.WriteLine("");
    }
    console.EndPrintJob(printer);
  }

  // Under what was shown last, in its lower window.
  console.LineEnd();
  console.Write(kPrompt);
  console.WaitKey();
  console.LineEnd();

  // Clears the whole screen first, so nothing of the earlier page remains around the two windows
  // set up next.
  console.SetWindow(1, 1, 80, 25);
  console::SetBackground(console, colourMonitor, kBlack);
  console.ClearWindow();
  console.SetWindow(1, 1, 80, kExplanationTop - 1);
  console::SetBackground(console, colourMonitor, kWhite);  // shows as light grey
  console::SetTextColour(console, colourMonitor, kRed);
  console.ClearWindow();
  // The band was coloured through its own small window, but its text is written through the full
  // screen, so the line end after the title does not scroll the band.
  console.SetWindow(1, 1, 80, 25);
  console.WriteLine(::report::ExplanationHeading(card));
  console.WriteLine(kCalibratedTitle);
  console.SetWindow(1, kExplanationTop, 80, 25);
  console::SetBackground(console, colourMonitor, kBlack);
  console::SetTextColour(console, colourMonitor, kWhite);
  console.ClearWindow();
  // Stops at whichever bound comes first: a short list ends early, and a long one is cut to keep
  // the rows below it free.
  for (std::size_t i = 0; i < lines.size() && i < kLinesOnTheLastPage; ++i) {
    console.WriteLine(lines[i]);
  }
}

}  // namespace screens::report

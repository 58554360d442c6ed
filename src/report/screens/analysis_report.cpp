/*
 * Runs the whole analysis dialogue, from the print-out questions to the end of the print job. The
 * questions come first because Print consults their answer for each later line. Position 1 fills
 * the top window and positions 2 onwards the lower one; nothing is sorted here, so the table must
 * arrive ranked. A single rating total, worked out before the first forecast, serves the whole
 * field. Screen and paper get the same strings, and one Report value carries the console, the
 * printer and the print choice through the helpers.
 */
#include "report/screens/analysis_report.h"

#include <string>
#include <string_view>

#include "console/dialogue.h"
#include "report/forecast.h"
#include "screen/colours.h"
#include "text/utf8.h"

namespace report {

namespace {

using screen::kBlack;
using screen::kRed;
using screen::kWhite;

constexpr int kNameWidth = 20;
constexpr int kCourseWidth = 20;
constexpr int kTimeWidth = 20;
constexpr int kRatingWidth = 6;
constexpr int kForecastWidth = 6;
constexpr int kGoingWidth = 18;

constexpr int kBlinkingRed = screen::kBlink + screen::kRed;  // 132

constexpr std::string_view kTopRatedLabel = "THE TOP-RATED HORSE IS:-  ";
constexpr std::string_view kOthersLine = "The other horses are rated as follows:-";
constexpr std::string_view kTableHeading = "         HORSE      RATING  F/C  PREFERRED GOING";
constexpr std::string_view kNoRecordText = " There is no record of this horse having raced before.";
constexpr std::string_view kNoRunnersLine = "No horses were entered for this race.";

// The report's own state for one call.
struct Report {
  console::Console& con;
  console::PrinterChannel& printer;
  char colourMonitor;
  bool printRequested = false;
};

// text right-aligned in width characters, as the console writes it.
std::string RightAligned(std::string_view text, int width) {
  std::string out;
  const std::size_t length = text::CharacterCount(text);
  // The comparison comes before the subtraction because the lengths are unsigned and would wrap. A
  // 7-character name in 20 gets 13 blanks; a text wider than its column goes in uncut and pushes
  // the later columns right.
  if (width > 0 && length < static_cast<std::size_t>(width)) {
    out.assign(static_cast<std::size_t>(width) - length, ' ');
  }
  out.append(text);
  return out;
}

std::string NumberText(int16_t value) {
  return std::to_string(value);
}

// The print choice is tested here, so callers hand over their paper lines without asking first.
void Print(Report& r, std::string_view line) {
  if (r.printRequested) {
    r.printer.WriteLine(line);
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
    // The question stands before the test because answer still holds the 'Y' of the first
    // question; a plain while loop would never ask it.
    console::AskYesNo(r.con, answer, "Is the printer connected up and switched on? ... y/n ");
  } while (answer != 'Y');
}

void SetUpTopWindow(Report& r) {
  console::SetBackground(r.con, r.colourMonitor, kBlack);
  // This clear works on the window in force at the call; the later ones touch just rows 1 to 5,
  // once the window has been narrowed to them.
  r.con.ClearWindow();
  r.con.SetWindow(1, 1, 80, 5);
  console::SetBackground(r.con, r.colourMonitor, kWhite);  // shows as light grey
  r.con.ClearWindow();
  console::SetTextColour(r.con, r.colourMonitor, kRed);
  r.con.ClearWindow();
}

std::string CourseAndTimeLine(const racecard::RaceCard& card) {
  return RightAligned(card.course, kCourseWidth) + RightAligned(card.time, kTimeWidth);
}

// The three lines of the top-rated runner at position 1 on the screen; then,
// when asked for, the same lines and the table heading on paper.
void ShowTopRated(Report& r, const racecard::RaceCard& card, const racecard::RunnerTable& runners,
                  int16_t total) {
  const std::string courseAndTime = CourseAndTimeLine(card);
  r.con.WriteLine(courseAndTime);

  const std::string name = RightAligned(runners.name[1], kNameWidth);
  r.con.Write(kTopRatedLabel);
  // The name is written apart from its label so that it alone blinks; the colour goes back to
  // plain red before the rating line.
  console::SetTextColour(r.con, r.colourMonitor, kBlinkingRed);
  r.con.WriteLine(name);

  const int16_t rating = runners.rating[1];
  std::string ratingLine = " RATING:- " + NumberText(rating) + " FORECAST SP:- ";
  ratingLine += forecastSp(rating, total);
  ratingLine += preferredGoingText(runners.placedGoingAverage[1], GoingForm::kLong);
  console::SetTextColour(r.con, r.colourMonitor, kRed);
  r.con.WriteLine(ratingLine);

  Print(r, courseAndTime);
  // Paper has no colour change to make, so label and name go out as one line.
  Print(r, std::string(kTopRatedLabel) + name);
  Print(r, ratingLine);
  // On paper the empty line stands before the table heading, not after it.
  Print(r, {});
  Print(r, kOthersLine);
  Print(r, {});
  Print(r, kTableHeading);
}

// A race that ended its runner entry with no runner has no top-rated horse.
void ShowNoRunners(Report& r, const racecard::RaceCard& card) {
  const std::string courseAndTime = CourseAndTimeLine(card);
  r.con.WriteLine(courseAndTime);
  r.con.WriteLine(kNoRunnersLine);
  Print(r, courseAndTime);
  Print(r, kNoRunnersLine);
}

void SetUpLowerWindow(Report& r) {
  // The window moves before the clear, which therefore leaves the top-rated runner in rows 1 to 5
  // standing.
  r.con.SetWindow(1, 6, 80, 25);
  console::SetBackground(r.con, r.colourMonitor, kBlack);
  r.con.ClearWindow();
  console::SetTextColour(r.con, r.colourMonitor, kWhite);
}

void ShowTableHeading(Report& r) {
  r.con.WriteLine(kOthersLine);
  r.con.WriteLine(kTableHeading);
  r.con.LineEnd();
}

std::string TableLine(const racecard::RunnerTable& runners, std::size_t i, int16_t total) {
  std::string line = RightAligned(runners.name[i], kNameWidth);
  // Merit points of -1 choose the sentence, whatever the rating says.
  if (HasNoRecord(runners.meritPoints[i])) {
    line += kNoRecordText;
    return line;
  }
  line += RightAligned(NumberText(runners.rating[i]), kRatingWidth);
  line += RightAligned(forecastSp(runners.rating[i], total), kForecastWidth);
  line += RightAligned(preferredGoingText(runners.placedGoingAverage[i], GoingForm::kShort),
                       kGoingWidth);
  return line;
}

}  // namespace

void ShowAnalysisReport(console::Console& console, const racecard::RaceCard& card,
                        const racecard::RunnerTable& runners, char colourMonitor,
                        console::PrinterChannel& printer) {
  Report r{console, printer, colourMonitor};
  AskAboutPrintOut(r);
  SetUpTopWindow(r);

  // A count above kMaxRunners is cut to it, which bounds the loop below; zero or a negative count
  // takes the branch without runners. ratingTotal gets the table itself, not this cut count.
  const int count =
      runners.runnerCount < racecard::kMaxRunners ? runners.runnerCount : racecard::kMaxRunners;
  if (count < 1) {
    ShowNoRunners(r, card);
    // The lower window is set up here too, so both branches leave the console with the same window
    // and colours.
    SetUpLowerWindow(r);
  } else {
    const int16_t total = ratingTotal(runners);
    ShowTopRated(r, card, runners, total);
    SetUpLowerWindow(r);
    ShowTableHeading(r);
    // Position 1 is already shown above, so a field of one runner gets the table heading and no
    // rows.
    for (int i = 2; i <= count; ++i) {
      const std::string line = TableLine(runners, static_cast<std::size_t>(i), total);
      r.con.WriteLine(line);
      Print(r, line);
    }
  }

  // Print tests the flag by itself, but EndJob does not go through it and needs this guard.
  if (r.printRequested) {
    Print(r, {});
    Print(r, {});
    Print(r, {});
    r.printer.EndJob();
  }
}

}  // namespace report

#include "driver/program.h"

#include <optional>

#include "console/dialogue.h"
#include "form/screens/past_race_entry.h"
#include "intro/introduction.h"
#include "racecard/race_card.h"
#include "racecard/runner_table.h"
#include "racecard/screens/race_details.h"
#include "racecard/screens/runner_list.h"
#include "rating/course_list.h"
#include "rating/ranking.h"
#include "rating/weight_for_age.h"
#include "report/screens/analysis_report.h"
#include "screen/colours.h"

namespace driver {

namespace {

// Everything the driver owns for the whole run.
struct ProgramState {
  char colourMonitor = 'N';
  char analyseAnswer = 'N';
  char sameMeeting = 'N';
  racecard::RaceCard raceCard;
  racecard::RunnerTable runnerTable;
  rating::CourseList courseList;
  rating::WeightForAgeScale weightForAgeScale{};
};

void AnalyseRace(console::Console& con, console::PrinterChannel& printer, ProgramState& s) {
  console::SetBackground(con, s.colourMonitor, screen::kBlue);
  console::SetTextColour(con, s.colourMonitor, screen::kWhite);
  con.ClearWindow();
  racecard::EnterRaceDetails(con, s.raceCard, s.colourMonitor, s.sameMeeting, s.courseList);
  racecard::EnterRunners(con, s.runnerTable, s.colourMonitor, s.raceCard);
  racecard::ReviewRaceDetails(con, s.raceCard, s.colourMonitor, s.courseList);
  racecard::ReviewRunners(con, s.runnerTable, s.colourMonitor, s.raceCard);
  form::AssessRunners(con, s.raceCard, s.colourMonitor, s.runnerTable, s.courseList,
                      s.weightForAgeScale);
  rating::RankRunners(s.runnerTable);
  report::ShowAnalysisReport(con, s.raceCard, s.runnerTable, s.colourMonitor, printer);

  con.LineEnd();
  con.WriteLine("Press any key to clear the screen. ");
  con.WriteLine("It will not be possible to retrieve the information on");
  con.WriteLine("this race once you have done this!");
  con.WaitKey();

  con.SetWindow(1, 1, 80, 25);
  console::SetBackground(con, s.colourMonitor, screen::kBlack);
  console::SetTextColour(con, s.colourMonitor, screen::kGreen);
  con.ClearWindow();
  console::AskYesNo(con, s.analyseAnswer, "Would you like to analyse another race? ... y/n  ");
  if (console::IsYes(s.analyseAnswer)) {
    console::AskYesNo(con, s.sameMeeting, "Is it at the same meeting? ... y/n ");
  }
}

void Run(console::Console& con, console::PrinterChannel& printer, ProgramState& s) {
  rating::BuildCourseList(s.courseList);
  con.SetWindow(1, 1, 80, 25);
  rating::BuildWeightForAgeScale(s.weightForAgeScale);
  if (std::optional<console::RuntimeError> error = printer.Open()) {
    con.FailAtNextWrite(*error);
  }
  intro::ShowIntroduction(con, s.colourMonitor);

  console::SetBackground(con, s.colourMonitor, screen::kBlack);
  console::SetTextColour(con, s.colourMonitor, screen::kGreen);
  con.LineEnd();
  console::AskYesNo(con, s.analyseAnswer, "Would you like to analyse a race? ... y/n  ");
  s.sameMeeting = 'N';
  while (console::IsYes(s.analyseAnswer)) {
    AnalyseRace(con, printer, s);
  }

  con.WriteLine("You are now about to exit from the program.");
  con.LineEnd();
  con.LineEnd();
  con.WriteLine("GOOD LUCK!");
  con.Delay(3000);
  con.ClearWindow();
}

}  // namespace

int RunProgram(console::Console& con, console::PrinterChannel& printer,
               [[maybe_unused]] const Options& options) {
  ProgramState state;
  int status = 0;
  try {
    Run(con, printer, state);
  } catch (const console::RuntimeError& error) {
    con.WriteClosingLine(error.Message(), true);
    status = error.number;
  } catch (const console::BreakRequested&) {
    con.WriteClosingLine("^C", false);
    status = console::kBreakExitStatus;
  }
  con.Finish();
  return status;
}

}  // namespace driver

#include "driver/program.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "book/book_date.h"
#include "book/book_error.h"
#include "book/verdicts.h"
#include "console/dialogue.h"
#include "console/run_dialogue.h"
#include "driver/loaded_form.h"
#include "racecard/race_card.h"
#include "racecard/runner_table.h"
#include "racefile/race_file_save.h"
#include "rating/course_list.h"
#include "rating/field_steps.h"
#include "rating/ranking.h"
#include "rating/weight_for_age.h"
#include "record/race_analysis.h"
#include "record/record_conversion.h"
#include "screen/colours.h"
#include "screens/book/form_offer.h"
#include "screens/form/past_race_entry.h"
#include "screens/intro/introduction.h"
#include "screens/racecard/race_details.h"
#include "screens/racecard/runner_list.h"
#include "screens/report/analysis_report.h"
#include "screens/report/explanation_pages.h"

namespace driver {

namespace {

// Everything the driver owns for the whole run.
struct ProgramState {
  ProgramState(const Options& runOptions, book::FormBook* book)
      : options(runOptions), formBook(book) {}

  char colourMonitor = 'N';
  char analyseAnswer = 'N';
  char sameMeeting = 'N';
  racecard::RaceCard raceCard;
  racecard::RunnerTable runnerTable;
  rating::CourseList courseList;
  rating::WeightForAgeScale weightForAgeScale{};

  const Options& options;
  book::FormBook* formBook;  // with --book
  // The race of --load waits for the first race.
  bool loadPending = false;
  // The price on offer today of each runner slot, when a race file gave it.
  racecard::RunnerColumn<std::optional<racecard::Odds>> prices;
};

// The race details and runners of a race file, in place of their entry, and
// the screen as the runner entry leaves it for the reviews.
void TakeLoadedRace(console::Console& con, ProgramState& s, const racecard::RaceRecord& race) {
  s.raceCard = record::ToRaceCard(race);
  s.runnerTable = record::ToRunnerTable(race);
  for (std::size_t i = 1; i <= race.runners.size() && i < s.prices.size(); ++i) {
    s.prices[i] = race.runners[i - 1].price;
  }
  console::SetBackground(con, s.colourMonitor, screen::kCyan);
  con.ClearWindow();
}

// The race as finally typed and amended, from the card, the runner table in
// card order and every runner's past races as reviewed.
racecard::RaceRecord TypedRace(const ProgramState& s, const form_screens::FieldForm& typed) {
  std::vector<std::vector<racecard::PastRaceRecord>> form;
  std::vector<std::optional<racecard::Odds>> prices;
  for (std::size_t i = 1; i <= static_cast<std::size_t>(s.runnerTable.runnerCount); ++i) {
    form.push_back(typed[i]);
    prices.push_back(s.prices[i]);
  }
  return record::ToRaceRecord(s.raceCard, s.runnerTable, form, prices);
}

// Keeps the race and the analysis shown of it in the form book; what went
// wrong, if it could not.
std::optional<std::string> KeepInBook(book::FormBook& formBook, const racecard::RaceRecord& race,
                                      const racecard::RunnerTable& ranked,
                                      const rating::RankingSteps& ranking) {
  try {
    formBook.KeepRace(race, book::VerdictsOf(ranked, record::CardIndexOf(ranking)),
                      book::TodayDate());
  } catch (const book::BookError& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

// The end-of-race warning; with --save it says where the race was kept, or
// why it could not be; a race the form book could not keep is said so first.
void WarnBeforeClearing(console::Console& con, const std::optional<racefile::SaveResult>& saved,
                        const std::optional<std::string>& notKept) {
  con.LineEnd();
  con.WriteLine("Press any key to clear the screen. ");
  if (notKept.has_value()) {
    con.WriteLine("The form book could not keep the race: " + *notKept);
  }
  if (saved.has_value() && saved->saved()) {
    con.WriteLine("The race is saved in the race file");
    con.WriteLine(saved->path);
  } else {
    if (saved.has_value()) {
      con.WriteLine("The race could not be saved: " + saved->error);
    }
    con.WriteLine("It will not be possible to retrieve the information on");
    con.WriteLine("this race once you have done this!");
  }
}

void AnalyseRace(console::Console& con, console::PrinterChannel& printer, ProgramState& s) {
  console::SetBackground(con, s.colourMonitor, screen::kBlue);
  console::SetTextColour(con, s.colourMonitor, screen::kWhite);
  con.ClearWindow();
  const bool fromFile = s.loadPending;
  s.loadPending = false;
  s.prices = {};
  if (fromFile) {
    TakeLoadedRace(con, s, *s.options.load);
  } else {
    racecard_screens::EnterRaceDetails(con, s.raceCard, s.colourMonitor, s.sameMeeting,
                                       s.courseList);
    racecard_screens::EnterRunners(con, s.runnerTable, s.colourMonitor, s.raceCard);
  }
  racecard_screens::ReviewRaceDetails(con, s.raceCard, s.colourMonitor, s.courseList);
  racecard_screens::ReviewRunners(con, s.runnerTable, s.colourMonitor, s.raceCard);

  // A loaded race brings its own past races; otherwise the form book offers
  // what it knows.
  std::optional<LoadedForm> loadedForm;
  std::optional<book_screens::BookForm> bookForm;
  form_screens::KnownForm* known = nullptr;
  if (fromFile) {
    known = &loadedForm.emplace(*s.options.load);
  } else if (s.formBook != nullptr) {
    known = &bookForm.emplace(*s.formBook, s.raceCard.day, s.raceCard.month);
  }
  form_screens::FieldForm typed;
  // With --explain, the rating and the ranking keep their steps; with the
  // form book, the ranking's, which say where each runner of the card went.
  rating::FieldSteps steps;
  const bool explain = s.options.explain;
  const bool keepRanking = explain || s.formBook != nullptr;
  form_screens::AssessRunners(con, s.raceCard, s.colourMonitor, s.runnerTable, s.courseList,
                              s.weightForAgeScale, known, &typed,
                              explain ? &steps.runners : nullptr);
  // Taken before the ranking, which reorders the names.
  const racecard::RaceRecord race = TypedRace(s, typed);
  rating::RankRunners(s.runnerTable, keepRanking ? &steps.ranking : nullptr);
  const bool printRequested =
      report_screens::ShowAnalysisReport(con, s.raceCard, s.runnerTable, s.colourMonitor, printer);
  // Kept as soon as the analysis is shown.
  std::optional<std::string> notKept;
  if (s.formBook != nullptr) {
    notKept = KeepInBook(*s.formBook, race, s.runnerTable, steps.ranking);
  }
  std::optional<racefile::SaveResult> saved;
  if (s.options.save.has_value()) {
    saved = racefile::SaveRaceFile(race, *s.options.save);
  }
  if (explain) {
    report_screens::ShowExplanation(con, s.colourMonitor, s.raceCard, s.runnerTable, steps, printer,
                                    printRequested);
  }
  WarnBeforeClearing(con, saved, notKept);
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

int RunProgram(console::Console& con, console::PrinterChannel& printer, const Options& options,
               book::FormBook* formBook) {
  ProgramState state(options, formBook);
  state.loadPending = options.load.has_value();
  return console::RunDialogue(con, [&] { Run(con, printer, state); });
}

}  // namespace driver

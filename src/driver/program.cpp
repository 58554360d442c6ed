#include "driver/program.h"

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "book/book_date.h"
#include "book/book_error.h"
#include "calibrated/price_lines.h"
#include "calibrated/today_form.h"
#include "console/dialogue.h"
#include "console/run_dialogue.h"
#include "driver/loaded_form.h"
#include "racecard/race_card.h"
#include "racecard/runner_table.h"
#include "racefile/race_file_save.h"
#include "rating/course_list.h"
#include "rating/rating_steps.h"
#include "rating/weight_for_age.h"
#include "screen/colours.h"
#include "screens/book/form_offer.h"
#include "screens/form/past_race_entry.h"
#include "screens/intro/introduction.h"
#include "screens/racecard/race_details.h"
#include "screens/racecard/runner_list.h"
#include "screens/report/analysis_report.h"
#include "screens/report/calibrated_page.h"
#include "screens/report/explanation_pages.h"
#include "typedrace/conversion.h"
#include "verdicts/verdicts_of.h"

namespace driver {

namespace {

// Everything the driver owns for the whole run.
struct ProgramState {
  ProgramState(const requests::DialogueRequest& runOptions, book::FormBook* book,
               const calibrated::BookModel* model)
      : options(runOptions), formBook(book), calibration(model) {}

  char colourMonitor = 'N';
  char analyseAnswer = 'N';
  char sameMeeting = 'N';
  racecard::RaceCard raceCard;
  racecard::RunnerTable runnerTable;
  // The two fixed tables, made when the program is compiled.
  const rating::CourseList& courseList = rating::kCourseList;
  const rating::WeightForAgeScale& weightForAgeScale = rating::kWeightForAgeScale;

  const requests::DialogueRequest& options;
  book::FormBook* formBook;                  // with --book
  const calibrated::BookModel* calibration;  // with --calibrated
  // The race of --load waits for the first race.
  bool loadPending = false;
  // The price on offer today of each runner in card order, when a race file
  // gave it.
  analysis::Prices prices;
};

// The race details and runners of a race file, in place of their entry, and
// the screen as the runner entry leaves it for the reviews.
void TakeLoadedRace(console::Console& con, ProgramState& s, const racecard::TypedRace& race) {
  s.raceCard = typedrace::ToRaceCard(race);
  s.runnerTable = typedrace::ToRunnerTable(race);
  for (int16_t i = 1; i <= s.runnerTable.runnerCount; ++i) {
    s.prices.push_back(race.runners[static_cast<std::size_t>(i - 1)].price);
  }
  console::SetBackground(con, s.colourMonitor, screen::kCyan);
  con.ClearWindow();
}

// The race as finally typed and amended, from the card, the runner table in
// card order and every runner's past races as reviewed.
racecard::TypedRace RaceAsTyped(const ProgramState& s, const screens::form::FieldForm& typed) {
  std::vector<std::vector<racecard::TypedPastRace>> form;
  for (std::size_t i = 1; i <= static_cast<std::size_t>(s.runnerTable.runnerCount); ++i) {
    form.push_back(typed[i]);
  }
  return typedrace::ToTypedRace(s.raceCard, s.runnerTable, form, s.prices);
}

// The form the book holds of each runner for its calibrated prices, the race
// run on the day the book's form is offered for; none (the past races on the
// card are read) when the book cannot be read.
calibrated::RunnerForms BookForms(const ProgramState& s, const racecard::TypedRace& race) {
  if (s.formBook == nullptr) {
    return {};
  }
  book::BookDate today;
  book::ParseDate(book::TodayDate(), today);
  try {
    return calibrated::TodayForms(
        *s.formBook, race, {book::RaceYear(race.day, race.month, today), race.month, race.day},
        s.options.abroad);
  } catch (const book::BookError&) {
    return {};
  }
}

// What became of the race besides its analysis: kept in the form book (or
// why not) and saved in a race file (or why not), each when asked for.
struct RaceKept {
  bool inBook = false;
  std::optional<std::string> notInBook;
  std::optional<racefile::SaveResult> saved;
};

// Keeps the race and its analysis in the form book; what went wrong, if it
// could not.
std::optional<std::string> KeepInBook(book::FormBook& formBook, const racecard::TypedRace& race,
                                      const analysis::Analysis& analysis,
                                      const std::string& today) {
  try {
    formBook.KeepRace(race, verdicts::VerdictsOf(analysis), today);
  } catch (const book::BookError& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

// The year the race is run in, where the program knows it: with the form
// book, the loaded file's year while its day and month stand, else the year
// the book gives a race typed today; 0 without the book.
int16_t YearOfRace(const ProgramState& s, const racecard::TypedRace& race, bool fromFile,
                   const std::string& today) {
  if (s.formBook == nullptr) {
    return 0;
  }
  if (fromFile && s.options.load->year > 0 && s.options.load->day == race.day &&
      s.options.load->month == race.month) {
    return s.options.load->year;
  }
  book::BookDate analysedOn;
  book::ParseDate(today, analysedOn);
  return book::RaceYear(race.day, race.month, analysedOn);
}

// Keeps the race in the form book and saves it, as the options ask, before
// the printer is used: a printer that fails then costs nothing typed. The
// book and the race file are given the same year.
RaceKept KeepRace(const ProgramState& s, const racecard::TypedRace& typed, bool fromFile,
                  const analysis::Analysis& analysis) {
  const std::string today = book::TodayDate();
  racecard::TypedRace race = typed;
  race.year = YearOfRace(s, typed, fromFile, today);
  RaceKept kept;
  if (s.formBook != nullptr) {
    kept.notInBook = KeepInBook(*s.formBook, race, analysis, today);
    kept.inBook = !kept.notInBook.has_value();
  }
  if (s.options.save.has_value()) {
    kept.saved = racefile::SaveRaceFile(race, *s.options.save);
  }
  return kept;
}

// The end-of-race warning; it says that the form book keeps the race, or why
// it could not, and with --save where the race was saved, or why it could
// not be. A race kept nowhere is said to be lost.
void WarnBeforeClearing(console::Console& con, const RaceKept& kept) {
  con.LineEnd();
  con.WriteLine("Press any key to clear the screen. ");
  if (kept.notInBook.has_value()) {
    con.WriteLine("The form book could not keep the race: " + *kept.notInBook);
  }
  if (kept.inBook) {
    con.WriteLine("The race is kept in the form book.");
  }
  if (kept.saved.has_value() && kept.saved->saved()) {
    con.WriteLine("The race is saved in the race file");
    con.WriteLine(kept.saved->path);
  } else {
    if (kept.saved.has_value()) {
      con.WriteLine("The race could not be saved: " + kept.saved->error);
    }
    if (!kept.inBook) {
      con.WriteLine("It will not be possible to retrieve the information on");
      con.WriteLine("this race once you have done this!");
    }
  }
}

// One pass of the race loop: the race entered or loaded, its form, its
// analysis, the end-of-race warning and the questions about another race.
void RunOneRace(console::Console& con, console::PrinterChannel& printer, ProgramState& s) {
  console::SetBackground(con, s.colourMonitor, screen::kBlue);
  console::SetTextColour(con, s.colourMonitor, screen::kWhite);
  con.ClearWindow();
  const bool fromFile = s.loadPending;
  s.loadPending = false;
  s.prices = {};
  if (fromFile) {
    TakeLoadedRace(con, s, *s.options.load);
  } else {
    screens::racecard::EnterRaceDetails(con, s.raceCard, s.colourMonitor, s.sameMeeting,
                                        s.courseList);
    screens::racecard::EnterRunners(con, s.runnerTable, s.colourMonitor, s.raceCard);
  }
  screens::racecard::ReviewRaceDetails(con, s.raceCard, s.colourMonitor, s.courseList);
  screens::racecard::ReviewRunners(con, s.runnerTable, s.colourMonitor, s.raceCard);

  // A loaded race brings its own past races; the form book offers what it
  // knows for every runner without them, loaded or typed.
  std::optional<LoadedForm> loadedForm;
  std::optional<screens::book::BookForm> bookForm;
  screens::form::KnownForm* known = nullptr;
  if (s.formBook != nullptr) {
    known = &bookForm.emplace(*s.formBook, s.raceCard.day, s.raceCard.month, s.options.abroad);
  }
  if (fromFile) {
    known = &loadedForm.emplace(*s.options.load, known);
  }
  screens::form::FieldForm typed;
  racecard::RunnerColumn<rating::RatingSteps> ratingSteps{};
  screens::form::AssessRunners(con, s.raceCard, s.colourMonitor, s.runnerTable, s.courseList,
                               s.weightForAgeScale, known, &typed, &ratingSteps);
  const racecard::TypedRace race = RaceAsTyped(s, typed);
  const analysis::Analysis analysis =
      analysis::Analyse(s.raceCard, s.runnerTable, ratingSteps, s.prices);
  const RaceKept kept = KeepRace(s, race, fromFile, analysis);
  const bool printRequested =
      screens::report::ShowAnalysisReport(con, analysis, s.colourMonitor, printer);
  if (s.options.explain) {
    screens::report::ShowExplanation(con, s.colourMonitor, analysis, printer, printRequested);
  }
  if (s.calibration != nullptr && !analysis.runners.empty()) {
    screens::report::ShowCalibratedPrices(
        con, s.colourMonitor, analysis,
        calibrated::CalibratedLines(*s.calibration, race, analysis, nullptr, BookForms(s, race)),
        printer, printRequested);
  }
  WarnBeforeClearing(con, kept);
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
  con.SetWindow(1, 1, 80, 25);
  if (std::optional<console::RuntimeError> error = printer.Open()) {
    con.FailAtNextWrite(*error);
  }
  screens::intro::ShowIntroduction(con, s.colourMonitor);

  console::SetBackground(con, s.colourMonitor, screen::kBlack);
  console::SetTextColour(con, s.colourMonitor, screen::kGreen);
  con.LineEnd();
  console::AskYesNo(con, s.analyseAnswer, "Would you like to analyse a race? ... y/n  ");
  s.sameMeeting = 'N';
  while (console::IsYes(s.analyseAnswer)) {
    RunOneRace(con, printer, s);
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
               const requests::DialogueRequest& options, book::FormBook* formBook,
               const calibrated::BookModel* calibration) {
  ProgramState state(options, formBook, calibration);
  state.loadPending = options.load.has_value();
  return console::RunDialogue(con, [&] { Run(con, printer, state); });
}

}  // namespace driver

/*
 * Runs the dialogue that records results for races already in the form book. Each round lists the
 * races still without one, takes a pick, asks the going, the value and each runner's finish, and
 * loops over a review screen until the user has nothing to amend. The answers stay in a local
 * result until then, so breaking off earlier hands nothing to the book. Finishes are matched to
 * the race's runners by index throughout. Book errors travel as exceptions up to the command,
 * which turns them into a message and an exit status once the dialogue has ended.
 */
#include "commands/results/result_entry.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "console/dialogue.h"
#include "console/run_dialogue.h"
#include "form/going.h"
#include "screen/colours.h"
#include "screens/form/form_entry.h"
#include "screens/form/past_race_questions.h"
#include "status/fault_message.h"
#include "status/worse_status.h"
#include "text/right_aligned.h"

namespace commands::results {

namespace {

using screen::kBlack;
using screen::kBlue;
using screen::kMagenta;
using screen::kRed;
using screen::kWhite;

constexpr int kNoticePause = 5000;  // milliseconds
constexpr int16_t kRaceLines = 2;   // going and value come before the runners

// The going as the past-race review screen shows it.
std::string_view GoingReviewName(int16_t going) {
  // A code with no entry in the going table shows as an empty name on the review screen.
  const form::Going* named = form::GoingOfCode(going);
  return named != nullptr ? named->shownName : "";
}

// Resets the window to the full screen and leaves the text red on white, so a caller that wants
// another colour has to set it after this call.
void StartScreen(console::Console& con, char colourMonitor) {
  con.SetWindow(1, 1, screen::kScreenColumns, screen::kScreenRows);
  console::SetBackground(con, colourMonitor, kWhite);
  console::SetTextColour(con, colourMonitor, kRed);
  con.ClearWindow();
}

std::string RaceLine(const ::book::RaceSummary& race) {
  return race.course + " " + race.time + " on " + std::to_string(race.day) + "/" +
         std::to_string(race.month);
}

// The going menu and its question, as in the past-race entry.
void AskGoing(console::Console& con, char colourMonitor, ::book::RaceResult& result) {
  // The shared question writes its answer into a past-race form entry, so a throwaway entry is
  // filled at race 1 and the going read back from that same slot. The entry holds a score, which
  // GoingCode turns into the code the book's result keeps.
  screens::form::FormEntry scratch;
  screens::form::AskGoing(con, colourMonitor, scratch, 1);
  result.going = form::GoingCode(scratch.races[1].goingScore);
}

void AskValue(console::Console& con, char colourMonitor, ::book::RaceResult& result) {
  screens::form::FormEntry scratch;
  screens::form::AskValue(con, colourMonitor, scratch, 1);
  result.prize = scratch.races[1].prizeValue;
}

// A finishing position of 0 or more, or -1 for a non-runner; less than -1 is
// asked again with no message, as numbers out of range are.
int16_t AskPlacing(console::Console& con, char colourMonitor) {
  // The shared list of placings doesn't offer the non-runner answer, so it is added beneath. There
  // is no upper limit here: -2 is asked again, while -1, 0 and any higher number that can be read
  // are accepted.
  console::SetTextColour(con, colourMonitor, kBlue);
  screens::form::ShowPlacings(con);
  con.WriteLine("      -1 Did not run");
  int16_t placing = 0;
  do {
    con.Write("Please type in a number  ... ");
    console::ReadWholeNumber(con, placing);
  } while (placing < kNonRunnerAnswer);
  con.LineEnd();
  return placing;
}

// Asks one runner's finish and sets every field of it, both on first entry and when a line is
// amended, so nothing of an earlier answer survives.
void AskFinish(console::Console& con, char colourMonitor, const std::string& name,
               ::book::Finish& finish) {
  StartScreen(con, colourMonitor);
  con.WriteLine("Horse:-  " + name);
  con.LineEnd();
  con.LineEnd();
  const int16_t placing = AskPlacing(con, colourMonitor);
  finish.ran = placing != kNonRunnerAnswer;
  // A non-runner is stored with placing 0, the same number as a horse that fell, so ran has to be
  // looked at before placing.
  finish.placing = finish.ran ? placing : 0;
  // Cleared before the question because a non-runner is asked no price: a horse entered as second
  // at 7/2 and then amended to -1 would otherwise keep the 7/2.
  finish.startingPrice = {};
  if (finish.ran) {
    screens::form::FormEntry scratch;
    screens::form::AskStartingPrice(con, colourMonitor, name, scratch, 1);
    finish.startingPrice = {scratch.spNumerator, scratch.spDenominator};
  }
}

// Shows the result under the line numbers that AmendLine takes, so the two must number alike: 1 is
// the going, 2 the value, and the runners follow from 3. There must be no more finishes than
// runners, as each finish takes its name from the runner at the same index.
void WriteReviewScreen(console::Console& con, char colourMonitor, const ::book::KeptRace& race,
                       const ::book::RaceResult& result) {
  StartScreen(con, colourMonitor);
  con.WriteLine("The result of that race is as follows:-");
  con.LineEnd();
  con.WriteLine(RaceLine(race.summary));
  con.LineEnd();
  console::SetTextColour(con, colourMonitor, kBlack);
  con.WriteNumber(1, 2);
  con.Write(" Going ... ");
  con.WriteLine(GoingReviewName(result.going));
  con.WriteNumber(2, 2);
  con.Write(" Value ... ");
  con.WriteNumber(result.prize);
  con.LineEnd();
  for (std::size_t i = 0; i < result.finishes.size(); ++i) {
    const ::book::Finish& finish = result.finishes[i];
    con.WriteNumber(static_cast<int32_t>(i) + kRaceLines + 1, 2);
    con.Write(" " + race.race.runners[i].name + " ... ");
    if (finish.ran) {
      con.WriteNumber(finish.placing);
      con.Write("   SP ");
      con.WriteNumber(finish.startingPrice.numerator);
      con.Write("/");
      con.WriteNumber(finish.startingPrice.denominator);
      con.LineEnd();
    } else {
      con.WriteLine("did not run");
    }
  }
  con.LineEnd();
}

void AmendLine(console::Console& con, char colourMonitor, const ::book::KeptRace& race,
               ::book::RaceResult& result, int16_t line) {
  const auto lastLine = static_cast<int16_t>(result.finishes.size() + kRaceLines);
  if (line == 1) {
    AskGoing(con, colourMonitor, result);
  } else if (line == 2) {
    AskValue(con, colourMonitor, result);
  } else if (line > kRaceLines && line <= lastLine) {
    const auto i = static_cast<std::size_t>(line - kRaceLines - 1);
    AskFinish(con, colourMonitor, race.race.runners[i].name, result.finishes[i]);
  } else {
    // Zero, negative numbers and those past the last line all end here. The pause gives time to
    // read the notice, since the review screen clears it straight afterwards.
    con.WriteLine("You need to input a number between 1 and " + std::to_string(lastLine));
    con.WriteLine("wait please ...... ");
    con.Delay(kNoticePause);
  }
}

void ReviewRaceResult(console::Console& con, char colourMonitor, const ::book::KeptRace& race,
                      ::book::RaceResult& result) {
  for (;;) {
    WriteReviewScreen(con, colourMonitor, race, result);
    console::SetTextColour(con, colourMonitor, kMagenta);
    char answer = '\r';
    console::AskYesNo(con, answer, "Do you wish to amend any of this information? ... y/n ");
    con.LineEnd();
    // Only a yes carries on. After an amendment or a wrong line number the whole result is shown
    // again, so what is accepted is what was last on the screen.
    if (!console::IsYes(answer)) {
      return;
    }
    con.Write("Which line number do you want to correct? ... ");
    int16_t line = 0;
    console::ReadWholeNumber(con, line);
    // Cleared here because the going and value questions, unlike AskFinish, don't start a screen
    // of their own.
    StartScreen(con, colourMonitor);
    AmendLine(con, colourMonitor, race, result, line);
  }
}

// The largest race number typed: far beyond any book, and small enough to be
// read without overflow.
constexpr int64_t kLargestRaceNumber = INT64_MAX / 100;

// A race's number in the book, read as a whole number is read (the first run
// of the line, another read after the two message lines for what is not a
// number) but not bound to 16 bits: a book numbers its races past 32,767.
int64_t ReadRaceNumber(console::Console& con) {
  for (;;) {
    int64_t number = 0;
    if (console::ReadNumberRun(con, -kLargestRaceNumber, kLargestRaceNumber, number)) {
      return number;
    }
    console::WriteNotANumber(con);
  }
}

// Lists the races without a result, newest first, a page at a time, each by
// its number in the book, and gives the one picked, or nothing for 0. -1
// turns to the next page (after the last, the first again).
std::optional<int64_t> PickRace(console::Console& con, char colourMonitor,
                                const std::vector<::book::RaceSummary>& races) {
  std::size_t first = 0;
  for (;;) {
    // One past the last race on this page. With 35 races the pages run from index 0 to 15, 15 to
    // 30 and 30 to 35, and the heading of the second reads 16 to 30 of 35.
    const std::size_t last = std::min(races.size(), first + kMostRacesListed);
    StartScreen(con, colourMonitor);
    if (races.size() > kMostRacesListed) {
      con.WriteLine("These races in the form book have no result yet (" +
                    std::to_string(first + 1) + " to " + std::to_string(last) + " of " +
                    std::to_string(races.size()) + "):");
    } else {
      con.WriteLine("These races in the form book have no result yet:");
    }
    con.LineEnd();
    console::SetTextColour(con, colourMonitor, kBlack);
    for (std::size_t i = first; i < last; ++i) {
      const ::book::RaceSummary& race = races[i];
      con.WriteLine(text::RightAligned(std::to_string(race.id), 5) + "  " + RaceLine(race) + ", " +
                    std::to_string(race.runnerCount) +
                    (race.runnerCount == 1 ? " runner" : " runners"));
    }
    con.LineEnd();
    console::SetTextColour(con, colourMonitor, kBlue);
    const bool paged = races.size() > kMostRacesListed;
    // A number that matches no race repeats the question below the same list; the screen is
    // redrawn only when the page turns.
    for (;;) {
      con.Write(paged ? "Which race's result do you want to record? (0 for none, -1 for more) ... "
                      : "Which race's result do you want to record? (0 for none) ... ");
      const int64_t number = ReadRaceNumber(con);
      if (number == 0) {
        con.LineEnd();
        return std::nullopt;
      }
      // With a single page -1 has no special meaning and goes on to be looked up like any other
      // number.
      if (number == kMoreRacesAnswer && paged) {
        first = last < races.size() ? last : 0;
        break;
      }
      // Searches the whole list and not just the page shown, so a race from another page can be
      // picked by its number.
      const auto picked =
          std::find_if(races.begin(), races.end(),
                       [&](const ::book::RaceSummary& race) { return race.id == number; });
      if (picked != races.end()) {
        con.LineEnd();
        return picked->id;
      }
    }
  }
}

}  // namespace

::book::RaceResult AskRaceResult(console::Console& con, char colourMonitor,
                                 const ::book::KeptRace& race) {
  ::book::RaceResult result;
  StartScreen(con, colourMonitor);
  con.WriteLine("The result of " + RaceLine(race.summary));
  con.LineEnd();
  AskGoing(con, colourMonitor, result);
  AskValue(con, colourMonitor, result);
  // Sized to the runners before any finish is asked, which is the pairing by index that the review
  // and its amendments rely on.
  result.finishes.resize(race.race.runners.size());
  for (std::size_t i = 0; i < race.race.runners.size(); ++i) {
    AskFinish(con, colourMonitor, race.race.runners[i].name, result.finishes[i]);
  }
  ReviewRaceResult(con, colourMonitor, race, result);
  return result;
}

void EnterResults(console::Console& con, char colourMonitor, ::book::FormBook& formBook) {
  for (;;) {
    // Read afresh each round, so the list takes account of the result kept in the round before.
    const std::vector<::book::RaceSummary> races = formBook.RacesWithoutResult();
    if (races.empty()) {
      StartScreen(con, colourMonitor);
      con.WriteLine("The form book has no race without a result.");
      return;
    }
    const std::optional<int64_t> picked = PickRace(con, colourMonitor, races);
    if (!picked) {
      return;
    }
    const std::optional<::book::KeptRace> race = formBook.Race(*picked);
    if (!race) {
      continue;  // gone since it was listed
    }
    const ::book::RaceResult result = AskRaceResult(con, colourMonitor, *race);
    // The confirmation below is reached only when this returns: a BookError thrown here leaves the
    // loop and ends the dialogue.
    formBook.KeepResult(*picked, result);
    StartScreen(con, colourMonitor);
    con.WriteLine("The result of " + RaceLine(race->summary) + " is in the form book.");
    con.LineEnd();
    char answer = '\r';
    console::AskYesNo(con, answer, "Would you like to record another result? ... y/n ");
    if (!console::IsYes(answer)) {
      return;
    }
  }
}

std::optional<::book::FormBook> OpenResultsBook(const std::string& bookPath, std::ostream& err,
                                                int& exitStatus) {
  // Only a BookError is turned into a message and status; other exceptions pass through. On
  // success exitStatus is left as the caller set it.
  try {
    return ::book::FormBook::Open(bookPath, ::book::OpenMode::kWrite);
  } catch (const ::book::BookError& error) {
    err << status::FaultLine(error.what());
    exitStatus = error.status();
    return std::nullopt;
  }
}

int RunResultsCommand(console::Console& con, const std::string& bookPath, std::ostream& err,
                      char colourMonitor) {
  int status = 0;
  std::optional<::book::FormBook> formBook = OpenResultsBook(bookPath, err, status);
  if (!formBook) {
    return status;
  }
  return RunResultsCommand(con, *formBook, err, colourMonitor);
}

int RunResultsCommand(console::Console& con, ::book::FormBook& formBook, std::ostream& err,
                      char colourMonitor) {
  std::optional<::book::BookError> failure;
  const int ended = console::RunDialogue(con, [&] {
    // The error is caught inside the dialogue and carried out in failure, so RunDialogue sees an
    // ordinary end and the message waits until it has returned.
    try {
      EnterResults(con, colourMonitor, formBook);
    } catch (const ::book::BookError& error) {
      failure = error;
    }
  });
  // Said once the terminal is itself again.
  if (failure) {
    err << status::FaultLine(failure->what());
    // Both the book and the dialogue may have failed, so the two statuses are weighed into one.
    return status::Worse(failure->status(), ended);
  }
  return ended;
}

}  // namespace commands::results

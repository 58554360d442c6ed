/*
 * Fills the runner table from typed entries, then shows it so that runners can be corrected or
 * added. Slots count from 1 and the line numbers on the screen are the slot numbers, so a typed
 * line indexes the table without conversion. The runners are slots 1 to runnerCount, and that
 * count, not the "*" mark, bounds the review. The race card is only read: its Flat answer decides
 * whether the draw is asked for and shown.
 */
#include "screens/racecard/runner_list.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/dialogue.h"
#include "numeric/int16.h"
#include "screen/colours.h"

namespace screens::racecard {

namespace {

using screen::kBlack;
using screen::kBlue;
using screen::kCyan;
using screen::kMagenta;
using screen::kRed;

// Used in both directions: ReadWeight multiplies by it to store pounds alone, and WriteRunnerRow
// divides by it to get the stones and pounds back.
constexpr int16_t kPoundsPerStone = 14;

// The widths of a runner row; each number ends under its heading word.
constexpr int kLineNumberWidth = 3;
constexpr int kNameWidth = 20;
constexpr int kAgeWidth = 3;
constexpr int kStonesWidth = 6;
constexpr int kPoundsWidth = 7;
constexpr int kDrawWidth = 8;

// The headings are spaced to match the widths above and the gaps in WriteRunnerRow. AGE ends in
// column 30 (3 + 2 + 20 + 2 + 3), STONES in 37, POUNDS in 44 and DRAW in 52, so a changed width or
// gap needs a changed heading.
constexpr std::string_view kFlatHeading = "             HORSE         AGE STONES POUNDS    DRAW";
constexpr std::string_view kJumpsHeading = "             HORSE         AGE STONES POUNDS ";

constexpr std::string_view kEndOfList = "*";
constexpr std::string_view kFieldFull =
    "The field is full: no more than 14 runners can be analysed.";
constexpr std::string_view kNoSuchLine =
    "The lines are numbered from 1: no runner has been changed.";

bool IsFlat(const ::racecard::RaceCard& card) {
  return console::IsYes(card.flatAnswer);
}

// Clears the rating columns as well as the typed ones, so a reused slot carries nothing over from
// its last runner. For a runner added in review it also removes the "*" that ended the entry:
// after three runners the mark sits in slot 4, which is the next slot to be filled.
void EmptySlot(::racecard::RunnerTable& runners, int slot) {
  runners.name[slot].clear();
  runners.age[slot] = 0;
  runners.weightPounds[slot] = 0;
  runners.draw[slot] = 0;
  runners.rating[slot] = 0;
  runners.marketTrend[slot] = 0;
  runners.meritPoints[slot] = 0;
  runners.placedGoingAverage[slot] = 0;
  runners.lastWinListed[slot] = 0;
}

// Stones and pounds, each prompt followed by a line end; gives stones * 14 +
// pounds. A weight that would not fit a 16-bit number is asked again, like
// any other number out of range.
int16_t ReadWeight(console::Console& con, std::string_view stonesPrompt) {
  for (;;) {
    int16_t stones = 0;
    int16_t pounds = 0;
    con.Write(stonesPrompt);
    console::ReadWholeNumber(con, stones);
    con.LineEnd();
    con.Write("Number of pounds? ...");
    console::ReadWholeNumber(con, pounds);
    con.LineEnd();
    // The sum is made in 32 bits, so it cannot overflow before it is checked. 9 stones 7 pounds
    // gives 9 * 14 + 7 = 133. 2340 stones 7 pounds gives 32767, the largest that fits, and one
    // pound more brings both questions back.
    if (const std::optional<int16_t> weight =
            numeric::ExactInt16(int32_t{stones} * kPoundsPerStone + pounds)) {
      return *weight;
    }
  }
}

// The age, the weight and, for a Flat race, the draw of the runner in slot.
void EnterAgeWeightDraw(console::Console& con, ::racecard::RunnerTable& runners, int slot,
                        char colourMonitor, const ::racecard::RaceCard& card) {
  console::SetTextColour(con, colourMonitor, kBlue);
  con.Write("Type in the age of the horse ... ");
  console::ReadWholeNumber(con, runners.age[slot]);
  con.LineEnd();
  con.WriteLine("Type in the weight the horse is carrying in stones followed by pounds");
  con.LineEnd();
  runners.weightPounds[slot] = ReadWeight(con, "Number of stones? ...");
  // Without this question the draw of a jumps runner stays at the 0 that EmptySlot gave it, since
  // both callers empty the slot beforehand.
  if (IsFlat(card)) {
    console::SetTextColour(con, colourMonitor, kMagenta);
    con.Write("Type in the number the horse is drawn ...");
    console::ReadWholeNumber(con, runners.draw[slot]);
    con.LineEnd();
  }
}

void WriteHeading(console::Console& con, const ::racecard::RaceCard& card) {
  con.WriteLine(IsFlat(card) ? kFlatHeading : kJumpsHeading);
}

// One row of the table; the draw only while the race is Flat.
void WriteRunnerRow(console::Console& con, const ::racecard::RunnerTable& runners, int line,
                    const ::racecard::RaceCard& card) {
  const int16_t weight = runners.weightPounds[line];
  con.WriteNumber(line, kLineNumberWidth);
  con.Write("  ");
  con.Write(runners.name[line], kNameWidth);
  con.Write("  ");
  con.WriteNumber(runners.age[line], kAgeWidth);
  con.Write(" ");
  // Splits the stored pounds again: 133 gives 133 / 14 = 9 stones and 133 % 14 = 7 pounds.
  con.WriteNumber(weight / kPoundsPerStone, kStonesWidth);
  con.WriteNumber(weight % kPoundsPerStone, kPoundsWidth);
  if (IsFlat(card)) {
    con.WriteNumber(runners.draw[line], kDrawWidth);
  }
  con.LineEnd();
}

// Offers each field in turn and writes only those answered with a yes, directly into the table.
// The row at the top shows the runner as it was on entry to this screen; the new values appear
// when ReviewRunners draws the table again. The line must lie between 1 and runnerCount, which the
// caller has checked.
void AmendRunner(console::Console& con, ::racecard::RunnerTable& runners, int line,
                 char colourMonitor, const ::racecard::RaceCard& card) {
  con.SetWindow(screen::kFullScreen);
  console::SetBackground(con, colourMonitor, kCyan);
  con.ClearWindow();
  console::SetTextColour(con, colourMonitor, kBlack);
  WriteHeading(con, card);
  con.LineEnd();
  WriteRunnerRow(con, runners, line, card);

  char answer = '\r';
  console::SetTextColour(con, colourMonitor, kRed);
  con.LineEnd();
  console::AskYesNo(con, answer, "Do you want to alter the horse's name? ... y/n ");
  if (console::IsYes(answer)) {
    con.Write("Type in the name of the horse ... ");
    runners.name[line] = console::ReadTextField(con, ::racecard::kNameLength);
  }
  con.LineEnd();

  console::SetTextColour(con, colourMonitor, kBlue);
  console::AskYesNo(con, answer, "Do you want to alter the horse's age? ... y/n ");
  if (console::IsYes(answer)) {
    con.Write("Type in the horse's age ... ");
    console::ReadWholeNumber(con, runners.age[line]);
  }
  con.LineEnd();

  console::AskYesNo(con, answer, "Do you want to alter the horse's weight? ... y/n ");
  if (console::IsYes(answer)) {
    con.WriteLine("Type in the weight the horse is carrying in stones followed by pounds");
    con.LineEnd();
    runners.weightPounds[line] = ReadWeight(con, "Number of stones the horse is carrying? ...");
  }

  // For a jumps race the draw is neither shown nor offered, and the stored value is left as it is.
  if (IsFlat(card)) {
    con.LineEnd();
    console::SetTextColour(con, colourMonitor, kMagenta);
    console::AskYesNo(con, answer, "Do you want to alter the number the horse is drawn? ... y/n ");
    if (console::IsYes(answer)) {
      con.LineEnd();
      con.Write("Type in the number the horse is drawn ...");
      console::ReadWholeNumber(con, runners.draw[line]);
    }
  }
}

// Offered for a line number beyond the last runner. A full field takes no
// more: the notice comes instead of the question.
void OfferNewRunner(console::Console& con, ::racecard::RunnerTable& runners, char colourMonitor,
                    const ::racecard::RaceCard& card) {
  if (runners.runnerCount >= ::racecard::kMaxRunners) {
    console::ShowNotice(con, kFieldFull);
    return;
  }
  char answer = '\r';
  console::AskYesNo(con, answer, "Are you wanting to add another runner to the list? ...y/n ");
  if (console::IsNo(answer)) {
    return;
  }
  con.SetWindow(screen::kFullScreen);
  console::SetBackground(con, colourMonitor, kCyan);
  con.ClearWindow();
  ++runners.runnerCount;
  const int slot = runners.runnerCount;
  EmptySlot(runners, slot);
  console::SetTextColour(con, colourMonitor, kRed);
  con.Write("Type in the name of the horse ...  ");
  // Here a "*" is a name like any other.
  runners.name[slot] = console::ReadTextField(con, ::racecard::kNameLength);
  con.LineEnd();
  EnterAgeWeightDraw(con, runners, slot, colourMonitor, card);
}

}  // namespace

void EnterRunners(console::Console& con, ::racecard::RunnerTable& runners, char colourMonitor,
                  const ::racecard::RaceCard& card) {
  console::SetBackground(con, colourMonitor, kCyan);
  con.ClearWindow();
  // Empties the slot after the last possible runner too, so nothing of an earlier race is left,
  // however few runners are entered now.
  for (int slot = 1; slot <= ::racecard::kRunnerSlots; ++slot) {
    EmptySlot(runners, slot);
  }
  runners.runnerCount = 0;

  console::SetTextColour(con, colourMonitor, kBlack);
  con.WriteLine("Now enter the details of the horses. You may analyse UP TO 14 RUNNERS.");
  con.WriteLine("When there are no more horses to enter ...");
  con.WriteLine("   type a \"*\" when asked for the next horse's name");
  con.LineEnd();
  con.LineEnd();

  // Slot 15 only ever takes the "*" that follows a full field.
  for (int slot = 1; slot <= ::racecard::kRunnerSlots; ++slot) {
    console::SetTextColour(con, colourMonitor, kRed);
    con.Write("Type in the name of the horse ... ( \"*\" to end input )  ");
    // Held apart from the table until it is known to be a runner's name. A name typed after a full
    // field is dropped without reaching the last slot.
    const std::string name = console::ReadTextField(con, ::racecard::kNameLength);
    con.LineEnd();
    // Tested before the full-field check, so a "*" after the fourteenth runner ends the entry
    // without the notice.
    if (name == kEndOfList) {
      runners.name[slot] = name;
      break;
    }
    if (slot > ::racecard::kMaxRunners) {
      console::ShowNotice(con, kFieldFull);
      break;
    }
    runners.name[slot] = name;
    EnterAgeWeightDraw(con, runners, slot, colourMonitor, card);
    // Raised only when the runner's details are complete. If the "*" comes at slot 4 the count
    // stays at 3, and a "*" at the first question leaves it at 0.
    runners.runnerCount = static_cast<int16_t>(slot);
  }

  console::SetBackground(con, colourMonitor, kCyan);
  con.ClearWindow();
}

void ReviewRunners(console::Console& con, ::racecard::RunnerTable& runners, char colourMonitor,
                   const ::racecard::RaceCard& card) {
  // Set once, outside the loop, because the amending and adding screens use the same cyan
  // background and so leave it in place.
  console::SetBackground(con, colourMonitor, kCyan);
  for (;;) {
    // Each pass starts from the full screen and rebuilds the table, so that changes made on the
    // pass before are seen.
    con.SetWindow(screen::kFullScreen);
    con.GotoXY(1, 1);
    con.ClearWindow();
    console::SetTextColour(con, colourMonitor, kBlack);
    con.WriteLine("Please check the following race details.");
    con.LineEnd();

    console::SetTextColour(con, colourMonitor, kRed);
    WriteHeading(con, card);
    console::SetTextColour(con, colourMonitor, kBlue);
    con.LineEnd();
    // With no runners only the heading is shown, and any line number from 1 upwards then leads to
    // the offer to add one.
    for (int line = 1; line <= runners.runnerCount; ++line) {
      WriteRunnerRow(con, runners, line, card);
    }

    console::SetTextColour(con, colourMonitor, kMagenta);
    con.LineEnd();
    char amend = '\r';
    console::AskYesNo(con, amend, "Do you wish to amend any of this information? ... y/n ");
    con.LineEnd();
    if (console::IsNo(amend)) {
      return;
    }

    con.Write("Which line number do you want to correct? ... ");
    int16_t line = 0;
    console::ReadWholeNumber(con, line);
    con.LineEnd();
    // Has to come first: zero or a negative number would pass the next test, being no greater than
    // the count, and would index the table outside its runners.
    if (line < 1) {
      console::ShowNotice(con, kNoSuchLine);
    } else if (line <= runners.runnerCount) {
      AmendRunner(con, runners, line, colourMonitor, card);
    } else {
      OfferNewRunner(con, runners, colourMonitor, card);
    }
  }
}

}  // namespace screens::racecard

/*
 * Shows one past race as seven numbered lines and lets the punter correct them until the answer is
 * no longer yes. ReviewPastRace draws the screen with WriteReviewScreen, reads a line number and
 * passes it to AmendLine, which puts the matching first-entry question again. Those questions
 * write into the same FormEntry the screen is drawn from, so the next pass shows the change. The
 * entry must still hold race k's typed answers, since they are not stored per race.
 */
#include "screens/form/past_race_review.h"

#include <string>
#include <string_view>

#include "console/dialogue.h"
#include "form/going.h"
#include "screen/colours.h"
#include "screens/form/past_race_questions.h"

namespace screens::form {

namespace {

using screen::kRed;

// The going as the review screen names it; nothing for a race without one.
std::string_view ShownGoing(uint8_t goingScore) {
  // A score that matches no going gives null, and the line is then left blank after its label.
  const ::form::Going* going = ::form::GoingOfScore(goingScore);
  return going != nullptr ? going->shownName : std::string_view{};
}

void WriteEmptyLines(console::Console& con, int count) {
  for (int line = 0; line < count; ++line) {
    con.LineEnd();
  }
}

// Draws on two sources: value, going and result come from record k, while date, course and odds
// are the answers last typed. It is therefore right just for the race entered or filled last.
void WriteReviewScreen(console::Console& con, const std::string& runnerName, int16_t k,
                       const FormEntry& entry) {
  const ::form::PastRace& race = entry.races[k];
  con.WriteLine("The information for that race is as follows:-");
  con.LineEnd();
  con.WriteLine("Horse's Name ... " + runnerName);
  WriteEmptyLines(con, 3);

  if (k == 1) {
    con.Write("1 Race Date ... ");
    con.WriteNumber(entry.pastRaceDay);
    con.Write("/");
    con.WriteNumber(entry.pastRaceMonth);
    con.LineEnd();
  } else {
    con.WriteLine("1 Race Date ... not needed");
  }
  con.LineEnd();

  con.WriteLine("2 Course ... " + entry.pastCourseName);
  con.LineEnd();

  con.Write("3  Distance ...");
  // Follows the branch AskDistance took: 1 mile and 4 furlongs are shown as those two numbers and
  // not as 12, and a distance typed in furlongs alone is read from the record.
  if (console::IsNo(entry.pastLessThanMile)) {
    con.WriteNumber(entry.pastMiles, 2);
    con.Write(" miles");
    con.WriteNumber(entry.pastFurlongs, 2);
  } else {
    con.WriteNumber(race.distance, 2);
  }
  con.WriteLine(" furlongs");
  con.LineEnd();

  con.Write("4 Value ... ");
  con.WriteNumber(race.prizeValue);
  con.LineEnd();
  con.LineEnd();

  con.Write("5 Going ... ");
  con.WriteLine(ShownGoing(race.goingScore));
  con.LineEnd();

  con.Write("6 Result ... ");
  con.WriteNumber(race.placing);
  con.LineEnd();
  con.LineEnd();

  con.Write("7 Starting Price ... ");
  con.WriteNumber(entry.spNumerator);
  con.Write("/");
  con.WriteNumber(entry.spDenominator);
  con.LineEnd();
  WriteEmptyLines(con, 3);
}

// Line numbers here must match the numbers WriteReviewScreen prints. A number outside 1 to 7
// changes nothing: the notice is shown and the caller draws the review again.
void AmendLine(console::Console& con, const ::racecard::RaceCard& card, char colourMonitor,
               const rating::CourseList& courses, const std::string& runnerName, int16_t k,
               FormEntry& entry, int16_t lineNumber) {
  switch (lineNumber) {
    case 1:
      AskRaceDate(con, colourMonitor, entry);
      break;
    case 2:
      AskCourse(con, colourMonitor, courses, entry, k);
      break;
    case 3:
      AskDistance(con, colourMonitor, card.flatAnswer, entry, k);
      break;
    case 4:
      AskValue(con, colourMonitor, entry, k);
      break;
    case 5:
      AskGoing(con, colourMonitor, entry, k);
      break;
    case 6:
      AskResult(con, colourMonitor, entry, k, QuestionUse::kAmendment);
      break;
    case 7:
      AskStartingPrice(con, colourMonitor, runnerName, entry, k);
      break;
    default:
      console::ShowNotice(con, "You need to input a number between 1 and 7",
                          console::kShortWaitPlease);
      break;
  }
}

}  // namespace

void ReviewPastRace(console::Console& con, const ::racecard::RaceCard& card, char colourMonitor,
                    const rating::CourseList& courses, const ::racecard::RunnerTable& runners,
                    int16_t i, int16_t k, FormEntry& entry) {
  const std::string& runnerName = runners.name[i];
  bool amending = true;
  while (amending) {
    WriteReviewScreen(con, runnerName, k, entry);
    // Set afresh on each pass, so a yes from the previous amendment does not carry over.
    char answer = '\r';
    console::AskYesNo(con, answer, "Do you wish to amend any of this information? ... y/n ");
    con.LineEnd();
    amending = console::IsYes(answer);
    if (amending) {
      con.Write("Which line number do you want to correct? ... ");
      // Starts at 0, which is no line's number and would lead to the notice.
      int16_t lineNumber = 0;
      console::ReadWholeNumber(con, lineNumber);
      // Cleared before the question so that it starts on an empty screen, and again after it so
      // that nothing of it stays under the review.
      con.ClearWindow();
      AmendLine(con, card, colourMonitor, courses, runnerName, k, entry, lineNumber);
      con.ClearWindow();
    }
    // Runs after a no as well as after an amendment. An amended question leaves its own colour,
    // which the next drawing must not inherit, and after a no the caller goes straight on to write
    // the runner's header on the empty screen.
    console::SetTextColour(con, colourMonitor, kRed);
    con.ClearWindow();
  }
}

}  // namespace screens::form

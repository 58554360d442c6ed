/*
 * Asks the questions that describe one past race and stores the answers in the shared FormEntry. A
 * function typically sets its colour, prompts, reads, and writes what the rating needs into record
 * k: a distance in furlongs, a going score, a chance from the odds. Where the review screen shows
 * the answer as typed, that goes into the entry's own fields, which hold just the latest race.
 * Answers that cannot be converted are asked again inside the function, so callers get no failure
 * to handle.
 */
#include "screens/form/past_race_questions.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "console/dialogue.h"
#include "form/going.h"
#include "racecard/distance.h"
#include "racecard/race_card.h"
#include "screen/colours.h"

namespace screens::form {

namespace {

using screen::kBlack;
using screen::kBlue;
using screen::kMagenta;

// Refuses a prize below 0, the way the starting-price question refuses odds
// that cannot be right.
constexpr std::string_view kNegativePrize =
    "A prize value cannot be negative. Please type it again.";

}  // namespace

void AskRaceDate(console::Console& con, char colourMonitor, FormEntry& entry) {
  console::SetTextColour(con, colourMonitor, kBlack);
  con.WriteLine("Please type in the date of the race... ");
  console::AskNumberInRange(con, entry.pastRaceDay, "         day of the month, 1 to 31 ..", 1, 31);
  console::AskNumberInRange(con, entry.pastRaceMonth, "         month, 1 to 12 ..", 1, 12);
  // Takes no race number: the day number goes to record 1 even when the question is reached from
  // the review of race 2 or 3.
  entry.races[1].dayNumber = ::racecard::DayNumber(entry.pastRaceDay, entry.pastRaceMonth);
}

void AskCourse(console::Console& con, char colourMonitor, const rating::CourseList& courses,
               FormEntry& entry, int16_t k) {
  console::SetTextColour(con, colourMonitor, kMagenta);
  con.LineEnd();
  con.Write("Please type in the name of the course ... ");
  entry.pastCourseName = console::ReadTextField(con, ::form::kPastCourseLength);
  // A course that is not on the list is accepted; the name is kept for the review and the record
  // notes just whether it was found.
  entry.races[k].onCourseList = rating::IsListedCourse(courses, entry.pastCourseName);
  con.LineEnd();
}

void AskDistance(console::Console& con, char colourMonitor, char flatAnswer, FormEntry& entry,
                 int16_t k) {
  console::SetTextColour(con, colourMonitor, kBlue);
  if (console::IsYes(flatAnswer)) {
    console::AskYesNo(con, entry.pastLessThanMile, "Was the distance less than one mile? ... y/n ");
  } else {
    // Set here because the question is skipped: it sends the code below down the miles branch, and
    // the review screen tests the same field to choose how it shows the distance.
    entry.pastLessThanMile = 'N';  // jumps races are never under a mile
  }
  ::form::PastRace& race = entry.races[k];
  if (console::IsNo(entry.pastLessThanMile)) {
    con.WriteLine("please type in the distance in miles(enter) followed by furlongs(enter)");
    con.LineEnd();
    // A pair whose distance would not fit a 16-bit number is asked again.
    for (;;) {
      con.Write("         ...number of miles (enter) ");
      console::ReadWholeNumber(con, entry.pastMiles);
      con.LineEnd();
      con.Write("         ...number of furlongs (enter) ");
      console::ReadWholeNumber(con, entry.pastFurlongs);
      con.LineEnd();
      // One mile and 4 furlongs make 12 furlongs. A pair such as 5000 miles and 0 furlongs would
      // make 40000, above the 32767 a 16-bit number holds, so no distance comes back and both
      // numbers are asked again.
      if (const std::optional<int16_t> distance =
              ::racecard::FurlongsOf(entry.pastMiles, entry.pastFurlongs)) {
        race.distance = *distance;
        break;
      }
    }
  } else {
    con.Write("Distance ...number of furlongs (enter) ");
    // Read straight into the record. pastMiles and pastFurlongs keep their earlier values, so for
    // such a race the review has to show race.distance instead.
    console::ReadWholeNumber(con, race.distance);
    con.LineEnd();
  }
}

void AskValue(console::Console& con, char colourMonitor, FormEntry& entry, int16_t k) {
  console::SetTextColour(con, colourMonitor, kBlack);
  ::form::PastRace& race = entry.races[k];
  for (;;) {
    con.Write("What was the value of the race? ...  ");
    int64_t value = 0;
    // The lower bound is the 32-bit minimum and not 0, so that a negative number such as -500 is
    // read as a number and gets its own message below. The 64-bit value is narrowed once it has
    // passed these bounds.
    if (!console::ReadNumberRun(con, std::numeric_limits<int32_t>::min(),
                                std::numeric_limits<int32_t>::max(), value)) {
      race.prizeValue = 0;
      console::WriteNotANumber(con);
    } else if (value < 0) {
      race.prizeValue = 0;
      con.WriteLine(kNegativePrize);
    } else {
      race.prizeValue = static_cast<int32_t>(value);
      break;
    }
  }
  con.LineEnd();
}

void AskGoing(console::Console& con, char colourMonitor, FormEntry& entry, int16_t k) {
  console::SetTextColour(con, colourMonitor, kMagenta);
  con.WriteLine("What was the going? ... ");
  for (const ::form::Going& going : ::form::kGoings) {
    con.WriteLine("         " + std::to_string(going.code) + " " + std::string(going.menuName));
  }
  // The code lives just for this call: the record keeps the score, and the review and TypedRace
  // work back from the score to the going's name or code.
  int16_t goingCode = 0;
  console::AskNumberInRange(con, goingCode, "Please type in a number 1 to 6 ... ", 1, 6);
  entry.races[k].goingScore = ::form::GoingScore(goingCode);
  con.LineEnd();
}

void ShowPlacings(console::Console& con) {
  con.WriteLine("What was the result? ...");
  con.WriteLine("       1 First");
  con.WriteLine("       2 Second");
  con.WriteLine("       3 Third");
  con.WriteLine("       4 Fourth");
  con.WriteLine("       etc ...");
  con.WriteLine("       0 Fell, Unseated, Pulled up, etc");
}

void AskResult(console::Console& con, char colourMonitor, FormEntry& entry, int16_t k,
               QuestionUse use) {
  console::SetTextColour(con, colourMonitor, kBlue);
  ShowPlacings(con);
  con.Write(use == QuestionUse::kFirstEntry ? "Please type in a number  ... "
                                            : "Please type in a number ... ");
  // The number goes into the record without a range check, so 0, listed above for a horse that
  // fell or was pulled up, is as valid as a place.
  console::ReadWholeNumber(con, entry.races[k].placing);
  con.LineEnd();
}

void AskStartingPrice(console::Console& con, char colourMonitor, std::string_view runnerName,
                      FormEntry& entry, int16_t k) {
  console::SetTextColour(con, colourMonitor, kBlack);
  con.WriteLine("What was the Starting Price for " + std::string(runnerName) + "?");
  for (;;) {
    con.WriteLine("    type in the odds in the form <number> (enter) <number> (enter)");
    // Both numbers go straight into the entry so that the review can show the odds as typed. A
    // refused pair is overwritten by the next one.
    console::ReadWholeNumber(con, entry.spNumerator);
    console::ReadWholeNumber(con, entry.spDenominator);
    if (::form::AreUsableOdds(entry.spNumerator, entry.spDenominator)) {
      break;
    }
    // Odds of 0 to 0 would divide by nothing, and a negative number gives a
    // "chance" that is no percentage (even the -1 of a race not entered).
    con.WriteLine("Those odds cannot be right. Please type them again.");
  }
  // Reached just with odds that passed the check above, so the chance is not worked out from a
  // refused pair.
  entry.races[k].spChance = ::form::SpChance(entry.spNumerator, entry.spDenominator);
}

}  // namespace screens::form

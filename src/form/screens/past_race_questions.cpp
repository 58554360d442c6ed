/*
 * Asks about one past race on the console and stores each answer, converted where needed, in the
 * chosen element of entry.races. Each question sets its text colour, writes its prompt and reads
 * the reply; day, month, going and odds are asked again until they are in range. What was typed
 * before conversion, such as the miles or the odds, is kept once in FormEntry and not per race, so
 * asking about another race overwrites it.
 */
#include "form/screens/past_race_questions.h"

#include <limits>
#include <string>

#include "console/dialogue.h"
#include "racecard/race_card.h"
#include "screen/colours.h"

namespace form {

namespace {

using screen::kBlack;
using screen::kBlue;
using screen::kMagenta;

// Asks with the prompt until the whole number typed is lo to hi; a number out
// of range brings the prompt back with no message.
int16_t AskNumberInRange(console::Console& con, std::string_view prompt, int16_t lo, int16_t hi) {
  int16_t n = 0;
  do {
    con.Write(prompt);
    console::ReadWholeNumber(con, n);
  } while (n < lo || n > hi);
  return n;
}

// Miles and furlongs of any size typed: the furlongs are worked out in 32 bits
// and kept within what the 16-bit distance can hold.
int16_t FurlongsOf(int16_t miles, int16_t furlongs) {
  // 2 miles 3 furlongs give 2 * 8 + 3 = 19. 5000 miles give 40000, which is stored as 32767. The
  // largest possible sum, 32767 * 9 = 294903, is well within 32 bits.
  const int32_t total = int32_t{miles} * 8 + int32_t{furlongs};
  if (total > std::numeric_limits<int16_t>::max()) {
    return std::numeric_limits<int16_t>::max();
  }
  if (total < std::numeric_limits<int16_t>::min()) {
    return std::numeric_limits<int16_t>::min();
  }
  return static_cast<int16_t>(total);
}

}  // namespace

void AskRaceDate(console::Console& con, char colourMonitor, FormEntry& entry) {
  console::SetTextColour(con, colourMonitor, kBlack);
  con.WriteLine("Please type in the date of the race... ");
  entry.pastRaceDay = AskNumberInRange(con, "         day of the month, 1 to 31 ..", 1, 31);
  entry.pastRaceMonth = AskNumberInRange(con, "         month, 1 to 12 ..", 1, 12);
  // Both numbers have passed their range checks by now; the result goes to race 1 because no other
  // race carries a day number.
  entry.races[1].dayNumber = racecard::DayNumber(entry.pastRaceDay, entry.pastRaceMonth);
}

void AskCourse(console::Console& con, char colourMonitor, const rating::CourseList& courses,
               FormEntry& entry, int16_t k) {
  console::SetTextColour(con, colourMonitor, kMagenta);
  con.LineEnd();
  con.Write("Please type in the name of the course ... ");
  entry.pastCourseName = console::ReadTextField(con, kPastCourseLength);
  // The lookup needs the name as typed, but the race itself keeps only whether the course is
  // listed.
  entry.races[k].onCourseList = rating::IsListedCourse(courses, entry.pastCourseName);
  con.LineEnd();
}

void AskDistance(console::Console& con, char colourMonitor, char flatAnswer, FormEntry& entry,
                 int16_t k) {
  console::SetTextColour(con, colourMonitor, kBlue);
  // Both branches must set pastLessThanMile, since the test below reads it: a yes left from an
  // earlier race would send a jumps race to the furlongs-only question.
  if (console::IsYes(flatAnswer)) {
    console::AskYesNo(con, entry.pastLessThanMile, "Was the distance less than one mile? ... y/n ");
  } else {
    entry.pastLessThanMile = 'N';  // jumps races are never under a mile
  }
  PastRace& race = entry.races[k];
  if (console::IsNo(entry.pastLessThanMile)) {
    con.WriteLine("please type in the distance in miles(enter) followed by furlongs(enter)");
    con.LineEnd();
    con.Write("         ...number of miles (enter) ");
    console::ReadWholeNumber(con, entry.pastMiles);
    con.LineEnd();
    con.Write("         ...number of furlongs (enter) ");
    console::ReadWholeNumber(con, entry.pastFurlongs);
    con.LineEnd();
    race.distance = FurlongsOf(entry.pastMiles, entry.pastFurlongs);
  } else {
    con.Write("Distance ...number of furlongs (enter) ");
    // Under a mile the furlongs typed are the distance itself, so pastMiles and pastFurlongs keep
    // whatever they held before.
    console::ReadWholeNumber(con, race.distance);
    con.LineEnd();
  }
}

void AskValue(console::Console& con, char colourMonitor, FormEntry& entry, int16_t k) {
  console::SetTextColour(con, colourMonitor, kBlack);
  PastRace& race = entry.races[k];
  for (;;) {
    con.Write("What was the value of the race? ...  ");
    int64_t value = 0;
    // The limits passed are those of prizeValue, so the number read in 64 bits can be narrowed
    // without loss.
    if (console::ReadNumberRun(con, std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max(), value)) {
      race.prizeValue = static_cast<int32_t>(value);
      break;
    }
    // A failed read clears the value, so an amount from an earlier entry does not linger while the
    // question is repeated.
    race.prizeValue = 0;
    console::WriteNotANumber(con);
  }
  con.LineEnd();
}

void AskGoing(console::Console& con, char colourMonitor, FormEntry& entry, int16_t k) {
  console::SetTextColour(con, colourMonitor, kMagenta);
  con.WriteLine("What was the going? ... ");
  con.WriteLine("         1 Firm");
  con.WriteLine("         2 Good/Firm");
  con.WriteLine("         3 Good");
  con.WriteLine("         4 Good/Soft");
  con.WriteLine("         5 Soft");
  con.WriteLine("         6 Heavy");
  const int16_t goingCode = AskNumberInRange(con, "Please type in a number 1 to 6 ... ", 1, 6);
  // With the code held to 1 to 6, the score cannot be the 0 of an unknown code; 3 for Good is
  // stored as 60.
  entry.races[k].goingScore = GoingScore(goingCode);
  con.LineEnd();
}

void AskResult(console::Console& con, char colourMonitor, FormEntry& entry, int16_t k,
               QuestionUse use) {
  console::SetTextColour(con, colourMonitor, kBlue);
  con.WriteLine("What was the result? ...");
  con.WriteLine("       1 First");
  con.WriteLine("       2 Second");
  con.WriteLine("       3 Third");
  con.WriteLine("       4 Fourth");
  con.WriteLine("       etc ...");
  con.WriteLine("       0 Fell, Unseated, Pulled up, etc");
  // The use alters only the spacing of the prompt; the placing is read into race k either way.
  con.Write(use == QuestionUse::kFirstEntry ? "Please type in a number  ... "
                                            : "Please type in a number ... ");
  console::ReadWholeNumber(con, entry.races[k].placing);
  con.LineEnd();
}

void AskStartingPrice(console::Console& con, char colourMonitor, std::string_view runnerName,
                      FormEntry& entry, int16_t k) {
  console::SetTextColour(con, colourMonitor, kBlack);
  con.WriteLine("What was the Starting Price for " + std::string(runnerName) + "?");
  for (;;) {
    con.WriteLine("    type in the odds in the form <number> (enter) <number> (enter)");
    console::ReadWholeNumber(con, entry.spNumerator);
    console::ReadWholeNumber(con, entry.spDenominator);
    if (AreUsableOdds(entry.spNumerator, entry.spDenominator)) {
      break;
    }
    // Odds of 0 to 0 would divide by nothing, and a negative number gives a
    // "chance" that is no percentage (even the -1 of a race not entered).
    con.WriteLine("Those odds cannot be right. Please type them again.");
  }
  // Only odds that passed AreUsableOdds get here, so the divisor is above 0: 5 to 2 gives 200 div
  // 7 = 28.
  entry.races[k].spChance = SpChance(entry.spNumerator, entry.spDenominator);
}

}  // namespace form

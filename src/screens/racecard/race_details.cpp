/*
 * Fills the race card from typed answers, then shows it for correction until the user has nothing
 * left to amend. Entry and amendment share the readers for the course, the date, and the miles and
 * furlongs, so the values derived from those fields are renewed along with them. The Flat answer
 * comes before the distance, since it decides whether a distance under a mile is possible at all.
 * Each amendment is made on the cleared full screen, after which the review box is drawn afresh
 * from the card.
 */
#include "screens/racecard/race_details.h"

#include <cstdint>
#include <optional>
#include <string>

#include "console/dialogue.h"
#include "racecard/distance.h"
#include "screen/colours.h"

namespace screens::racecard {

namespace {

using screen::kBlack;
using screen::kBlue;
using screen::kCyan;
using screen::kGreen;
using screen::kWhite;
using screen::kYellow;

// The box in which the race details are reviewed.
constexpr int kBoxLeft = 10;
constexpr int kBoxTop = 5;
constexpr int kBoxRight = 70;
constexpr int kBoxBottom = 20;

void ReadCourse(console::Console& con, ::racecard::RaceCard& card,
                const rating::CourseList& courses) {
  card.course = console::ReadTextField(con, ::racecard::kCourseLength);
  // The flag always follows the course as it is now held, after truncation.
  card.onCourseList = rating::IsListedCourse(courses, card.course);
}

// The date heading, the day and the month, and the day number from them.
void ReadDate(console::Console& con, ::racecard::RaceCard& card) {
  con.WriteLine("Please type in the date of the race... ");
  console::AskNumberInRange(con, card.day, "         day of the month, 1 to 31 ..", 1, 31);
  console::AskNumberInRange(con, card.month, "         month, 1 to 12 ..", 1, 12);
  // Worked out again on every read, so amending the date cannot leave the day number of the old
  // one behind.
  card.dayNumber = ::racecard::DayNumber(card.day, card.month);
}

// Miles and furlongs, each prompt followed by a line end, and the distance in
// furlongs from them. A pair whose distance would not fit a 16-bit number is
// asked again, like any other number out of range.
void ReadMilesAndFurlongs(console::Console& con, ::racecard::RaceCard& card,
                          std::string_view milesPrompt) {
  for (;;) {
    con.Write(milesPrompt);
    // Both numbers go straight into the card before they are checked. A rejected pair therefore
    // stays there until the next pass overwrites it, while the distance changes only once a pair
    // is accepted.
    console::ReadWholeNumber(con, card.miles);
    con.LineEnd();
    con.Write("         ...number of furlongs (enter) ");
    console::ReadWholeNumber(con, card.furlongs);
    con.LineEnd();
    // An empty result falls through to the next pass, which asks for the miles again as well as
    // the furlongs.
    if (const std::optional<int16_t> distance = ::racecard::FurlongsOf(card.miles, card.furlongs)) {
      card.distance = *distance;
      return;
    }
  }
}

void EnterDistance(console::Console& con, ::racecard::RaceCard& card) {
  if (console::IsNo(card.lessThanMile)) {
    con.WriteLine("please type in the distance in miles(enter) followed by furlongs(enter)");
    con.LineEnd();
    ReadMilesAndFurlongs(con, card, "         ...number of miles (enter) ");
  } else {
    con.Write("Distance ...number of furlongs (enter) ");
    // The furlongs typed are the whole distance here. The card's miles and furlongs keep whatever
    // they held before, which does no harm to the review because it reads them only when
    // lessThanMile is a no.
    console::ReadWholeNumber(con, card.distance);
    con.LineEnd();
  }
}

void ShowRaceDetails(console::Console& con, const ::racecard::RaceCard& card, char colourMonitor) {
  con.SetWindow(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
  console::SetBackground(con, colourMonitor, kBlue);
  con.ClearWindow();
  con.GotoXY(1, 1);
  console::SetTextColour(con, colourMonitor, kBlack);
  con.WriteLine("Please check these details. ");
  con.LineEnd();

  console::SetTextColour(con, colourMonitor, kGreen);
  con.Write("1 The course is ... ");
  con.WriteLine(card.course);
  con.LineEnd();

  console::SetTextColour(con, colourMonitor, kCyan);
  con.Write("2 The date of the race is ... ");
  con.WriteNumber(card.day);
  con.Write("/");
  con.WriteNumber(card.month);
  con.LineEnd();
  con.LineEnd();

  con.Write("3 The race time is ... ");
  con.WriteLine(card.time);
  con.LineEnd();

  console::SetTextColour(con, colourMonitor, kYellow);
  con.Write("4 The distance is ... ");
  // Follows the same answer that chose the prompts, so the distance appears in the form in which
  // it was typed: either miles with furlongs, or furlongs alone.
  if (console::IsNo(card.lessThanMile)) {
    con.WriteNumber(card.miles, 2);
    con.Write(" miles");
    con.WriteNumber(card.furlongs, 2);
    con.Write(" furlongs");
  } else {
    con.WriteNumber(card.distance, 2);
    con.Write(" furlongs");
  }
  con.LineEnd();
  con.LineEnd();

  console::SetTextColour(con, colourMonitor, kWhite);
  if (console::IsYes(card.flatAnswer)) {
    con.Write("5 The race is over the Flat. ");
  } else if (console::IsYes(card.hurdleAnswer)) {
    con.Write("5 The race is over Hurdles. ");
  } else {
    con.Write("5 The race is a Chase. ");
  }
  con.LineEnd();
  con.LineEnd();
}

void AmendDistance(console::Console& con, ::racecard::RaceCard& card) {
  if (console::IsNo(card.flatAnswer)) {
    card.lessThanMile = 'n';
  } else {
    console::AskYesNo(con, card.lessThanMile, "Is the distance less than one mile? ... y/n ");
  }
  con.LineEnd();
  if (console::IsNo(card.lessThanMile)) {
    ReadMilesAndFurlongs(con, card, "Distance ...number of miles (enter) ");
    con.LineEnd();
  } else {
    con.Write("Distance ...number of furlongs (enter) ");
    console::ReadWholeNumber(con, card.distance);
  }
}

// One amendment on the cleared full screen, by review line number.
void AmendLine(console::Console& con, ::racecard::RaceCard& card, char colourMonitor, int16_t line,
               const rating::CourseList& courses) {
  // The case numbers are the line numbers written by ShowRaceDetails, so the two have to be
  // changed together.
  switch (line) {
    case 1:
      console::SetTextColour(con, colourMonitor, kGreen);
      con.Write("Please type in the name of the course ...");
      ReadCourse(con, card, courses);
      break;
    case 2:
      console::SetTextColour(con, colourMonitor, kCyan);
      ReadDate(con, card);
      break;
    case 3:
      console::SetTextColour(con, colourMonitor, kCyan);
      con.Write("Please type in the time of the race ...");
      card.time = console::ReadTextField(con, ::racecard::kTimeLength);
      break;
    case 4:
      console::SetTextColour(con, colourMonitor, kYellow);
      AmendDistance(con, card);
      break;
    case 5:
      // The distance stays in the form in which it was typed.
      console::SetTextColour(con, colourMonitor, kWhite);
      console::AskYesNo(con, card.flatAnswer, "Is the race a Flat race? ... y/n?  ");
      // The hurdle question matters only for a jumps race. When the answer is Flat, the old hurdle
      // answer stays in the card unread by the review.
      if (console::IsNo(card.flatAnswer)) {
        console::AskYesNo(con, card.hurdleAnswer, "Is the race a Hurdle race? ... y/n  ");
      }
      break;
    // Zero, negative numbers and anything above 5 land here. The card is left alone and the review
    // comes round again.
    default:
      console::SetTextColour(con, colourMonitor, kWhite);
      console::ShowNotice(con, "You need to input a number between 1 and 5");
      break;
  }
}

}  // namespace

void EnterRaceDetails(console::Console& con, ::racecard::RaceCard& card, char colourMonitor,
                      char sameMeeting, const rating::CourseList& courses) {
  // A further race at the same meeting keeps the Flat answer, the course and
  // the date of the race before.
  if (sameMeeting == 'N') {
    console::AskYesNo(con, card.flatAnswer, "Is the race a Flat race? ... y/n?  ");
    console::SetTextColour(con, colourMonitor, kGreen);
    con.Write("Please type in the name of the course ... ");
    ReadCourse(con, card, courses);
    con.LineEnd();
    console::SetTextColour(con, colourMonitor, kCyan);
    ReadDate(con, card);
  }

  con.Write("Please type in the time of the race ... ");
  card.time = console::ReadTextField(con, ::racecard::kTimeLength);
  con.LineEnd();

  console::SetTextColour(con, colourMonitor, kYellow);
  if (console::IsNo(card.flatAnswer)) {
    console::AskYesNo(con, card.hurdleAnswer, "Is the race a Hurdle race? ... y/n  ");
    // Sends EnterDistance down the miles and furlongs branch without asking, as AmendDistance does
    // for a jumps race.
    card.lessThanMile = 'N';
  } else {
    console::AskYesNo(con, card.lessThanMile, "Is the distance less than one mile? ... y/n ");
  }
  EnterDistance(con, card);
}

void ReviewRaceDetails(console::Console& con, ::racecard::RaceCard& card, char colourMonitor,
                       const rating::CourseList& courses) {
  for (;;) {
    ShowRaceDetails(con, card, colourMonitor);
    console::SetTextColour(con, colourMonitor, kBlack);
    // Declared inside the loop, so the answer given on one pass is not carried into the next.
    char amend = '\r';
    console::AskYesNo(con, amend, "Do you wish to amend any of this information? ... y/n ");
    con.LineEnd();
    if (console::IsNo(amend)) {
      // The box is still the active window at this point, so only its area is cleared, and the
      // caller gets control back with that window set.
      con.ClearWindow();
      return;
    }

    con.Write("Which line number do you want to correct? ... ");
    int16_t line = 0;
    console::ReadWholeNumber(con, line);
    // Leaves the box so that the amendment has the whole screen. ShowRaceDetails sets the box
    // window again at the start of the next pass.
    con.SetWindow(screen::kFullScreen);
    console::SetBackground(con, colourMonitor, kBlack);
    con.ClearWindow();
    AmendLine(con, card, colourMonitor, line, courses);
    con.ClearWindow();
  }
}

}  // namespace screens::racecard

// Whole race card dialogues: the race details, the runners, the race review and
// the runner review one after another, as the driver runs them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/dialogue.h"
#include "screens/racecard/race_details.h"
#include "screens/racecard/runner_list.h"
#include "support/scripted_console.h"

namespace racecard {
namespace {

// Plays the four race card steps in a row on one console. The card and the runner table outlive a
// Run, so a second Run can carry on at the same meeting with the course and date of the first. The
// lines for a Run have to be queued before it starts, since it returns only after the last review.
struct RaceCardDialogue : testing_support::ScriptedConsole {
  rating::CourseList courses;
  RaceCard card;
  RunnerTable runners;
  char colour = 'Y';

  RaceCardDialogue() { rating::BuildCourseList(courses); }

  void Type(std::initializer_list<std::string_view> lines) { device.TypeLines(lines); }
  void Run(char sameMeeting) {
    console::SetBackground(console, colour, 1);
    console::SetTextColour(console, colour, 15);
    console.ClearWindow();
    // The order matters: the card filled here tells EnterRunners whether to ask for a draw, and a
    // change made at the race review decides whether ReviewRunners shows one.
    screens::racecard::EnterRaceDetails(console, card, colour, sameMeeting, courses);
    screens::racecard::EnterRunners(console, runners, colour, card);
    screens::racecard::ReviewRaceDetails(console, card, colour, courses);
    screens::racecard::ReviewRunners(console, runners, colour, card);
  }
};

TEST(RaceCardDialogue, FlatRaceTurnedIntoAChaseAtTheReviewKeepsItsDrawsUnshown) {
  RaceCardDialogue d;
  d.Type({"Y", "CATTERICK", "20", "4", "2.15", "N", "1", "2"});
  d.Type({"ARKLE", "7", "10", "4", "3"});
  // 9 stones 20 pounds is 9 * 14 + 20 = 146 pounds, shown at the runner review as 10 stones 6
  // pounds.
  d.Type({"MILL HOUSE", "8", "9", "20", "1"});
  d.Type({"*"});
  d.Type({"Y", "5", "N", "N", "N"});       // race review: line 5 to a Chase
  d.Type({"Y", "2", "N", "Y", "9", "N"});  // runner 2: new age, no draw question
  d.Type({"N"});
  d.Run('N');
  EXPECT_EQ(d.device.keysLeft(), 0u);

  EXPECT_EQ(RaceTypeOf(d.card), kChase);
  EXPECT_TRUE(d.card.onCourseList);
  EXPECT_EQ(d.card.dayNumber, 110);
  EXPECT_EQ(d.card.distance, 10);
  EXPECT_EQ(d.runners.runnerCount, 2);
  EXPECT_EQ(d.runners.age[2], 9);
  // The draws typed while the race was Flat stay in the table, though the Chase list has no column
  // for them.
  EXPECT_EQ(d.runners.draw[1], 3);
  EXPECT_EQ(d.runners.draw[2], 1);

  EXPECT_EQ(d.Row(3), "             HORSE         AGE STONES POUNDS");
  EXPECT_EQ(d.Row(5), "  1                 ARKLE    7     10      4");
  EXPECT_EQ(d.Row(6), "  2            MILL HOUSE    9     10      6");
  // The transcript is searched, not the screen, since it also keeps what has been cleared.
  EXPECT_EQ(d.device.transcript().find("Do you want to alter the number the horse is drawn"),
            std::string::npos);
}

TEST(RaceCardDialogue, ChaseTurnedFlatAtTheReviewShowsAndAsksTheDraw) {
  RaceCardDialogue d;
  d.Type({"N", "Cartmel", "1", "12", "1.30", "N", "3", "2"});
  // No draw is typed: a jumps runner takes four answers, against five in a Flat race.
  d.Type({"DESERT ORCHID", "9", "12", "0"});
  d.Type({"*"});
  d.Type({"Y", "1", "CARTMEL", "Y", "5", "Y", "N"});  // course listed after all; now Flat
  d.Type({"Y", "1", "N", "N", "N", "Y", "4", "N"});   // runner 1: the draw is asked
  d.Run('N');
  EXPECT_EQ(d.device.keysLeft(), 0u);

  EXPECT_EQ(RaceTypeOf(d.card), kFlat);
  EXPECT_TRUE(d.card.onCourseList);
  EXPECT_EQ(d.card.lessThanMile, 'N');
  EXPECT_EQ(d.card.distance, 26);
  EXPECT_EQ(d.runners.draw[1], 4);
  EXPECT_EQ(d.Row(3), "             HORSE         AGE STONES POUNDS    DRAW");
  EXPECT_EQ(d.Row(5), "  1         DESERT ORCHID    9     12      0       4");
}

TEST(RaceCardDialogue, NextRaceAtTheSameMeetingStartsAFreshField) {
  RaceCardDialogue d;
  d.Type({"Y", "FONTWELL PARK", "3", "8", "6.00", "Y", "6"});
  d.Type({"FIRST", "3", "9", "0", "1"});
  d.Type({"SECOND", "4", "9", "7", "2"});
  d.Type({"*", "N", "N"});
  d.Run('N');
  // Slot 2 has to be filled by the first race, or the checks for its reset further down would
  // prove nothing.
  ASSERT_EQ(d.runners.runnerCount, 2);

  d.Type({"6.30", "N", "1", "0"});
  d.Type({"THIRD", "5", "8", "12", "5"});
  d.Type({"*", "N", "N"});
  d.Run('y');
  EXPECT_EQ(d.device.keysLeft(), 0u);

  EXPECT_EQ(d.card.course, "FONTWELL PARK");
  EXPECT_TRUE(d.card.onCourseList);
  // The date comes from the first Run: (8 - 1) * 30 + 3 = 213.
  EXPECT_EQ(d.card.dayNumber, 213);
  EXPECT_EQ(d.card.time, "6.30");
  EXPECT_EQ(d.card.distance, 8);
  EXPECT_EQ(d.runners.runnerCount, 1);
  EXPECT_EQ(d.runners.name[1], "THIRD");
  // The asterisk that ended the list is kept in the slot after the last runner, and the age there
  // is back to 0 from SECOND's 4.
  EXPECT_EQ(d.runners.name[2], "*");
  EXPECT_EQ(d.runners.age[2], 0);
  EXPECT_EQ(d.Row(5), "  1                 THIRD    5      8     12       5");
  EXPECT_EQ(d.Row(6), "");
}

}  // namespace
}  // namespace racecard

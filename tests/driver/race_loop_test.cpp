// Whole sessions of the program on the scripted console: the first question,
// the race loop with its end-of-race questions, and the exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/lines.h"
#include "support/session.h"

namespace {

using testing_support::IntroductionAnswers;
using testing_support::Session;

// Today's race in full: a Flat race at CARTMEL, 14/6, 2.30, 6 furlongs.
const std::vector<std::string> kFullRace = {"Y", "CARTMEL", "14", "6", "2.30", "Y", "6"};
// A further race at the same meeting: time, less-than-a-mile answer, furlongs.
const std::vector<std::string> kSameMeetingRace = {"3.00", "Y", "7"};
// No runners, no amendments, no print-out, and the end-of-race key.
const std::vector<std::string> kEmptyField = {"*", "N", "N", "N", ""};

using testing_support::Occurrences;

TEST(RaceLoop, ANoToTheFirstQuestionEndsTheProgramAtOnce) {
  Session s;
  s.Lines(IntroductionAnswers("Y")).Line("n");
  EXPECT_EQ(s.Run(), 0);
  ASSERT_EQ(s.device.pauses(), (std::vector<int>{1000, 3000}));
  // During the farewell pause the exit text stands below the question.
  const screen::Screen& farewell = s.device.screensAtPauses()[1];
  EXPECT_EQ(farewell.RowText(11), "Would you like to analyse a race? ... y/n  n");
  EXPECT_EQ(farewell.RowText(12), "");
  EXPECT_EQ(farewell.RowText(13), "You are now about to exit from the program.");
  EXPECT_EQ(farewell.RowText(16), "GOOD LUCK!");
  EXPECT_EQ(farewell.At(1, 13).attributes, (screen::Attributes{2, 0, false}));
  // Then the screen is cleared.
  EXPECT_EQ(s.ScreenText(), std::string(25, '\n'));
}

TEST(RaceLoop, TheFirstQuestionAndTheAnotherRaceQuestionAskAgainUntilYesOrNo) {
  Session s;
  s.Lines(IntroductionAnswers("N")).Lines({"", "x", "Y"}).Lines(kFullRace).Lines(kEmptyField);
  s.Lines({"q", "N"});
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(Occurrences(s.Transcript(), "Would you like to analyse a race? ... y/n  "), 3);
  EXPECT_EQ(Occurrences(s.Transcript(), "Would you like to analyse another race? ... y/n  "), 2);
  EXPECT_EQ(Occurrences(s.Transcript(), "Is it at the same meeting?"), 0);
  EXPECT_EQ(s.device.keysLeft(), 0u);
}

TEST(RaceLoop, TheEndOfRaceWarningWaitsForAnyKeyThenClearsForTheNextQuestion) {
  Session s;
  s.Lines(IntroductionAnswers("Y")).Line("Y").Lines(kFullRace);
  s.Lines({"*", "N", "N", "N"});
  s.device.Type("Q");  // any key ends the wait, and is not echoed
  s.Line("N");
  EXPECT_EQ(s.Run(), 0);
  const std::string& t = s.Transcript();
  const std::size_t warning = t.find(
      "\nPress any key to clear the screen. \n"
      "It will not be possible to retrieve the information on\n"
      "this race once you have done this!\n"
      "Would you like to analyse another race? ... y/n  N\n");
  EXPECT_NE(warning, std::string::npos) << t;
  ASSERT_EQ(s.device.pauses().back(), 3000);
  const screen::Screen& farewell = s.device.screensAtPauses().back();
  EXPECT_EQ(farewell.RowText(1), "Would you like to analyse another race? ... y/n  N");
  EXPECT_EQ(farewell.RowText(3), "You are now about to exit from the program.");
  EXPECT_EQ(farewell.window(), (screen::Window{1, 1, 80, 25}));
}

TEST(RaceLoop, OnlyACapitalNAtTheSameMeetingQuestionAsksEveryRaceDetailAgain) {
  Session s;
  s.Lines(IntroductionAnswers("Y")).Line("Y");
  s.Lines(kFullRace).Lines(kEmptyField).Lines({"Y", "n"});
  s.Lines(kSameMeetingRace).Lines(kEmptyField).Lines({"y", "Y"});
  s.Lines(kSameMeetingRace).Lines(kEmptyField).Lines({"Y", "y"});
  s.Lines(kSameMeetingRace).Lines(kEmptyField).Lines({"Y", "N"});
  s.Lines({"N", "PLUMPTON", "1", "1", "4.10", "N", "3", "2"}).Lines(kEmptyField).Line("n");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(s.device.keysLeft(), 0u);
  const std::string& t = s.Transcript();
  // Two races asked in full, three in the same-meeting form.
  EXPECT_EQ(Occurrences(t, "Is the race a Flat race? ... y/n?  "), 2);
  EXPECT_EQ(Occurrences(t, "Please type in the time of the race ... "), 5);
  // The course and date of the first race stay until the capital N.
  EXPECT_EQ(Occurrences(t, "1 The course is ... CARTMEL"), 4);
  EXPECT_EQ(Occurrences(t, "2 The date of the race is ... 14/6"), 4);
  EXPECT_EQ(Occurrences(t, "1 The course is ... PLUMPTON"), 1);
  EXPECT_EQ(Occurrences(t, "5 The race is a Chase. "), 1);
  EXPECT_EQ(Occurrences(t, "Is it at the same meeting? ... y/n "), 4);
}

TEST(RaceLoop, TheSameMeetingFormStartsWithTheTimePromptInWhite) {
  Session s;
  s.Lines(IntroductionAnswers("Y")).Line("Y");
  s.Lines(kFullRace).Lines(kEmptyField).Lines({"Y", "Y"});
  // The input ends at the time prompt of the second race.
  EXPECT_EQ(s.Run(), 100);
  EXPECT_EQ(s.Row(1), "Please type in the time of the race ...");
  EXPECT_EQ(s.console.screen().At(1, 1).attributes, (screen::Attributes{15, 1, false}));
  // The error line starts a row of its own.
  EXPECT_EQ(s.Row(2), "Runtime error 100 at Console.ReadLine");
}

TEST(RaceLoop, TheBreakKeyEndsTheRunWithStatus255) {
  Session s;
  s.Lines(IntroductionAnswers("Y"));
  s.device.Type("Y");
  s.device.Press(console::Key::Of(console::Key::Kind::kBreak));
  EXPECT_EQ(s.Run(), 255);
  // "^C" stands where the key was pressed, as a terminal shows it.
  EXPECT_EQ(s.Row(11), "Would you like to analyse a race? ... y/n  Y^C");
  EXPECT_EQ(s.Row(12), "");
  EXPECT_EQ(s.console.screen().CursorRow(), 12);
}

}  // namespace

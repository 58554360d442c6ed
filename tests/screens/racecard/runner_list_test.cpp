/*
 * Drives the runner entry and the check-and-amend screen through a scripted console, then checks
 * the runner table, the screen and the transcript. A test types its input before it calls the
 * screen function, so the order of the typed lines must match the order of the questions. A script
 * that closes the screen lets the call return; a shorter one makes the next read throw, which
 * leaves the waiting prompt on the screen to be inspected. Runners fill the table from slot 1, and
 * weights are typed in stones and pounds but held in pounds, 14 to the stone.
 */
#include "screens/racecard/runner_list.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/dialogue.h"
#include "support/scripted_console.h"

namespace racecard {
namespace {

using screen::Attributes;

// The number columns are right-aligned under these words, with AGE ending in column 30, STONES in
// 37, POUNDS in 44 and DRAW in 52. Moving a word here also moves the columns that the layout test
// works out from it.
const std::string kFlatHeading = "             HORSE         AGE STONES POUNDS    DRAW";
const std::string kJumpsHeading = "             HORSE         AGE STONES POUNDS";  // and one blank

// Only the two race-type answers are set. A draw is expected when the Flat answer is 'Y', whatever
// the hurdle answer.
RaceCard Race(char flatAnswer, char hurdleAnswer = 'N') {
  RaceCard card;
  card.flatAnswer = flatAnswer;
  card.hurdleAnswer = hurdleAnswer;
  return card;
}

// Starts with an empty table and a Flat race. A test for a jumps race must replace the card before
// it calls Enter or Review, because both pass on the card as it stands at that moment.
struct Fixture : testing_support::ScriptedConsole {
  RunnerTable runners;
  RaceCard card = Race('Y');
  char colour = 'Y';

  void Type(std::initializer_list<std::string_view> lines) { device.TypeLines(lines); }
  // The answers for one runner at entry: name, age, stones, pounds and, for a
  // Flat race, the draw.
  void TypeRunner(std::string_view name, std::string_view age, std::string_view stones,
                  std::string_view pounds, std::string_view draw = "") {
    Type({name, age, stones, pounds});
    // An empty draw types no line at all, not an empty one. A stray empty line would be taken as
    // the answer to the next question and shift all the answers after it.
    if (!draw.empty()) {
      device.TypeLine(draw);
    }
  }
  void Enter() { screens::racecard::EnterRunners(console, runners, colour, card); }
  void Review() { screens::racecard::ReviewRunners(console, runners, colour, card); }
  // Runs until the typed lines run out: the screen then shows the prompt that
  // was waiting for more.
  void ReviewUntilInputEnds() { EXPECT_THROW(Review(), console::RuntimeError); }
  void EnterUntilInputEnds() { EXPECT_THROW(Enter(), console::RuntimeError); }

  // Fills a slot directly, without going through the entry screen. The count is raised before it
  // is used as an index, so the first runner goes to slot 1 and runnerCount is also the number of
  // the last filled slot. There is no limit check here, so callers must stay within the table.
  void Add(std::string name, int16_t age, int16_t weightPounds, int16_t draw) {
    const int slot = ++runners.runnerCount;
    runners.name[slot] = std::move(name);
    runners.age[slot] = age;
    runners.weightPounds[slot] = weightPounds;
    runners.draw[slot] = draw;
  }
  // Gives each runner its own values, so that a row moved or overwritten shows up in a comparison.
  // Runner 3 is HORSE 3, aged 3, with 129 pounds (9 stones 3) and draw 3.
  void AddField(int count) {
    for (int i = 1; i <= count; ++i) {
      Add("HORSE " + std::to_string(i), static_cast<int16_t>(i), static_cast<int16_t>(126 + i),
          static_cast<int16_t>(i));
    }
  }

  // Searches everything written since the start, so it also finds text that has since been cleared
  // from the screen. An EXPECT_FALSE on it therefore means the text did not appear at any point of
  // the run.
  bool Wrote(std::string_view text) const {
    return device.transcript().find(text) != std::string::npos;
  }
};

// Compares whole columns, including the slots past runnerCount, so a leftover name or a "*" there
// counts as a difference. Ratings and the other analysis columns are not compared; a test that
// cares about them must check them itself.
void ExpectSameRunners(const RunnerTable& actual, const RunnerTable& expected) {
  EXPECT_EQ(actual.runnerCount, expected.runnerCount);
  EXPECT_EQ(actual.name, expected.name);
  EXPECT_EQ(actual.age, expected.age);
  EXPECT_EQ(actual.weightPounds, expected.weightPounds);
  EXPECT_EQ(actual.draw, expected.draw);
}

// ---------------------------------------------------------------- entry

TEST(EnterRunners, FlatRunnerScreenPromptsAndColours) {
  Fixture f;
  f.TypeRunner("ARKLE", "7", "10", "4", "3");
  f.EnterUntilInputEnds();  // waiting at the second name

  const std::vector<std::string> rows = {
      "Now enter the details of the horses. You may analyse UP TO 14 RUNNERS.",
      "When there are no more horses to enter ...",
      "   type a \"*\" when asked for the next horse's name",
      "",
      "",
      "Type in the name of the horse ... ( \"*\" to end input )  ARKLE",
      "",
      "Type in the age of the horse ... 7",
      "",
      "Type in the weight the horse is carrying in stones followed by pounds",
      "",
      "Number of stones? ...10",
      "",
      "Number of pounds? ...4",
      "",
      "Type in the number the horse is drawn ...3",
      "",
      "Type in the name of the horse ... ( \"*\" to end input )",
  };
  // Row texts come back without trailing blanks, so the two blanks after the last prompt cannot be
  // seen here. The cursor column below covers them: 54 characters and two blanks put it at 57.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(f.Row(static_cast<int>(i) + 1), rows[i]) << "row " << i + 1;
  }
  EXPECT_EQ(f.screen().CursorColumn(), 57);  // after both blanks of the name prompt

  const struct {
    int row;
    int8_t text;
  } colours[] = {{1, 0}, {3, 0}, {6, 4}, {8, 1}, {10, 1}, {12, 1}, {14, 1}, {16, 5}, {18, 4}};
  // Column 4 is the first letter of row 3, which is indented by three blanks.
  for (const auto& c : colours) {
    EXPECT_EQ(f.screen().At(4, c.row).attributes, (screen::Attributes{c.text, 3, false})) << c.row;
  }
  EXPECT_EQ(f.screen().At(80, 25).attributes.background, 3);

  EXPECT_EQ(f.runners.name[1], "ARKLE");
  EXPECT_EQ(f.runners.age[1], 7);
  // 10 stones 4 pounds is 10 * 14 + 4 = 144.
  EXPECT_EQ(f.runners.weightPounds[1], 144);
  EXPECT_EQ(f.runners.draw[1], 3);
}

TEST(EnterRunners, FlatFieldUntilTheStar) {
  Fixture f;
  f.TypeRunner("ARKLE", "7", "10", "4", "3");
  // Pounds above 13 and negative numbers are taken as typed: 9 stones 20 is 126 + 20 = 146, and 0
  // stones -5 is -5. The entry does not limit them to a usual range.
  f.TypeRunner("MILL HOUSE", "8", "9", "20", "1");
  f.TypeRunner("FLYINGBOLT", "6", "0", "-5", "-2");
  f.device.TypeLine("*");
  f.Enter();
  // No keys left means every typed line was asked for. That Enter returned without an exception
  // means no further line was wanted.
  EXPECT_EQ(f.device.keysLeft(), 0u);

  RunnerTable expected;
  expected.runnerCount = 3;
  // The closing "*" is stored in the slot after the last runner, here slot 4, but is not counted
  // in runnerCount.
  expected.name = {"", "ARKLE", "MILL HOUSE", "FLYINGBOLT", "*"};
  expected.age = {0, 7, 8, 6};
  expected.weightPounds = {0, 144, 146, -5};
  expected.draw = {0, 3, 1, -2};
  ExpectSameRunners(f.runners, expected);

  // The entry ends on a cleared cyan screen.
  EXPECT_EQ(f.screen().Text(), std::string(screen::kScreenRows, '\n'));
  EXPECT_EQ(f.screen().At(1, 1).attributes.background, 3);
  EXPECT_EQ(f.screen().CursorRow(), 1);
}

TEST(EnterRunners, JumpsRaceAsksNoDraw) {
  // The two cards differ in the hurdle answer and in the case of the letters, and neither may
  // bring up the draw question. If it were asked, the next name would be read as the draw and the
  // script would fall out of step.
  for (const RaceCard& card : {Race('N', 'Y'), Race('n', 'n')}) {
    Fixture f;
    f.card = card;
    f.TypeRunner("DESERT ORCHID", "9", "12", "0");
    f.TypeRunner("BURROUGH HILL LAD", "8", "11", "10");
    f.device.TypeLine("*");
    f.Enter();
    EXPECT_EQ(f.device.keysLeft(), 0u);
    EXPECT_EQ(f.runners.runnerCount, 2);
    EXPECT_EQ(f.runners.weightPounds[2], 164);
    EXPECT_EQ(f.runners.draw[1], 0);
    EXPECT_EQ(f.runners.draw[2], 0);
    EXPECT_FALSE(f.Wrote("drawn"));
  }
}

// The star still lands in slot 1, so code that reads the table must go by runnerCount and not by
// whether a name is present.
TEST(EnterRunners, AStarAtTheFirstNameEndsWithNoRunners) {
  Fixture f;
  f.device.TypeLine("*");
  f.Enter();
  EXPECT_EQ(f.runners.runnerCount, 0);
  EXPECT_EQ(f.runners.name[1], "*");
  EXPECT_FALSE(f.Wrote("age of the horse"));
}

// The name must equal "*" exactly. With a blank before or after it, or any further character, it
// is an ordinary name, stored unchanged, and the remaining details are asked for.
TEST(EnterRunners, OnlyTheStarAloneEndsTheList) {
  for (const char* name : {" *", "**", "* ", "*X"}) {
    Fixture f;
    f.TypeRunner(name, "5", "9", "0", "4");
    f.device.TypeLine("*");
    f.Enter();
    EXPECT_EQ(f.device.keysLeft(), 0u) << '[' << name << ']';
    EXPECT_EQ(f.runners.runnerCount, 1) << '[' << name << ']';
    EXPECT_EQ(f.runners.name[1], name);
    EXPECT_EQ(f.runners.age[1], 5);
  }
}

TEST(EnterRunners, EmptiesTheTableOfTheRaceBefore) {
  Fixture f;
  f.AddField(14);
  // Puts non-zero values in the analysis columns of all slots, so that a slot the entry fails to
  // reset is seen. These columns are not asked for at entry and could otherwise carry over from
  // the race before.
  for (int slot = 1; slot <= kRunnerSlots; ++slot) {
    f.runners.rating[slot] = 99;
    f.runners.marketTrend[slot] = 9;
    f.runners.meritPoints[slot] = -1;
    f.runners.placedGoingAverage[slot] = 50;
    f.runners.lastWinListed[slot] = 1;
  }
  // A full field leaves its star in slot 15, so that slot has to be emptied as well.
  f.runners.name[15] = "*";
  f.TypeRunner("NEW HORSE", "4", "8", "7", "2");
  f.device.TypeLine("*");
  f.Enter();

  RunnerTable expected;
  expected.runnerCount = 1;
  expected.name[1] = "NEW HORSE";
  expected.name[2] = "*";
  expected.age[1] = 4;
  expected.weightPounds[1] = 119;
  expected.draw[1] = 2;
  ExpectSameRunners(f.runners, expected);
  for (int slot = 1; slot <= kRunnerSlots; ++slot) {
    EXPECT_EQ(f.runners.rating[slot], 0) << slot;
    EXPECT_EQ(f.runners.marketTrend[slot], 0) << slot;
    EXPECT_EQ(f.runners.meritPoints[slot], 0) << slot;
    EXPECT_EQ(f.runners.placedGoingAverage[slot], 0) << slot;
    EXPECT_EQ(f.runners.lastWinListed[slot], 0) << slot;
  }
}

TEST(EnterRunners, AWeightTooLargeToHoldIsAskedAgain) {
  Fixture f;
  // 3000 stones is 42000 pounds, more than the 32767 an int16_t can hold. The total is only known
  // once the pounds are in, so both numbers are asked again, starting with the stones.
  f.TypeRunner("HEAVY", "5", "3000", "0");
  // These are the second stones and pounds (9 * 14 + 2 = 128), the draw, and the star that ends
  // the list.
  f.Type({"9", "2", "1", "*"});
  f.Enter();
  EXPECT_EQ(f.device.keysLeft(), 0u);
  EXPECT_EQ(f.runners.weightPounds[1], 128);
  EXPECT_EQ(f.runners.draw[1], 1);
  EXPECT_TRUE(
      f.Wrote("Number of stones? ...3000\n\nNumber of pounds? ...0\n\n"
              "Number of stones? ...9\n"));
}

// Runner i carries 9 stones i pounds, so the last one has 126 + 14 = 140. The closing line is left
// to the caller, since the tests differ in what follows the fourteenth runner.
void TypeFourteenRunners(Fixture& f) {
  for (int i = 1; i <= kMaxRunners; ++i) {
    f.TypeRunner("RUNNER " + std::to_string(i), "5", "9", std::to_string(i), std::to_string(i));
  }
}

// The name is still asked for after the fourteenth runner. A star there is the normal end, so no
// message is shown and there is no pause.
TEST(EnterRunners, FourteenRunnersThenTheStar) {
  Fixture f;
  TypeFourteenRunners(f);
  f.device.TypeLine("*");
  f.Enter();
  EXPECT_EQ(f.device.keysLeft(), 0u);
  EXPECT_EQ(f.runners.runnerCount, 14);
  EXPECT_EQ(f.runners.name[14], "RUNNER 14");
  EXPECT_EQ(f.runners.weightPounds[14], 140);
  EXPECT_EQ(f.runners.name[15], "*");
  EXPECT_TRUE(f.device.pauses().empty());
  EXPECT_FALSE(f.Wrote("field is full"));
}

TEST(EnterRunners, AFifteenthRunnerIsRefusedWithAMessageAndTheEntryEnds) {
  Fixture f;
  TypeFourteenRunners(f);
  f.device.TypeLine("ONE TOO MANY");
  f.Enter();
  // No age is asked for the fifteenth: the name was the last line read.
  EXPECT_EQ(f.device.keysLeft(), 0u);
  EXPECT_EQ(f.runners.runnerCount, 14);
  EXPECT_EQ(f.runners.name[14], "RUNNER 14");
  // The refused name must not stay in slot 15, unlike a star, which is kept there.
  EXPECT_EQ(f.runners.name[15], "");
  EXPECT_EQ(f.runners.age[15], 0);
  EXPECT_EQ(f.runners.weightPounds[15], 0);

  // An ASSERT, because the next line takes the first saved screen and there is none without a
  // pause. The message has to be read from that saved screen, as the live one is cleared
  // afterwards.
  ASSERT_EQ(f.device.pauses(), std::vector<int>{5000});
  const std::string shown = f.device.screensAtPauses()[0].Text();
  EXPECT_NE(shown.find("Type in the name of the horse ... ( \"*\" to end input )  ONE TOO MANY\n\n"
                       "The field is full: no more than 14 runners can be analysed.\n"
                       "wait please ........\n"),
            std::string::npos)
      << shown;
  // Then the usual cleared cyan screen.
  EXPECT_EQ(f.screen().Text(), std::string(screen::kScreenRows, '\n'));
}

// --------------------------------------------------------------- review

TEST(ReviewRunners, FlatTableLayoutAndColours) {
  Fixture f;
  // The table is rebuilt from the total in pounds, so 9 stones 20 comes back as 146 / 14 = 10
  // stones, 6 over.
  f.Add("ARKLE", 7, 146, 3);                       // 9 stones 20 pounds
  // Integer division rounds towards zero, so -5 is shown as 0 stones -5 pounds and not as -1 stone
  // 9. The 25-character name is wider than its column of 20 and pushes the numbers of its row five
  // places right.
  f.Add("A VERY LONG HORSE NAME XX", 10, -5, 12);  // 0 stones -5 pounds
  f.Add("", 4, 0, 0);
  f.device.TypeLine("N");
  f.Review();
  EXPECT_EQ(f.device.keysLeft(), 0u);

  EXPECT_EQ(f.Row(1), "Please check the following race details.");
  EXPECT_EQ(f.Row(2), "");
  EXPECT_EQ(f.Row(3), kFlatHeading);
  EXPECT_EQ(f.Row(4), "");
  EXPECT_EQ(f.Row(5), "  1                 ARKLE    7     10      6       3");
  EXPECT_EQ(f.Row(6), "  2  A VERY LONG HORSE NAME XX   10      0     -5      12");
  EXPECT_EQ(f.Row(7), "  3" + std::string(26, ' ') + "4      0      0       0");
  EXPECT_EQ(f.Row(8), "");
  EXPECT_EQ(f.Row(9), "Do you wish to amend any of this information? ... y/n N");
  EXPECT_EQ(f.Row(10), "");
  EXPECT_EQ(f.screen().CursorRow(), 12);

  // Each number ends in the last column of its heading word.
  const std::string& heading = kFlatHeading;
  const struct {
    const char* word;
    char32_t digit;
  } columns[] = {{"AGE", U'7'}, {"STONES", U'0'}, {"POUNDS", U'6'}, {"DRAW", U'3'}};
  for (const auto& c : columns) {
    // find() counts from 0 and screen columns from 1, so start plus length is the column of the
    // last letter: AGE is found at 27, and 27 + 3 = 30.
    const int last = static_cast<int>(heading.find(c.word) + std::string_view(c.word).size());
    EXPECT_EQ(f.screen().At(last, 5).character, c.digit) << c.word;
    EXPECT_EQ(f.screen().At(last + 1, 5).character, U' ') << c.word;
  }

  const struct {
    int row;
    int8_t text;
  } colours[] = {{1, 0}, {3, 4}, {5, 1}, {6, 1}, {9, 5}};
  for (const auto& c : colours) {
    EXPECT_EQ(f.screen().At(1, c.row).attributes, (screen::Attributes{c.text, 3, false})) << c.row;
  }
  EXPECT_EQ(f.screen().At(80, 25).attributes.background, 3);
  EXPECT_TRUE(f.Wrote("Please check the following race details.\n\n" + kFlatHeading + "\n\n"));
}

TEST(ReviewRunners, JumpsTableHasNoDrawColumn) {
  Fixture f;
  f.card = Race('N', 'N');
  f.Add("ARKLE", 7, 146, 3);  // a draw typed while the race was Flat
  f.Add("A VERY LONG HORSE NAME XX", 10, -5, 0);
  f.device.TypeLine("n");
  f.Review();
  EXPECT_EQ(f.Row(3), kJumpsHeading);
  // Row() drops the trailing blank of the jumps heading, so only the transcript can show that it
  // is written.
  EXPECT_TRUE(f.Wrote(kJumpsHeading + " \n"));
  EXPECT_EQ(f.Row(5), "  1                 ARKLE    7     10      6");
  EXPECT_EQ(f.Row(6), "  2  A VERY LONG HORSE NAME XX   10      0     -5");
  EXPECT_EQ(f.runners.draw[1], 3);  // kept, only not shown
}

TEST(ReviewRunners, ANameOfMoreThanOneRowIsShownWholeAndPushesTheRowOn) {
  Fixture f;
  const std::string name(90, 'Z');
  f.Add(name, 6, 130, 2);
  f.device.TypeLine("N");
  f.Review();
  // The line number and two blanks take 5 columns, which leaves 75 for the name on an 80-column
  // row. The other 15 characters start the next row and the numbers follow them directly.
  EXPECT_EQ(f.Row(5), "  1  " + name.substr(0, 75));
  EXPECT_EQ(f.Row(6), name.substr(75) + "    6      9      4       2");
  EXPECT_EQ(f.Row(7), "");
}

TEST(ReviewRunners, NoRunnersShowsTheHeadingAndNoRows) {
  Fixture f;
  f.device.TypeLine("N");
  f.Review();
  EXPECT_EQ(f.Row(3), kFlatHeading);
  EXPECT_EQ(f.Row(4), "");
  EXPECT_EQ(f.Row(5), "");
  // The question comes one blank row below the table, at row 6 plus the number of runners. With
  // three runners it is on row 9.
  EXPECT_EQ(f.Row(6), "Do you wish to amend any of this information? ... y/n N");
}

TEST(ReviewRunners, AmendScreenShowsTheRunnerAndAsksInItsColours) {
  Fixture f;
  f.Add("ARKLE", 7, 146, 3);
  f.Add("MILL HOUSE", 8, 150, 1);
  f.Type({"Y", "2"});
  f.ReviewUntilInputEnds();  // waiting at the name question

  EXPECT_EQ(f.Row(1), kFlatHeading);
  EXPECT_EQ(f.Row(2), "");
  // 150 pounds is 10 stones 10. Only the chosen runner is shown, under the same heading as in the
  // full table.
  EXPECT_EQ(f.Row(3), "  2            MILL HOUSE    8     10     10       1");
  EXPECT_EQ(f.Row(4), "");
  EXPECT_EQ(f.Row(5), "Do you want to alter the horse's name? ... y/n");
  EXPECT_EQ(f.screen().At(1, 1).attributes, (screen::Attributes{0, 3, false}));
  EXPECT_EQ(f.screen().At(1, 3).attributes, (screen::Attributes{0, 3, false}));
  EXPECT_EQ(f.screen().At(1, 5).attributes, (screen::Attributes{4, 3, false}));
  EXPECT_EQ(f.screen().CursorColumn(), 48);
}

TEST(ReviewRunners, AmendEveryDetailOfAFlatRunner) {
  Fixture f;
  f.Add("ARKLE", 7, 146, 3);
  f.Add("MILL HOUSE", 8, 150, 1);
  f.Type({"Y", "2", "Y", "THE DIKLER", "y", "9", "Y", "11", "2", "y", "6"});
  f.device.TypeLine("N");
  f.Review();
  EXPECT_EQ(f.device.keysLeft(), 0u);

  EXPECT_EQ(f.runners.runnerCount, 2);
  EXPECT_EQ(f.runners.name[2], "THE DIKLER");
  EXPECT_EQ(f.runners.age[2], 9);
  EXPECT_EQ(f.runners.weightPounds[2], 156);
  EXPECT_EQ(f.runners.draw[2], 6);
  EXPECT_EQ(f.runners.name[1], "ARKLE");
  EXPECT_EQ(f.Row(6), "  2            THE DIKLER    9     11      2       6");

  // The amendment screen, question by question, as written.
  EXPECT_TRUE(
      f.Wrote("Do you want to alter the horse's name? ... y/n Y\n\n"
              "Type in the name of the horse ... THE DIKLER\n\n"
              "Do you want to alter the horse's age? ... y/n y\n\n"
              "Type in the horse's age ... 9\n\n"
              "Do you want to alter the horse's weight? ... y/n Y\n\n"
              "Type in the weight the horse is carrying in stones followed by pounds\n\n"
              "Number of stones the horse is carrying? ...11\n\n"
              "Number of pounds? ...2\n\n\n"
              "Do you want to alter the number the horse is drawn? ... y/n y\n\n\n"
              "Type in the number the horse is drawn ...6\n"));
}

TEST(ReviewRunners, AmendAnsweredNoChangesNothing) {
  Fixture f;
  f.Add("ARKLE", 7, 146, 3);
  const RunnerTable before = f.runners;
  f.Type({"Y", "1", "N", "n", "N", "n", "N"});
  f.Review();
  EXPECT_EQ(f.device.keysLeft(), 0u);
  ExpectSameRunners(f.runners, before);
  EXPECT_TRUE(
      f.Wrote("Do you want to alter the horse's name? ... y/n N\n\n\n"
              "Do you want to alter the horse's age? ... y/n n\n\n\n"
              "Do you want to alter the horse's weight? ... y/n N\n\n\n"
              "Do you want to alter the number the horse is drawn? ... y/n n\n\n"));
}

TEST(ReviewRunners, AmendingAJumpsRunnerAsksNoDrawAndKeepsIt) {
  Fixture f;
  f.card = Race('N', 'Y');
  f.Add("ARKLE", 7, 146, 3);
  // The last N is meant for the amend question. If the draw were asked, it would take that N and
  // the run would fail for want of input.
  f.Type({"Y", "1", "N", "N", "Y", "12", "0", "N"});
  f.Review();
  EXPECT_EQ(f.device.keysLeft(), 0u);
  EXPECT_EQ(f.runners.weightPounds[1], 168);
  EXPECT_EQ(f.runners.draw[1], 3);
  EXPECT_FALSE(f.Wrote("drawn"));
  EXPECT_EQ(f.Row(5), "  1                 ARKLE    7     12      0");
}

TEST(ReviewRunners, ALineBeyondTheLastOffersToAddARunner) {
  Fixture f;
  f.Add("ARKLE", 7, 146, 3);
  // Any line past the last offers an addition. The number itself does not choose the slot: 9 is
  // typed with one runner present, and the new one goes to slot 2.
  f.Type({"Y", "9", "Y", "*", "5", "8", "13", "7", "N"});
  f.Review();
  EXPECT_EQ(f.device.keysLeft(), 0u);
  EXPECT_EQ(f.runners.runnerCount, 2);
  EXPECT_EQ(f.runners.name[2], "*");  // a name like any other here
  EXPECT_EQ(f.runners.age[2], 5);
  EXPECT_EQ(f.runners.weightPounds[2], 125);
  EXPECT_EQ(f.runners.draw[2], 7);
  EXPECT_EQ(f.Row(6), "  2                     *    5      8     13       7");
  EXPECT_TRUE(
      f.Wrote("Which line number do you want to correct? ... 9\n\n"
              "Are you wanting to add another runner to the list? ...y/n Y\n\n"));
  EXPECT_TRUE(
      f.Wrote("Type in the name of the horse ...  *\n\n"
              "Type in the age of the horse ... 5\n\n"
              "Type in the weight the horse is carrying in stones followed by pounds\n\n"
              "Number of stones? ...8\n\n"
              "Number of pounds? ...13\n\n"
              "Type in the number the horse is drawn ...7\n\n"));
}

TEST(ReviewRunners, AddingScreenIsClearedInCyanWithTheNamePromptInRed) {
  Fixture f;
  f.card = Race('N', 'N');
  f.Type({"Y", "1", "Y"});
  f.ReviewUntilInputEnds();
  // The count has gone up before the name is read, so input that ends at this prompt leaves a
  // counted runner without details.
  EXPECT_EQ(f.runners.runnerCount, 1);
  EXPECT_EQ(f.Row(1), "Type in the name of the horse ...");
  EXPECT_EQ(f.Row(2), "");
  EXPECT_EQ(f.screen().CursorColumn(), 36);
  EXPECT_EQ(f.screen().At(1, 1).attributes, (screen::Attributes{4, 3, false}));
  EXPECT_EQ(f.screen().At(80, 25).attributes.background, 3);
}

TEST(ReviewRunners, AddingToAJumpsRaceAsksNoDraw) {
  Fixture f;
  f.card = Race('N', 'Y');
  f.Type({"Y", "1", "y", "NEW ONE", "6", "10", "0", "N"});
  f.Review();
  EXPECT_EQ(f.device.keysLeft(), 0u);
  EXPECT_EQ(f.runners.runnerCount, 1);
  EXPECT_EQ(f.runners.weightPounds[1], 140);
  EXPECT_EQ(f.runners.draw[1], 0);
}

TEST(ReviewRunners, ANoAtTheAddQuestionChangesNothing) {
  Fixture f;
  f.Add("ARKLE", 7, 146, 3);
  const RunnerTable before = f.runners;
  f.Type({"Y", "2", "N", "N"});
  f.Review();
  EXPECT_EQ(f.device.keysLeft(), 0u);
  ExpectSameRunners(f.runners, before);
}

TEST(ReviewRunners, AFullFieldTakesNoFifteenthRunner) {
  // The first line past a full field, the one after it, and the largest int16_t. All must be
  // refused before the add question, as there is no room for another runner.
  for (const char* line : {"15", "16", "32767"}) {
    Fixture f;
    f.AddField(14);
    const RunnerTable before = f.runners;
    f.Type({"Y", line, "N"});
    f.Review();
    EXPECT_EQ(f.device.keysLeft(), 0u) << line;
    ExpectSameRunners(f.runners, before);
    EXPECT_FALSE(f.Wrote("Are you wanting")) << line;
    ASSERT_EQ(f.device.pauses(), std::vector<int>{5000}) << line;
    const std::string shown = f.device.screensAtPauses()[0].Text();
    EXPECT_NE(shown.find("Which line number do you want to correct? ... " + std::string(line) +
                         "\n\nThe field is full: no more than 14 runners can be analysed.\n"
                         "wait please ........\n"),
              std::string::npos)
        << shown;
  }
}

TEST(ReviewRunners, ALineBelowOneChangesNoRunnerAndSaysSo) {
  // Zero, a negative number and the smallest int16_t. None may be used as a slot, and none may be
  // taken for a line beyond the last and offered as an addition.
  for (const char* line : {"0", "-1", "-32768"}) {
    Fixture f;
    f.Add("ARKLE", 7, 146, 3);
    const RunnerTable before = f.runners;
    f.Type({"Y", line, "N"});
    f.Review();
    EXPECT_EQ(f.device.keysLeft(), 0u) << line;
    ExpectSameRunners(f.runners, before);
    ASSERT_EQ(f.device.pauses(), std::vector<int>{5000}) << line;
    const std::string shown = f.device.screensAtPauses()[0].Text();
    EXPECT_NE(shown.find("The lines are numbered from 1: no runner has been changed.\n"
                         "wait please ........\n"),
              std::string::npos)
        << shown;
    EXPECT_FALSE(f.Wrote("Are you wanting")) << line;
    EXPECT_FALSE(f.Wrote("alter")) << line;
  }
}

TEST(ReviewRunners, AmendmentsAndAdditionsInTurnUntilANo) {
  Fixture f;
  f.Add("ARKLE", 7, 146, 3);
  f.Type({"Y", "1", "Y", "ARKLE II", "N", "N", "N"});
  f.Type({"Y", "5", "Y", "SECOND", "4", "9", "0", "2"});
  f.Type({"Y", "2", "N", "Y", "5", "N", "N"});
  f.device.TypeLine("N");
  f.Review();
  EXPECT_EQ(f.device.keysLeft(), 0u);
  EXPECT_EQ(f.runners.runnerCount, 2);
  EXPECT_EQ(f.runners.name[1], "ARKLE II");
  EXPECT_EQ(f.runners.name[2], "SECOND");
  EXPECT_EQ(f.runners.age[2], 5);
  EXPECT_EQ(f.Row(5), "  1              ARKLE II    7     10      6       3");
  EXPECT_EQ(f.Row(6), "  2                SECOND    5      9      0       2");
}

}  // namespace
}  // namespace racecard

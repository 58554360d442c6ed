/*
 * Runs the console's question-and-answer routines against a scripted console. A test queues the
 * lines to be typed, calls a routine, then checks the value it gives and the rows or attributes
 * left on the screen. The lines must be queued before the call, because a routine that runs out of
 * input throws instead of waiting. Screen rows count from 1.
 */
#include "console/dialogue.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/lines.h"
#include "support/scripted_console.h"

namespace console {
namespace {

using testing_support::Occurrences;
using Fixture = testing_support::ScriptedConsole;

TEST(AskYesNo, TakesTheFirstCharacterAndAsksAgainUntilYesOrNo) {
  Fixture f;
  for (const char* line : {" y", "", "x", "yes"}) {
    f.device.TypeLine(line);
  }
  // No accepted answer is a question mark, so a routine that never stored one would show here.
  char answer = '?';
  AskYesNo(f.console, answer, "Go? ");
  EXPECT_EQ(answer, 'y');
  // Each attempt: prompt and answer on one row, then one empty row.
  const screen::Screen& s = f.console.screen();
  EXPECT_EQ(s.RowText(1), "Go?  y");
  EXPECT_EQ(s.RowText(2), "");
  // The second attempt is the empty line. RowText leaves out the blank at the end of the prompt,
  // so "Go? " reads back as "Go?".
  EXPECT_EQ(s.RowText(3), "Go?");
  EXPECT_EQ(s.RowText(5), "Go? x");
  EXPECT_EQ(s.RowText(7), "Go? yes");
  EXPECT_EQ(s.RowText(8), "");
  // Four attempts of two rows each fill rows 1 to 8, which puts the cursor on row 9.
  EXPECT_EQ(s.CursorRow(), 9);
}

TEST(AskYesNo, KeepsTheLetterCaseTyped) {
  for (const char* typed : {"Y", "n", "N"}) {
    Fixture f;
    f.device.TypeLine(typed);
    char answer = '?';
    AskYesNo(f.console, answer, "? ");
    EXPECT_EQ(answer, typed[0]);
  }
}

struct NumberCase {
  std::vector<std::string> lines;
  int16_t expected;
  int messages;  // times the "whole number" message appears
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NumberCase. The brackets make empty and blank lines visible in a failure.
void PrintTo(const NumberCase& c, std::ostream* out) {
  for (const std::string& line : c.lines) {
    *out << '[' << line << ']';
  }
}

class ReadWholeNumberCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadWholeNumberCases, ReadsTheFirstRunOfTheLine) {
  const NumberCase& c = GetParam();
  Fixture f;
  for (const std::string& line : c.lines) {
    f.device.TypeLine(line);
  }
  // 99 is the expected value of no case, so a number that was never stored fails the test.
  int16_t n = 99;
  ReadWholeNumber(f.console, n);
  EXPECT_EQ(n, c.expected);
  // The rest of the accepted line is consumed too: after "12 34" gives 12, the 34 is not left for
  // the next question.
  EXPECT_EQ(f.device.keysLeft(), 0u);
  EXPECT_EQ(Occurrences(f.screen().Text(), "expecting"), c.messages);
}

// Empty and blank lines are passed over without a message, while each refused run costs one. A run
// is taken whole or not at all: "7x" does not give 7. The last case steps just outside the int16_t
// range on both sides, so three refusals come before the 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadWholeNumberCases,
    ::testing::Values(NumberCase{{"12 34"}, 12, 0}, NumberCase{{"   7"}, 7, 0},
                      NumberCase{{"-5"}, -5, 0}, NumberCase{{"+8"}, 8, 0},
                      NumberCase{{"\t9\t"}, 9, 0}, NumberCase{{"", "  ", "3"}, 3, 0},
                      NumberCase{{"7x", "4"}, 4, 1}, NumberCase{{"1.5", "ten", "2"}, 2, 2},
                      NumberCase{{"-", "+", "6"}, 6, 2}, NumberCase{{"32767"}, 32767, 0},
                      NumberCase{{"-32768"}, -32768, 0},
                      NumberCase{{"32768", "-32769", "99999999999999999999", "1"}, 1, 3}));

TEST(ReadWholeNumber, RefusalWritesTwoLinesAndAnEmptyRowWithoutThePrompt) {
  Fixture f;
  f.console.Write("Age? ");
  f.device.TypeLine("ten");
  f.device.TypeLine("4");
  int16_t n = 0;
  ReadWholeNumber(f.console, n);
  const screen::Screen& s = f.console.screen();
  EXPECT_EQ(s.RowText(1), "Age? ten");
  EXPECT_EQ(s.RowText(2), "The program is expecting a whole number ...");
  EXPECT_EQ(s.RowText(3), "Please try again.");
  EXPECT_EQ(s.RowText(4), "");
  EXPECT_EQ(s.RowText(5), "4");
}

TEST(ReadWholeNumber, HoldsZeroWhileTheRunIsNotANumber) {
  Fixture f;
  f.device.TypeLine("x");  // then the input ends
  // Starts away from zero, so the 0 checked below must have been stored by the refused read before
  // the exception left it.
  int16_t n = 42;
  EXPECT_THROW(ReadWholeNumber(f.console, n), RuntimeError);
  EXPECT_EQ(n, 0);
}

TEST(ReadTextField, KeepsTheFirstCharactersExactlyAsTyped) {
  Fixture f;
  f.device.TypeLine("  Newmarket Rowley Mile X");
  f.device.TypeLine("");
  // The limit counts characters, not bytes: four times "ÉPSOM" is 20 characters but 24 bytes in
  // UTF-8.
  f.device.TypeLine("ÉPSOMÉPSOMÉPSOMÉPSOMÉPSOM");
  EXPECT_EQ(ReadTextField(f.console, 20), "  Newmarket Rowley M");
  EXPECT_EQ(ReadTextField(f.console, 20), "");
  EXPECT_EQ(ReadTextField(f.console, 20), "ÉPSOMÉPSOMÉPSOMÉPSOM");
}

TEST(ReadAnswer, AnEmptyLineGivesCarriageReturn) {
  Fixture f;
  f.device.TypeLine("");
  EXPECT_EQ(ReadAnswer(f.console), '\r');
}

TEST(ColourRule, SettingsAreMadeOnlyWhenColourIsOn) {
  for (char monitor : {'y', 'Y', 'n', 'N'}) {
    Fixture f;
    SetTextColour(f.console, monitor, 4);
    SetBackground(f.console, monitor, 1);
    const bool on = monitor == 'y' || monitor == 'Y';
    EXPECT_EQ(f.console.screen().attributes(),
              on ? (screen::Attributes{4, 1, false}) : screen::Attributes{})
        << monitor;
  }
}

TEST(AskNumberInRange, WritesThePromptAgainWithoutAMessageUntilTheNumberIsInRange) {
  Fixture f;
  // 0 and 13 are whole numbers outside 1 to 12, so they only bring the prompt back. The x draws
  // the whole-number message on rows 3 to 5, and 13 is then typed on row 6.
  f.device.TypeLines({"0", "x", "13", "12"});
  int16_t n = 99;
  AskNumberInRange(f.console, n, "month ..", 1, 12);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(f.Row(1), "month ..0");
  EXPECT_EQ(f.Row(2), "month ..x");
  EXPECT_EQ(f.Row(3), "The program is expecting a whole number ...");
  EXPECT_EQ(f.Row(6), "13");  // a refused run: the prompt is not written again
  EXPECT_EQ(f.Row(7), "month ..12");
  EXPECT_EQ(f.screen().CursorRow(), 8);
}

TEST(ShowNotice, WritesTheMessageAndTheWaitLineThenPausesToBeRead) {
  Fixture f;
  ShowNotice(f.console, "No such line.");
  ShowNotice(f.console, "Nor this one.", kShortWaitPlease);
  EXPECT_EQ(f.device.transcript(),
            "No such line.\nwait please ........ \nNor this one.\nwait please ...... \n");
  EXPECT_EQ(f.device.pauses(), (std::vector<int>{5000, 5000}));
  ASSERT_EQ(f.device.screensAtPauses().size(), 2u);
  // The screen is captured as the pause begins, which proves the wait line was already showing by
  // then.
  EXPECT_EQ(f.device.screensAtPauses()[0].RowText(2), "wait please ........");
}

}  // namespace
}  // namespace console

/*
 * Drives the console through a scripted device and checks the screen model, the transcript and the
 * lines returned. Keys have to be queued before the read that takes them, because a read that
 * finds none left is the end of input and throws. Runtime errors and the break key both leave the
 * console as exceptions, of two separate types.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_console.h"

namespace console {
namespace {

using Kind = Key::Kind;
using Fixture = testing_support::ScriptedConsole;

TEST(ConsoleWrite, RightAlignsInAWidthAndWritesLongerValuesWhole) {
  Fixture f;
  // The writes join on one row: three blanks before "ab", two before -7, none before 123456, which
  // is wider than its 2, and two before é.
  f.console.Write("ab", 5);
  f.console.WriteNumber(-7, 4);
  f.console.WriteNumber(123456, 2);
  f.console.Write("é", 3);  // width counts characters, not bytes
  f.console.WriteNumber(0);
  EXPECT_EQ(f.screen().RowText(1), "   ab  -7123456  é0");
}

TEST(ConsoleWrite, TranscriptGetsTextAndLineEndsOnly) {
  Fixture f;
  f.console.SetTextColour(4);
  f.console.SetWindow(1, 5, 80, 25);
  f.console.WriteLine("one");
  f.console.ClearWindow();
  f.console.Write("x", 3);
  f.device.TypeLine("typed");
  f.console.ReadLine();
  EXPECT_EQ(f.device.transcript(), "one\n  xtyped\n");
}

TEST(ConsoleWrite, ControlCharactersGoToScreenAndTranscriptAsOneBlankEach) {
  // Text that was not typed (a race file's) may hold control characters; the
  // transcript must not pass an escape sequence or a bell on to a terminal.
  Fixture f;
  // The null is added as a single character, since a string built from a literal would end at it.
  const std::string text = std::string("a\x1b[31mb\x07\t\x7F") + "c\r" + '\0' + "d\u009B";
  f.console.Write(text);
  // RowText leaves off trailing blanks, so the one for the final U+009B shows only in the
  // transcript. That control is two bytes in UTF-8 but still gives one blank.
  EXPECT_EQ(f.screen().RowText(1), "a [31mb   c  d");
  EXPECT_EQ(f.device.transcript(), "a [31mb   c  d ");
}

TEST(LineEditor, EchoesAtTheCursorInTheCurrentColoursAndEndsTheRow) {
  Fixture f;
  f.console.SetTextColour(14);
  f.console.Write("Name? ");
  f.device.TypeLine("ARKLE");
  EXPECT_EQ(f.console.ReadLine(), "ARKLE");
  EXPECT_EQ(f.screen().RowText(1), "Name? ARKLE");
  // The prompt fills columns 1 to 6, so column 7 holds the first typed letter.
  EXPECT_EQ(f.screen().At(7, 1).attributes.text, 14);
  EXPECT_EQ(f.screen().CursorRow(), 2);
  EXPECT_EQ(f.screen().CursorColumn(), 1);
}

TEST(LineEditor, BackspaceRemovesWholeCharactersOnScreenAndInTheLine) {
  Fixture f;
  // These characters take one, two, three and four bytes. Two backspaces must remove the last
  // seven bytes, not two, to leave "AÉ".
  f.device.Type("AÉ€😀");
  f.device.Press(Key::Of(Kind::kBackspace));
  f.device.Press(Key::Of(Kind::kBackspace));
  f.device.Type("Z");
  f.device.Press(Key::Of(Kind::kEnter));
  const std::string line = f.console.ReadLine();
  EXPECT_EQ(line, "AÉZ");
  EXPECT_EQ(f.screen().RowText(1), "AÉZ");
}

TEST(LineEditor, BackspaceOnAnEmptyLineAndOtherKeysChangeNothing) {
  Fixture f;
  f.console.Write(">");
  f.device.Press(Key::Of(Kind::kBackspace));
  f.device.Press(Key::Of(Kind::kOther));  // an arrow key
  f.device.Type("a\x01");                 // a control character is not taken
  f.device.Press(Key::Of(Kind::kEnter));
  EXPECT_EQ(f.console.ReadLine(), "a");
  EXPECT_EQ(f.screen().RowText(1), ">a");
}

TEST(LineEditor, BackspaceFollowsALineThatWrapped) {
  Fixture f;
  f.console.SetWindow(1, 24, 80, 25);
  f.console.Write(std::string(78, '-'));
  f.device.Type("abcd");  // "ab" ends row 24, "cd" wraps onto row 25
  // The first two backspaces clear "d" and "c" on row 25; the third has to go back over the wrap
  // to column 80 of row 24.
  for (int i = 0; i < 3; ++i) {
    f.device.Press(Key::Of(Kind::kBackspace));
  }
  f.device.Press(Key::Of(Kind::kEnter));
  EXPECT_EQ(f.console.ReadLine(), "a");
  EXPECT_EQ(f.screen().RowText(24), std::string(78, '-') + "a");
  EXPECT_EQ(f.screen().RowText(25), "");
}

TEST(LineEditor, BackspaceFollowsALineThatScrolledTheWindow) {
  Fixture f;
  f.console.SetWindow(1, 24, 80, 25);
  f.console.WriteLine("top");
  f.console.Write(std::string(78, '-'));
  // Typing starts on the window's bottom row: "ab" ends it, and "c" wraps,
  // which scrolls "top" away and moves "ab" up to row 24.
  f.device.Type("abcd");
  // The line began on row 25 but its start is now on row 24, so the editor must follow the scroll
  // to erase "b" in the right place.
  for (int i = 0; i < 3; ++i) {
    f.device.Press(Key::Of(Kind::kBackspace));
  }
  f.device.Press(Key::Of(Kind::kEnter));
  EXPECT_EQ(f.console.ReadLine(), "a");
  // Row 23 lies outside the window, so the scrolled line must vanish and not move up into it.
  EXPECT_EQ(f.screen().RowText(23), "");
  EXPECT_EQ(f.screen().RowText(24), std::string(78, '-') + "a");
  EXPECT_EQ(f.screen().RowText(25), "");
}

TEST(LineEditor, TakesAtMost255CharactersAndIgnoresTheRest) {
  Fixture f;
  // The last 45 characters are dropped, yet Enter still ends the line.
  f.device.TypeLine(std::string(300, 'x'));
  EXPECT_EQ(f.console.ReadLine(), std::string(255, 'x'));
}

TEST(LineEditor, ATabOrAC1ControlIsTakenAsTheBlankItShowsAs) {
  // The line itself holds the blank, so the printed copy gets what the
  // screen shows; other control keys are not taken at all.
  Fixture f;
  f.device.Type("a\tb");
  f.device.Press(Key::Character(0x9B));  // CSI, a C1 control
  f.device.Press(Key::Character(0x85));
  // The literal is split because a hex escape takes in every hex digit after it: "\x07d" would be
  // the one character 0x7D.
  f.device.TypeLine(
      "c\x07"
      "d");
  EXPECT_EQ(f.console.ReadLine(), "a b  cd");
  EXPECT_EQ(f.screen().RowText(1), "a b  cd");
  EXPECT_EQ(f.device.transcript(), "a b  cd\n");
}

TEST(ConsoleFailures, EndOfInputAtAnyReadIsError100) {
  Fixture f;
  try {
    f.console.ReadLine();
    // Reached only when the read returns without throwing.
    FAIL();
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number, 100);
    EXPECT_EQ(error.Message(), "Runtime error 100 at Console.ReadLine");
  }
  EXPECT_THROW(f.console.WaitKey(), RuntimeError);
}

TEST(ConsoleFailures, BreakKeyAtAReadOrAKeyWait) {
  Fixture f;
  f.device.Type("ab");
  f.device.Press(Key::Of(Kind::kBreak));
  EXPECT_THROW(f.console.ReadLine(), BreakRequested);
  // The read above used up the first break, so the key wait needs one of its own.
  f.device.Press(Key::Of(Kind::kBreak));
  EXPECT_THROW(f.console.WaitKey(), BreakRequested);
}

TEST(ConsoleFailures, ADeferredErrorEndsTheNextWrite) {
  Fixture f;
  // The error is held back until the next write, which throws it before any text reaches the
  // screen and clears it, so the write after that succeeds.
  f.console.FailAtNextWrite(RuntimeError(3, "Printer.Open"));
  try {
    f.console.Write("text");
    FAIL();
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.Message(), "Runtime error 003 at Printer.Open");
  }
  EXPECT_EQ(f.screen().RowText(1), "");
  f.console.Write("after");  // reported once
  EXPECT_EQ(f.screen().RowText(1), "after");
}

TEST(ConsoleWaits, ABreakAlreadyPendingEndsThePauseUnslept) {
  Fixture f;
  f.device.SignalBreak();
  EXPECT_THROW(f.console.Delay(5000), BreakRequested);
  // No pause recorded means that the break was looked for before the device was asked to wait.
  EXPECT_TRUE(f.device.pauses().empty());
}

TEST(ConsoleWaits, AKeyWaitTakesOneKeyOfAnyKindAndPausesAreRecorded) {
  Fixture f;
  f.device.Press(Key::Of(Kind::kOther));
  f.device.TypeLine("N");
  // Takes only the first queued key and echoes nothing, which leaves "N" and Enter for the read.
  f.console.WaitKey();
  f.console.Delay(1000);
  EXPECT_EQ(f.console.ReadLine(), "N");
  EXPECT_EQ(f.device.pauses(), std::vector<int>{1000});
  EXPECT_EQ(f.screen().RowText(1), "N");
}

}  // namespace
}  // namespace console

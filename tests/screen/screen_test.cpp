/*
 * Writes to a Screen through cursor moves, colours and windows, then reads back cells, rows and
 * the cursor. Positions start at 1; GotoXY, CursorColumn and CursorRow count from the window's
 * corner, while At, RowText and the CursorScreen calls count from the screen's. Each test builds
 * its own Screen, so nothing carries over between them.
 */
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace screen {
namespace {

void PutText(screen::Screen& screen, const std::u32string& text) {
  for (char32_t c : text) {
    screen.Put(c);
  }
}

TEST(Screen, StartsBlankInTheTerminalsOwnColoursWithTheFullWindow) {
  // A local named screen does not hide the namespace in screen::Window, because lookup before ::
  // skips variables.
  screen::Screen screen;
  EXPECT_EQ(screen.window(), (screen::Window{1, 1, 80, 25}));
  EXPECT_EQ(screen.At(80, 25), screen::Cell{});
  EXPECT_EQ(screen.At(1, 1).attributes.text, screen::kDefaultColour);
  EXPECT_EQ(screen.At(1, 1).attributes.background, screen::kDefaultColour);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 1);
}

TEST(Screen, WritesTakeTheCurrentColoursAndBlinkAboveFifteen) {
  screen::Screen screen;
  screen.SetBackground(15);   // shows as light grey
  screen.SetTextColour(132);  // blinking red
  screen.Put(U'A');
  screen.SetTextColour(14);
  screen.Put(U'B');
  // 132 is 128 + 4: colour 4 with blink on. Background 15 comes back as 7, and setting 14 later
  // turns blink off for new cells only.
  EXPECT_EQ(screen.At(1, 1).attributes, (screen::Attributes{4, 7, true}));
  EXPECT_EQ(screen.At(2, 1).attributes, (screen::Attributes{14, 7, false}));
}

TEST(Screen, WindowPositionsAreRelativeAndSettingAWindowHomesTheCursor) {
  screen::Screen screen;
  screen.GotoXY(5, 5);
  screen.SetWindow(10, 5, 70, 20);
  EXPECT_EQ(screen.CursorScreenColumn(), 10);
  EXPECT_EQ(screen.CursorScreenRow(), 5);
  screen.GotoXY(3, 2);
  screen.Put(U'x');
  // Column 10 + 3 - 1 = 12 and row 5 + 2 - 1 = 6.
  EXPECT_EQ(screen.At(12, 6).character, U'x');
  // Outside the window: ignored.
  screen.GotoXY(62, 1);
  // The window is 61 columns wide, so 62 is just outside; the cursor stays where the write left
  // it, one past column 3.
  EXPECT_EQ(screen.CursorColumn(), 4);
  // A rectangle that does not fit the screen is ignored.
  screen.SetWindow(0, 1, 80, 25);
  screen.SetWindow(1, 1, 81, 25);
  screen.SetWindow(5, 5, 4, 6);
  EXPECT_EQ(screen.window(), (screen::Window{10, 5, 70, 20}));
}

TEST(Screen, TextWrapsAtTheWindowsRightEdgeAtOnce) {
  screen::Screen screen;
  screen.SetWindow(1, 6, 10, 8);
  PutText(screen, U"0123456789");
  // The tenth character fills the row; the cursor is already on the next one.
  EXPECT_EQ(screen.RowText(6), "0123456789");
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 2);
  PutText(screen, U"ab");
  EXPECT_EQ(screen.RowText(7), "ab");
}

TEST(Screen, ALineEndOnTheBottomRowScrollsOnlyThatWindow) {
  screen::Screen screen;
  PutText(screen, U"top");  // row 1, outside the window below
  screen.SetWindow(1, 6, 80, 8);
  // The window has three rows, so only the third line end falls on the bottom row and scrolls,
  // losing "one".
  for (const char32_t* line : {U"one", U"two", U"three"}) {
    PutText(screen, line);
    screen.LineEnd();
  }
  EXPECT_EQ(screen.RowText(1), "top");
  EXPECT_EQ(screen.RowText(6), "two");
  EXPECT_EQ(screen.RowText(7), "three");
  EXPECT_EQ(screen.RowText(8), "");
  EXPECT_EQ(screen.CursorRow(), 3);
  EXPECT_EQ(screen.scrollCount(), 1u);
}

TEST(Screen, ScrollingANarrowWindowLeavesTheColumnsBesideIt) {
  screen::Screen screen;
  screen.Put(U'L');
  screen.GotoXY(20, 1);
  screen.Put(U'R');
  screen.SetWindow(2, 1, 19, 2);
  PutText(screen, U"a");
  screen.LineEnd();
  screen.LineEnd();  // on the bottom row: scroll
  // The window covers columns 2 to 19, so its 18 blanked cells lie between the untouched letters.
  EXPECT_EQ(screen.RowText(1), "L                  R");
}

TEST(Screen, ClearingFillsTheWindowWithTheCurrentBackground) {
  screen::Screen screen;
  PutText(screen, U"keep");
  screen.SetWindow(1, 2, 80, 25);
  screen.SetBackground(1);
  screen.SetTextColour(15);
  PutText(screen, U"gone");
  screen.ClearWindow();
  EXPECT_EQ(screen.RowText(1), "keep");
  // RowText leaves off trailing blanks, so a cleared row reads as empty whatever its background.
  EXPECT_EQ(screen.RowText(2), "");
  EXPECT_EQ(screen.At(40, 25).attributes.background, 1);
  EXPECT_EQ(screen.At(40, 1).attributes.background, screen::kDefaultColour);
  EXPECT_EQ(screen.CursorScreenRow(), 2);
}

TEST(Screen, BottomRightCellOfTheFullScreenScrollsIt) {
  screen::Screen screen;
  PutText(screen, U"first");
  screen.GotoXY(80, 25);
  screen.Put(U'z');
  // Filling the last cell wraps at once, which scrolls the screen and carries the z up to row 24,
  // still in column 80.
  EXPECT_EQ(screen.RowText(24), std::string(79, ' ') + "z");
  EXPECT_EQ(screen.RowText(25), "");
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

}  // namespace
}  // namespace screen

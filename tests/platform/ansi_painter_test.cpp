/*
 * Checks the painter from two sides: the exact bytes it sends, and what a simulated terminal shows
 * once fed with them. A test draws on a Screen, calls Paint with a terminal size, then compares
 * the bytes with an expected string, feeds them to a ModelTerminal, or both. The painter remembers
 * what the terminal should be showing and sends only differences, so the model has to be fed the
 * paints in turn, and small changes are tested after a first full paint. A second paint of an
 * unchanged screen must be empty, which shows that this memory was brought up to date.
 */
#include "platform/ansi_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/model_terminal.h"

namespace platform {
namespace {

using namespace ::screen;

using testing_support::ModelTerminal;

// Fails the test when the terminal did not understand every byte or does not
// show the model.
void ExpectShows(const ModelTerminal& terminal, const screen::Screen& screen, TerminalSize size,
                 const std::string& when) {
  EXPECT_EQ(terminal.faults(), "") << when;
  EXPECT_EQ(testing_support::Mismatch(terminal, screen, size), "") << when;
}

// A long, varied session on the model: windows, clears, colours, blinking,
// wrapping and scrolling text; backgrounds too, or only the default one.
// Same every run.
void EditAtRandom(screen::Screen& screen, uint32_t& seed, bool backgrounds) {
  // The seed belongs to the caller and moves on with each draw, so the steps of a session follow
  // from one another and repeat exactly. The low eight bits are dropped because, in a generator
  // that wraps at a power of two, they repeat after short cycles.
  const auto next = [&](uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % below);
  };
  // Cases 0 to 5 have one chance in eleven each and the default has the other five, so nearly half
  // the steps put text, which is what makes windows wrap and scroll.
  switch (next(11)) {
    case 0: {
      const int left = 1 + next(60);
      const int top = 1 + next(20);
      // The window is never empty and never leaves the screen: with left at 60, next(21) gives 0
      // to 20, so the right edge lies from 60 to 80.
      screen.SetWindow(left, top, left + next(80 - left + 1), top + next(25 - top + 1));
      break;
    }
    case 1:
      screen.ClearWindow();
      break;
    case 2:
      screen.SetTextColour(next(40));
      if (backgrounds) {
        screen.SetBackground(next(8));
      }
      break;
    case 3:
      screen.LineEnd();
      break;
    case 4:
      screen.GotoXY(1 + next(80), 1 + next(25));
      break;
    case 5:  // a new page
      // The window is widened first because ClearWindow clears no further than the current window,
      // which an earlier step may have made small.
      screen.SetWindow(1, 1, screen::kScreenColumns, screen::kScreenRows);
      if (backgrounds) {
        screen.SetBackground(next(8));
      }
      screen.ClearWindow();
      break;
    default: {
      static const char32_t kText[] = U"The quick brown fox: 1/3, 50/1 é";
      const int length = 1 + next(40);
      for (int i = 0; i < length; ++i) {
        // The size counts the zero that ends the literal; subtracting one keeps it out of the
        // draw.
        screen.Put(kText[next(static_cast<uint32_t>(std::size(kText) - 1))]);
      }
      break;
    }
  }
}

// With background colour erase, and on a terminal without it, which erases
// to the default colours: there a screen in colour has every blank written,
// and one in the default colours (colour off) is erased as with BCE.
TEST(AnsiPainter, TerminalShowsTheModelThatFitsAfterEveryPaint) {
  struct Kind {
    bool bce;
    bool backgrounds;
    const char* name;
  };
  for (const Kind kind : {Kind{true, true, ""}, Kind{false, true, " in colour without BCE"},
                          Kind{false, false, " in the default colours without BCE"}}) {
    for (const TerminalSize size :
         {TerminalSize{80, 25}, TerminalSize{40, 10}, TerminalSize{100, 30}, TerminalSize{80, 30},
          TerminalSize{1, 1}}) {
      const std::string name =
          std::to_string(size.columns) + "x" + std::to_string(size.rows) + kind.name;
      screen::Screen screen;
      AnsiPainter painter;
      painter.SetBackgroundColourErase(kind.bce);
      ModelTerminal terminal(size.columns, size.rows, kind.bce);
      uint32_t seed = 7;
      // Stops at the first failure: since only differences are sent, a cell shown wrongly could
      // stay wrong and be reported again at step after step.
      for (int step = 0; step < 400 && !testing::Test::HasFailure(); ++step) {
        EditAtRandom(screen, seed, kind.backgrounds);
        if (step == 200) {
          painter.Invalidate();  // as after a resume
        }
        terminal.Feed(painter.Paint(screen, size));
        ExpectShows(terminal, screen, size, name + " step " + std::to_string(step));
      }
      if (!kind.bce && kind.backgrounds) {
        // Blanks in colour are written; only the clears of the first paint
        // and the one after the resume erase.
        EXPECT_EQ(terminal.Uses('J') + terminal.Uses('K') + terminal.Uses('X') +
                      terminal.Uses('M') + terminal.Uses('L'),
                  2)
            << name;
        continue;
      }
      // A session that never caused an erase would pass the comparison without testing one, so
      // these counts prove that the random steps reached them.
      if (size == TerminalSize{80, 25}) {
        // The session went through every erase and both line moves.
        for (const char final : {'J', 'K', 'X', 'M'}) {
          EXPECT_GT(terminal.Uses(final), 0) << name << ": ESC [ " << final << " never used";
        }
      }
      if (size == TerminalSize{100, 30}) {
        EXPECT_GT(terminal.Uses('L'), 0) << name << ": ESC [ L never used";
      }
    }
  }
}

void Put(screen::Screen& screen, int column, int row, std::u32string_view text) {
  screen.GotoXY(column, row);
  for (char32_t c : text) {
    screen.Put(c);
  }
}

// Makes the rectangle the window and clears it in a background.
void Clear(screen::Screen& screen, int left, int top, int right, int bottom, int background) {
  // The window and background stay set for the caller, and the cursor goes to the window's corner.
  // Later positions count from there: after clearing columns 11 to 40 of row 5, Put at column 21,
  // row 1 writes in screen column 31, row 5.
  screen.SetWindow(left, top, right, bottom);
  screen.SetBackground(background);
  screen.ClearWindow();
}

// Writes a different line of text on every row of the window; the cursor
// ends at the start of its bottom row.
void FillWithLines(screen::Screen& screen) {
  // The number makes each line differ from the others, so the contents show how far the rows have
  // moved. From row 10 on a line has 40 characters, which just fills the narrowest terminal of the
  // scrolling test.
  const screen::Window window = screen.window();
  for (int row = 1; row <= window.Height(); ++row) {
    const std::string line = "Line " + std::to_string(row) + " of the list, long enough to move";
    Put(screen, 1, row, std::u32string(line.begin(), line.end()));
  }
  // On the bottom row the next LineEnd scrolls the window instead of only moving the cursor down.
  screen.GotoXY(1, window.Height());
}

// A cell must take exactly one column, or the rest of its row would shift. In the case for this
// the wide character, the combining accent and the two controls each become a question mark, while
// é goes out as its two UTF-8 bytes.
TEST(AnsiPainter, SendsOnlyWhatChanged) {
  struct Case {
    const char* name;
    std::function<void(screen::Screen&)> change;
    std::string bytes;
  };
  // The expected choices fit the byte counts: a gap of two cells costs two spaces against the four
  // bytes of ESC [ 2 C, while nine cells are cheaper to skip. A single blank is erased where the
  // cursor is to stay, since writing it would move the cursor. In the case that erases, skips and
  // writes, 20 blanks cover columns 11 to 30, the cursor skips those 20, X lands in column 31, and
  // 9 more erased cells reach column 40.
  const std::vector<Case> cases = {
      {"nothing", [](screen::Screen&) {}, ""},
      {"one cell", [](screen::Screen& s) { Put(s, 10, 5, U"X"); }, "\x1b[5;10HX"},
      {"adjacent cells", [](screen::Screen& s) { Put(s, 10, 5, U"XY"); }, "\x1b[5;10HXY"},
      {"short gap written again",
       [](screen::Screen& s) {
         Put(s, 10, 5, U"X");
         Put(s, 13, 5, U"Y");
       },
       "\x1b[5;10HX  Y"},
      {"long gap skipped",
       [](screen::Screen& s) {
         Put(s, 10, 5, U"X");
         Put(s, 20, 5, U"Y");
       },
       "\x1b[5;10HX\x1b[9CY"},
      {"last column then next row",
       [](screen::Screen& s) {
         Put(s, 80, 4, U"X");
         Put(s, 1, 5, U"Y");
       },
       "\x1b[4;80HX\r\nY"},
      {"cursor only", [](screen::Screen& s) { s.GotoXY(30, 12); }, "\x1b[12;30H"},
      {"colour only when it changes",
       [](screen::Screen& s) {
         s.SetTextColour(12);
         Put(s, 1, 1, U"AB");
         s.SetBackground(1);
         Put(s, 3, 1, U"C");
       },
       "\x1b[91mAB\x1b[44mC"},
      {"blinking yellow",
       [](screen::Screen& s) {
         s.SetTextColour(14 + 16);
         Put(s, 1, 1, U"A");
       },
       "\x1b[93;5mA"},
      {"one column per cell", [](screen::Screen& s) { Put(s, 1, 1, U"中\u0301é\u0085\u0007"); },
       "??\xC3\xA9??"},
      {"blanks to the right edge erased to the end of the line",
       [](screen::Screen& s) { Clear(s, 41, 5, 80, 5, 1); }, "\x1b[5;41H\x1b[44m\x1b[K"},
      {"a long run of blanks erased in place", [](screen::Screen& s) { Clear(s, 11, 5, 30, 5, 1); },
       "\x1b[5;11H\x1b[44m\x1b[20X"},
      {"a single blank erased where the cursor is to stay",
       [](screen::Screen& s) { Clear(s, 11, 5, 11, 5, 1); }, "\x1b[5;11H\x1b[44m\x1b[X"},
      {"a short run of blanks before text written",
       [](screen::Screen& s) {
         s.SetBackground(1);
         Put(s, 10, 5, U"   Y");
       },
       "\x1b[5;10H\x1b[44m   Y"},
      {"erased, skipped over, written, erased",
       [](screen::Screen& s) {
         Clear(s, 11, 5, 40, 5, 1);
         Put(s, 21, 1, U"X");
       },
       "\x1b[5;11H\x1b[44m\x1b[20X\x1b[20CX\x1b[9X"},
      {"blanks that differ only in text colour or blinking",
       [](screen::Screen& s) {
         s.SetTextColour(14 + 16);
         s.ClearWindow();
       },
       ""},
      {"a page in one colour cleared at once", [](screen::Screen& s) { Clear(s, 1, 1, 80, 25, 1); },
       "\x1b[44m\x1b[2J"},
      {"a page in one colour with a title",
       [](screen::Screen& s) {
         Clear(s, 1, 1, 80, 25, 1);
         Put(s, 1, 1, U"TITLE");
       },
       "\x1b[44m\x1b[2JTITLE"},
  };
  for (const Case& c : cases) {
    screen::Screen screen;
    AnsiPainter painter;
    // The cases build on this known state. With the cursor home and the attributes reset, text at
    // column 1, row 1 needs no cursor move, and default colours need no codes.
    EXPECT_EQ(painter.Paint(screen, {80, 25}), "\x1b[0m\x1b[H\x1b[2J") << c.name;
    c.change(screen);
    EXPECT_EQ(painter.Paint(screen, {80, 25}), c.bytes) << c.name;
    EXPECT_EQ(painter.Paint(screen, {80, 25}), "") << c.name << ", painted again";
  }
}

// A terminal without background colour erase (GNU screen's own type) gets
// its blanks in colour written, and erases only in the default colours.
TEST(AnsiPainter, WithoutBackgroundColourEraseBlanksInColourAreWritten) {
  struct Case {
    const char* name;
    std::function<void(screen::Screen&)> before;
    std::function<void(screen::Screen&)> change;
    std::string bytes;
  };
  std::string bluePage = "\x1b[44m";
  for (int row = 1; row <= screen::kScreenRows; ++row) {
    // CR LF leads to the next row, but after the last row a line feed would scroll the terminal,
    // so the cursor goes straight home.
    bluePage += std::string(80, ' ') + (row < screen::kScreenRows ? "\r\n" : "\x1b[H");
  }
  const auto nothing = [](screen::Screen&) {};
  // The words fill columns 1 to 7 and 21 to 25 with default blanks around them, so a single ESC [
  // K from column 1 removes both.
  const auto text = [](screen::Screen& s) {
    s.SetTextColour(4);
    Put(s, 1, 5, U"RED RUM");
    Put(s, 21, 5, U"ARKLE");
  };
  const std::vector<Case> cases = {
      {"a page in one colour", nothing, [](screen::Screen& s) { Clear(s, 1, 1, 80, 25, 1); },
       bluePage},
      {"blanks in colour to the right edge", nothing,
       [](screen::Screen& s) { Clear(s, 41, 5, 80, 5, 1); },
       "\x1b[5;41H\x1b[44m" + std::string(40, ' ') + "\x1b[5;41H"},
      {"blanks in the default colours erased", text,
       [](screen::Screen& s) {
         s.SetWindow(1, 5, 80, 5);
         s.ClearWindow();
       },
       "\x1b[5H\x1b[K"},
  };
  for (const Case& c : cases) {
    screen::Screen screen;
    c.before(screen);
    AnsiPainter painter;
    painter.SetBackgroundColourErase(false);
    ModelTerminal terminal(80, 25, false);
    terminal.Feed(painter.Paint(screen, {80, 25}));
    c.change(screen);
    const std::string bytes(painter.Paint(screen, {80, 25}));
    EXPECT_EQ(bytes, c.bytes) << c.name;
    terminal.Feed(bytes);
    ExpectShows(terminal, screen, {80, 25}, c.name);
  }

  // Written with erases, the blue page shows blue only behind the letters.
  screen::Screen screen;
  Clear(screen, 1, 1, 80, 25, 1);
  Put(screen, 1, 1, U"TITLE");
  // This painter is not told that the terminal lacks the colour erase, a deliberate mismatch which
  // proves that the model would notice one. TITLE fills columns 1 to 5, so column 6 is the first
  // cell in the row whose colour comes from the erase alone.
  AnsiPainter painter;
  ModelTerminal terminal(80, 25, false);
  terminal.Feed(painter.Paint(screen, {80, 25}));
  EXPECT_NE(testing_support::Mismatch(terminal, screen, {80, 25}), "");
  EXPECT_EQ(terminal.At(6, 1).attributes.background, kDefaultColour);
}

TEST(AnsiPainter, ColoursMapToTheAnsiColoursWithBrightTextNotBold) {
  // Red and blue trade places between the two numberings: blue is 1 and red 4 on the screen, red
  // is 1 and blue 4 in ANSI. So colour 1 gives 34 and colour 4 gives 31. Text colours from 8 up
  // count from 90, so 12, bright red, is 90 + 1 = 91.
  const int text[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  const int background[8] = {40, 44, 42, 46, 41, 45, 43, 47};
  // The default colour is a value apart from 0 to 15, so even black counts as a change from it and
  // gives a code.
  const screen::Attributes plain;
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(SgrChange(plain, {static_cast<int8_t>(colour), screen::kDefaultColour, false}),
              std::to_string(text[colour]))
        << "text " << colour;
  }
  for (int colour = 0; colour < 8; ++colour) {
    EXPECT_EQ(SgrChange(plain, {screen::kDefaultColour, static_cast<int8_t>(colour), false}),
              std::to_string(background[colour]))
        << "background " << colour;
  }
  const screen::Attributes coloured{14, 1, true};
  EXPECT_EQ(SgrChange(plain, coloured), "93;44;5");
  EXPECT_EQ(SgrChange(coloured, plain), "39;49;25");
  EXPECT_EQ(SgrChange(coloured, coloured), "");
}

TEST(AnsiPainter, PaintsNothingOnATerminalWithNoRoomAndEverythingOnceThereIsRoom) {
  screen::Screen screen;
  screen.SetTextColour(4);
  screen.Put(U'R');
  AnsiPainter painter;
  // A paint without room must not count as the first one: the paint at 80 by 25 still has to
  // reset, clear and draw everything.
  EXPECT_EQ(painter.Paint(screen, {0, 0}), "");
  EXPECT_EQ(painter.Paint(screen, {80, 0}), "");
  EXPECT_EQ(painter.Paint(screen, {0, 25}), "");
  EXPECT_EQ(painter.Paint(screen, {80, 25}), "\x1b[0m\x1b[H\x1b[2J\x1b[31mR");
  painter.Invalidate();
  EXPECT_EQ(painter.Paint(screen, {80, 25}), "\x1b[0m\x1b[H\x1b[2J\x1b[31mR");
}

// The first paint clears in the background most blanks have, as long as the
// terminal is no larger than the model; on a larger one it clears in the
// terminal's own colours and erases no further than the model's cells.
TEST(AnsiPainter, FirstPaintClearsInTheCommonestBackgroundOnlyWithinTheModel) {
  struct Case {
    const char* name;
    TerminalSize size;
    std::function<void(screen::Screen&)> draw;
    std::string bytes;
  };
  // Gives 25 erases joined by 24 line ends, so the cursor never enters the rows below the model.
  const auto rowsOf = [](std::string_view erase) {
    std::string rows = std::string(erase);
    for (int row = 2; row <= screen::kScreenRows; ++row) {
      rows += "\r\n" + std::string(erase);
    }
    return rows;
  };
  const auto bluePage = [](screen::Screen& s) { Clear(s, 1, 1, 80, 25, 1); };
  // With the black band, 23 blue rows outnumber 2 black ones, 1840 blanks to 160, so the clear is
  // blue and rows 3 and 4 are erased in black afterwards. A blue clear on a larger terminal would
  // colour cells outside the model, so each row is erased by itself. ESC [ K will do at 80
  // columns, but at 100 it would run past the model, hence ESC [ 80 X.
  const std::vector<Case> cases = {
      {"blank screen", {80, 25}, [](screen::Screen&) {}, "\x1b[0m\x1b[H\x1b[2J"},
      {"blue page", {80, 25}, bluePage, "\x1b[0;44m\x1b[H\x1b[2J"},
      {"blue page on a smaller terminal", {40, 10}, bluePage, "\x1b[0;44m\x1b[H\x1b[2J"},
      {"blue page with a title",
       {80, 25},
       [&](screen::Screen& s) {
         bluePage(s);
         s.SetTextColour(14);
         Put(s, 1, 1, U"TITLE");
       },
       "\x1b[0;44m\x1b[H\x1b[2J\x1b[93mTITLE"},
      {"mostly blue, a black band",
       {80, 25},
       [&](screen::Screen& s) {
         bluePage(s);
         Clear(s, 1, 3, 80, 4, 0);
         // This is row 1 of the band's window, so row 3 of the screen, where the last cursor move
         // of the expected bytes goes.
         s.GotoXY(1, 1);
       },
       "\x1b[0;44m\x1b[H\x1b[2J\x1b[3H\x1b[40m\x1b[K\r\n\x1b[K\x1b[3H"},
      {"blue page on a taller terminal",
       {80, 30},
       bluePage,
       "\x1b[0m\x1b[H\x1b[2J\x1b[44m" + rowsOf("\x1b[K") + "\x1b[H"},
      {"blue page on a wider terminal",
       {100, 30},
       bluePage,
       "\x1b[0m\x1b[H\x1b[2J\x1b[44m" + rowsOf("\x1b[80X") + "\x1b[H"},
  };
  for (const Case& c : cases) {
    screen::Screen screen;
    c.draw(screen);
    AnsiPainter painter;
    const std::string bytes(painter.Paint(screen, c.size));
    EXPECT_EQ(bytes, c.bytes) << c.name;
    ModelTerminal terminal(c.size.columns, c.size.rows);
    terminal.Feed(bytes);
    ExpectShows(terminal, screen, c.size, c.name);
    EXPECT_EQ(painter.Paint(screen, c.size), "") << c.name << ", painted again";
  }
}

// Rows that scrolled up in the model move up on the terminal: deleted lines
// at the top of them, and lines inserted under them when there are rows
// below to bring back.
TEST(AnsiPainter, MovesScrolledRowsByDeletingAndInsertingLines) {
  struct Case {
    const char* name;
    TerminalSize size;
    std::function<void(screen::Screen&)> before;
    std::function<void(screen::Screen&)> change;
    std::string bytes;
  };
  const auto lines = [](screen::Screen& s) { FillWithLines(s); };
  const auto blueLines = [](screen::Screen& s) {
    Clear(s, 1, 1, 80, 25, 1);
    FillWithLines(s);
  };
  // Rows 11 to 25 keep their text outside the window, so a LineEnd on its row 10 scrolls the ten
  // rows above them and must leave them in place.
  const auto windowOfTen = [](screen::Screen& s) {
    FillWithLines(s);
    s.SetWindow(1, 1, 80, 10);
    s.GotoXY(1, 10);
  };
  const auto twoLineEnds = [](screen::Screen& s) {
    s.LineEnd();
    s.LineEnd();
  };
  const auto lineEnd = [](screen::Screen& s) { s.LineEnd(); };
  const std::vector<Case> cases = {
      {"the whole screen, two rows", {80, 25}, lines, twoLineEnds, "\x1b[H\x1b[2M\x1b[25H"},
      {"a window with rows under it",
       {80, 25},
       windowOfTen,
       lineEnd,
       "\x1b[H\x1b[M\x1b[10H\x1b[L\x1b[10H"},
      {"a blue screen brings in blue lines", {80, 25}, blueLines, lineEnd, "\x1b[H\x1b[M\x1b[25H"},
      {"the whole screen on a taller terminal",
       {80, 30},
       lines,
       lineEnd,
       "\x1b[H\x1b[M\x1b[25H\x1b[L\x1b[25H"},
      {"a blue screen on a wider terminal brings in default lines",
       {100, 30},
       blueLines,
       lineEnd,
       "\x1b[H\x1b[49m\x1b[M\x1b[25H\x1b[L\x1b[25H\x1b[44m\x1b[80X"},
      {"the top part of a smaller terminal",
       {40, 10},
       lines,
       [](screen::Screen& s) {
         s.LineEnd();
         s.GotoXY(1, 1);
       },
       "\x1b[H\x1b[M\x1b[10HLine 11 of the list, long enough to move\x1b[H"},
  };
  for (const Case& c : cases) {
    screen::Screen screen;
    c.before(screen);
    AnsiPainter painter;
    ModelTerminal terminal(c.size.columns, c.size.rows);
    terminal.Feed(painter.Paint(screen, c.size));
    c.change(screen);
    const std::string bytes(painter.Paint(screen, c.size));
    EXPECT_EQ(bytes, c.bytes) << c.name;
    terminal.Feed(bytes);
    ExpectShows(terminal, screen, c.size, c.name);
    EXPECT_EQ(painter.Paint(screen, c.size), "") << c.name << ", painted again";
  }
}

}  // namespace
}  // namespace platform

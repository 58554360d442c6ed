/*
 * Checks the painter's output in two ways: by feeding it to a small emulated terminal and
 * comparing each visible cell with the screen model, and by comparing exact bytes for small edits.
 * The painter remembers between calls what it has sent, so a terminal must receive the output of
 * every paint, in order, or the two drift apart. The first paint, and the first after an
 * invalidation, clears the terminal and draws from nothing; the others send differences only.
 */
#include "console/ansi_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/utf8.h"

namespace console {
namespace {

// A small terminal that understands exactly the sequences the painter may
// send, so tests can compare what a terminal would show with the model. It
// fails the test on anything else, and on anything that would shift the
// picture: a write outside the terminal, an automatic wrap, a scroll.
class Terminal {
 public:
  Terminal(int columns, int rows)
      : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows)) {}

  // Splits the bytes into escape sequences, the two line controls and printed characters. A
  // multi-byte UTF-8 character is printed as one glyph in one cell.
  void Feed(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
      const unsigned char byte = static_cast<unsigned char>(bytes[pos]);
      if (byte == 0x1B) {
        pos = Sequence(bytes, pos);
      } else if (byte == '\r') {
        // Carriage return also cancels a pending wrap, which is how the painter may go from the
        // last column to the next row with "\r\n".
        column_ = 1;
        waitingToWrap_ = false;
        ++pos;
      } else if (byte == '\n') {
        EXPECT_LT(row_, rows_) << "line feed on the bottom row scrolls the terminal";
        // The expectation above doesn't stop the test, so the row is held at the bottom to keep
        // later cell indexes inside the picture.
        row_ = std::min(row_ + 1, rows_);
        ++pos;
      } else {
        ASSERT_GE(byte, 0x20) << "control byte " << int{byte};
        const std::size_t start = pos;
        NextCharacter(bytes, pos);
        Print(std::string(bytes.substr(start, pos - start)));
      }
    }
  }

  struct Shown {
    std::string glyph = " ";
    Attributes attributes;
  };
  // Positions count from 1 and cells are stored row by row: on 80 columns, column 10 of row 5 is
  // index 4 * 80 + 9 = 329.
  const Shown& At(int column, int row) const {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  }
  int column() const { return column_; }
  int row() const { return row_; }

 private:
  Shown& CellAt(int column, int row) {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  }

  void Print(const std::string& glyph) {
    EXPECT_FALSE(waitingToWrap_) << "write past the last column wraps";
    // Leaves before the cell is written, as a position outside the terminal would index past the
    // vector.
    ASSERT_TRUE(column_ >= 1 && column_ <= columns_ && row_ >= 1 && row_ <= rows_);
    CellAt(column_, row_) = Shown{glyph, attributes_};
    // Like a real terminal, the cursor stays on the last column after writing there and only the
    // next character would wrap. The flag remembers this so that Print can report that next
    // character.
    if (column_ == columns_) {
      waitingToWrap_ = true;
    } else {
      ++column_;
    }
  }

  // Parses ESC [ parameters final at pos; returns the position after it.
  std::size_t Sequence(std::string_view bytes, std::size_t pos) {
    EXPECT_EQ(bytes.substr(pos, 2), "\x1b[");
    // Steps over ESC and '[' before looking for the final byte, because '[' is 0x5B and would
    // itself pass as one.
    pos += 2;
    std::vector<int> parameters;
    std::string digits;
    bool privateMode = false;
    while (pos < bytes.size() && !(bytes[pos] >= 0x40 && bytes[pos] <= 0x7E)) {
      if (bytes[pos] == '?') {
        privateMode = true;
      } else if (bytes[pos] == ';') {
        // An empty parameter is kept as -1, apart from a written 0; both mean 1 for moves and a
        // reset for colours.
        parameters.push_back(digits.empty() ? -1 : std::stoi(digits));
        digits.clear();
      } else {
        digits += bytes[pos];
      }
      ++pos;
    }
    // The last parameter has no semicolon after it. Adding it here also means the list holds at
    // least one entry, so the clear case can read the first without a size check.
    parameters.push_back(digits.empty() ? -1 : std::stoi(digits));
    EXPECT_LT(pos, bytes.size()) << "unfinished sequence";
    EXPECT_FALSE(privateMode);
    const char final = bytes[pos];
    const auto parameter = [&](std::size_t i) {
      return i < parameters.size() && parameters[i] > 0 ? parameters[i] : 1;
    };
    waitingToWrap_ = false;
    switch (final) {
      case 'H':
        // The sequence names the row first, the opposite of GotoXY: "\x1b[5;10H" is column 10 of
        // row 5. A bare "\x1b[H" takes 1 for both and goes home.
        row_ = parameter(0);
        column_ = parameter(1);
        EXPECT_TRUE(row_ <= rows_ && column_ <= columns_) << "move outside the terminal";
        break;
      case 'C':
        column_ += parameter(0);
        EXPECT_LE(column_, columns_) << "move outside the terminal";
        break;
      case 'J':
        EXPECT_EQ(parameters[0], 2);
        // Many terminals fill cleared cells with the current background, so the painter has to
        // reset the colours before it clears.
        EXPECT_EQ(attributes_, Attributes{}) << "clear in colours other than the default";
        std::fill(cells_.begin(), cells_.end(), Shown{});
        break;
      case 'm':
        for (int p : parameters) {
          Select(p);
        }
        break;
      default:
        ADD_FAILURE() << "unexpected sequence ending in " << final;
    }
    return pos + 1;
  }

  // SGR parameters back to the console's colour numbers.
  void Select(int p) {
    // ANSI and the console number red and blue the other way round, so 31 (ANSI red) is console
    // colour 4. Bright text adds 8: 93 becomes 8 + 6 = 14.
    static constexpr int kConsoleColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    if (p == 0 || p == -1) {
      attributes_ = Attributes{};
    } else if (p >= 30 && p <= 37) {
      attributes_.text = static_cast<int8_t>(kConsoleColour[p - 30]);
    } else if (p >= 90 && p <= 97) {
      attributes_.text = static_cast<int8_t>(8 + kConsoleColour[p - 90]);
    } else if (p == 39) {
      attributes_.text = kDefaultColour;
    } else if (p >= 40 && p <= 47) {
      attributes_.background = static_cast<int8_t>(kConsoleColour[p - 40]);
    } else if (p == 49) {
      attributes_.background = kDefaultColour;
    } else if (p == 5 || p == 25) {
      attributes_.blink = p == 5;
    } else {
      ADD_FAILURE() << "unexpected SGR parameter " << p;
    }
  }

  int columns_;
  int rows_;
  std::vector<Shown> cells_;
  int column_ = 1;
  int row_ = 1;
  bool waitingToWrap_ = false;
  Attributes attributes_;
};

std::string Glyph(char32_t c) {
  std::string text;
  AppendUtf8(text, c);
  return text;
}

// Checks that the terminal shows the top-left part of the model that fits,
// with the cursor on the model's cursor (or the nearest cell that fits).
void ExpectShows(const Terminal& terminal, const Screen& screen, TerminalSize size,
                 const std::string& when) {
  // Only the overlap is compared: a 100x30 terminal is checked on its first 80x25 cells, a 40x10
  // one against the model's top-left corner.
  const int columns = std::min(size.columns, kScreenColumns);
  const int rows = std::min(size.rows, kScreenRows);
  int wrong = 0;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const Cell& cell = screen.At(column, row);
      const Terminal::Shown& shown = terminal.At(column, row);
      // The counter goes up only for cells that differ, and just the first three are reported, so
      // one bad paint doesn't flood the log.
      if ((shown.glyph != Glyph(cell.character) || shown.attributes != cell.attributes) &&
          ++wrong <= 3) {
        ADD_FAILURE() << when << ": cell " << column << "," << row << " shows '" << shown.glyph
                      << "'";
      }
    }
  }
  // A model cursor beyond the terminal's edge is expected on the edge: column 60 on 40 columns
  // shows at 40.
  EXPECT_EQ(terminal.column(), std::min(screen.CursorScreenColumn(), columns)) << when;
  EXPECT_EQ(terminal.row(), std::min(screen.CursorScreenRow(), rows)) << when;
}

// A long, varied session on the model: windows, clears, colours, blinking,
// wrapping and scrolling text. Same every run.
void EditAtRandom(Screen& screen, uint32_t& seed) {
  const auto next = [&](uint32_t below) {
    // Unsigned overflow wraps, which this generator relies on. The low eight bits are dropped
    // because they repeat after a short period. The seed belongs to the caller, so each step
    // continues the sequence.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % below);
  };
  // Values 0 to 4 make one kind of edit each and 5 to 9 all write text, so about half the steps
  // put characters on the screen.
  switch (next(10)) {
    case 0: {
      const int left = 1 + next(60);
      const int top = 1 + next(20);
      // The far corner is drawn from what is left of the screen: with left at 60, next(21) adds 0
      // to 20 and the right edge is at most 80.
      screen.SetWindow(left, top, left + next(80 - left + 1), top + next(25 - top + 1));
      break;
    }
    case 1:
      screen.ClearWindow();
      break;
    case 2:
      // The range runs past 15 so that blinking colours, such as 30 (14 + 16), come up too.
      screen.SetTextColour(next(40));
      screen.SetBackground(next(8));
      break;
    case 3:
      screen.LineEnd();
      break;
    case 4:
      screen.GotoXY(1 + next(80), 1 + next(25));
      break;
    default: {
      static const char32_t kText[] = U"The quick brown fox: 1/3, 50/1 é";
      const int length = 1 + next(40);
      for (int i = 0; i < length; ++i) {
        // One less than the array size, to leave out the literal's terminating null.
        screen.Put(kText[next(static_cast<uint32_t>(std::size(kText) - 1))]);
      }
      break;
    }
  }
}

TEST(AnsiPainter, TerminalShowsTheModelThatFitsAfterEveryPaint) {
  for (const TerminalSize size :
       {TerminalSize{80, 25}, TerminalSize{40, 10}, TerminalSize{100, 30}, TerminalSize{1, 1}}) {
    const std::string name = std::to_string(size.columns) + "x" + std::to_string(size.rows);
    Screen screen;
    AnsiPainter painter;
    Terminal terminal(size.columns, size.rows);
    uint32_t seed = 7;
    // Painter and terminal carry their state from step to step, so the loop ends at the first
    // failure instead of reporting its consequences.
    for (int step = 0; step < 400 && !testing::Test::HasFailure(); ++step) {
      EditAtRandom(screen, seed);
      if (step == 200) {
        // The terminal keeps its old picture here, so the next paint must replace it completely.
        painter.Invalidate();  // as after a resume
      }
      terminal.Feed(painter.Paint(screen, size));
      ExpectShows(terminal, screen, size, name + " step " + std::to_string(step));
    }
  }
}

TEST(AnsiPainter, SendsOnlyWhatChanged) {
  struct Case {
    const char* name;
    std::function<void(Screen&)> change;
    std::string bytes;
  };
  const auto put = [](Screen& s, int column, int row, std::u32string_view text) {
    s.GotoXY(column, row);
    for (char32_t c : text) {
      s.Put(c);
    }
  };
  // In the last case only é is sent as itself; the wide character, the combining accent and the
  // two controls each become one '?', which keeps one column per cell.
  const std::vector<Case> cases = {
      {"nothing", [](Screen&) {}, ""},
      {"one cell", [&](Screen& s) { put(s, 10, 5, U"X"); }, "\x1b[5;10HX"},
      {"adjacent cells", [&](Screen& s) { put(s, 10, 5, U"XY"); }, "\x1b[5;10HXY"},
      {"short gap written again",
       [&](Screen& s) {
         put(s, 10, 5, U"X");
         // The gap is two cells, and two blanks are shorter than the four bytes of "\x1b[2C".
         put(s, 13, 5, U"Y");
       },
       "\x1b[5;10HX  Y"},
      {"long gap skipped",
       [&](Screen& s) {
         put(s, 10, 5, U"X");
         // Columns 11 to 19 are nine cells, where the four-byte move is shorter than blanks.
         put(s, 20, 5, U"Y");
       },
       "\x1b[5;10HX\x1b[9CY"},
      {"last column then next row",
       [&](Screen& s) {
         put(s, 80, 4, U"X");
         put(s, 1, 5, U"Y");
       },
       "\x1b[4;80HX\r\nY"},
      {"cursor only", [](Screen& s) { s.GotoXY(30, 12); }, "\x1b[12;30H"},
      {"colour only when it changes",
       [&](Screen& s) {
         s.SetTextColour(12);
         put(s, 1, 1, U"AB");
         s.SetBackground(1);
         // Only the background is sent for this cell, as text colour 12 is already selected on the
         // terminal.
         put(s, 3, 1, U"C");
       },
       "\x1b[91mAB\x1b[44mC"},
      {"blinking yellow",
       [&](Screen& s) {
         s.SetTextColour(14 + 16);
         put(s, 1, 1, U"A");
       },
       "\x1b[93;5mA"},
      {"one column per cell", [&](Screen& s) { put(s, 1, 1, U"中\u0301é\u0085\u0007"); },
       "??\xC3\xA9??"},
  };
  for (const Case& c : cases) {
    Screen screen;
    AnsiPainter painter;
    // Takes the opening clear out of the way, so the next paint holds the bytes of the change
    // alone.
    EXPECT_EQ(painter.Paint(screen, {80, 25}), "\x1b[0m\x1b[H\x1b[2J") << c.name;
    c.change(screen);
    EXPECT_EQ(painter.Paint(screen, {80, 25}), c.bytes) << c.name;
    EXPECT_EQ(painter.Paint(screen, {80, 25}), "") << c.name << ", painted again";
  }
}

TEST(AnsiPainter, ColoursMapToTheAnsiColoursWithBrightTextNotBold) {
  const int text[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  const int background[8] = {40, 44, 42, 46, 41, 45, 43, 47};
  const Attributes plain;
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(SgrChange(plain, {static_cast<int8_t>(colour), kDefaultColour, false}),
              std::to_string(text[colour]))
        << "text " << colour;
  }
  for (int colour = 0; colour < 8; ++colour) {
    EXPECT_EQ(SgrChange(plain, {kDefaultColour, static_cast<int8_t>(colour), false}),
              std::to_string(background[colour]))
        << "background " << colour;
  }
  const Attributes coloured{14, 1, true};
  EXPECT_EQ(SgrChange(plain, coloured), "93;44;5");
  // Each attribute is taken back by its own number and not by a full reset.
  EXPECT_EQ(SgrChange(coloured, plain), "39;49;25");
  EXPECT_EQ(SgrChange(coloured, coloured), "");
}

TEST(AnsiPainter, PaintsNothingOnATerminalWithNoRoomAndEverythingOnceThereIsRoom) {
  Screen screen;
  screen.SetTextColour(4);
  screen.Put(U'R');
  AnsiPainter painter;
  // A paint without room must not count as one: the first with room still sends the reset, home
  // and clear.
  EXPECT_EQ(painter.Paint(screen, {0, 0}), "");
  EXPECT_EQ(painter.Paint(screen, {80, 0}), "");
  EXPECT_EQ(painter.Paint(screen, {0, 25}), "");
  EXPECT_EQ(painter.Paint(screen, {80, 25}), "\x1b[0m\x1b[H\x1b[2J\x1b[31mR");
  painter.Invalidate();
  EXPECT_EQ(painter.Paint(screen, {80, 25}), "\x1b[0m\x1b[H\x1b[2J\x1b[31mR");
}

}  // namespace
}  // namespace console

#include "platform/ansi_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "text/utf8.h"

namespace platform {
namespace {

using namespace ::screen;

// A small terminal that understands exactly the sequences the painter may
// send, so tests can compare what a terminal would show with the model. It
// fails the test on anything else, and on anything that would shift the
// picture: a write outside the terminal, an automatic wrap, a scroll. It
// erases as a terminal with background colour erase does: blanks in the
// current background, and nothing else of the current colours.
class Terminal {
 public:
  Terminal(int columns, int rows)
      : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows)) {}

  void Feed(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
      const unsigned char byte = static_cast<unsigned char>(bytes[pos]);
      if (byte == 0x1B) {
        pos = Sequence(bytes, pos);
      } else if (byte == '\r') {
        column_ = 1;
        waitingToWrap_ = false;
        ++pos;
      } else if (byte == '\n') {
        EXPECT_LT(row_, rows_) << "line feed on the bottom row scrolls the terminal";
        row_ = std::min(row_ + 1, rows_);
        ++pos;
      } else {
        ASSERT_GE(byte, 0x20) << "control byte " << int{byte};
        const std::size_t start = pos;
        text::NextCharacter(bytes, pos);
        Print(std::string(bytes.substr(start, pos - start)));
      }
    }
  }

  struct Shown {
    std::string glyph = " ";
    screen::Attributes attributes;
  };
  const Shown& At(int column, int row) const {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  }
  int column() const { return column_; }
  int row() const { return row_; }
  // How many sequences ending in this byte came so far.
  int Uses(char final) const {
    return static_cast<int>(std::count(finals_.begin(), finals_.end(), final));
  }

 private:
  Shown Erased() const {
    return Shown{" ", screen::Attributes{screen::kDefaultColour, attributes_.background}};
  }
  // Deletes (direction -1) or inserts (+1) count lines at the cursor's row:
  // the rows from there to the bottom move by count, blank lines fill the
  // gap. Terminals differ on the column afterwards; here it becomes 1.
  void MoveLines(int count, int direction) {
    EXPECT_LE(count, rows_ - row_ + 1) << "more lines than there are below the cursor";
    const auto row = [&](int r) {
      return cells_.begin() + static_cast<std::ptrdiff_t>((r - 1) * columns_);
    };
    count = std::min(count, rows_ - row_ + 1);
    if (direction < 0) {
      std::copy(row(row_ + count), row(rows_ + 1), row(row_));
      std::fill(row(rows_ + 1 - count), row(rows_ + 1), Erased());
    } else {
      std::copy_backward(row(row_), row(rows_ + 1 - count), row(rows_ + 1));
      std::fill(row(row_), row(row_ + count), Erased());
    }
    column_ = 1;
  }

  // Erases count cells from the cursor on its row; the cursor stays.
  void Erase(int count) {
    EXPECT_LE(column_ + count - 1, columns_) << "erase past the last column";
    for (int c = column_; c < column_ + count && c <= columns_; ++c) {
      CellAt(c, row_) = Erased();
    }
  }

  Shown& CellAt(int column, int row) {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  }

  void Print(const std::string& glyph) {
    EXPECT_FALSE(waitingToWrap_) << "write past the last column wraps";
    ASSERT_TRUE(column_ >= 1 && column_ <= columns_ && row_ >= 1 && row_ <= rows_);
    CellAt(column_, row_) = Shown{glyph, attributes_};
    if (column_ == columns_) {
      waitingToWrap_ = true;
    } else {
      ++column_;
    }
  }

  // Parses ESC [ parameters final at pos; returns the position after it.
  std::size_t Sequence(std::string_view bytes, std::size_t pos) {
    EXPECT_EQ(bytes.substr(pos, 2), "\x1b[");
    pos += 2;
    std::vector<int> parameters;
    std::string digits;
    bool privateMode = false;
    while (pos < bytes.size() && !(bytes[pos] >= 0x40 && bytes[pos] <= 0x7E)) {
      if (bytes[pos] == '?') {
        privateMode = true;
      } else if (bytes[pos] == ';') {
        parameters.push_back(digits.empty() ? -1 : std::stoi(digits));
        digits.clear();
      } else {
        digits += bytes[pos];
      }
      ++pos;
    }
    parameters.push_back(digits.empty() ? -1 : std::stoi(digits));
    EXPECT_LT(pos, bytes.size()) << "unfinished sequence";
    EXPECT_FALSE(privateMode);
    const char final = bytes[pos];
    const auto parameter = [&](std::size_t i) {
      return i < parameters.size() && parameters[i] > 0 ? parameters[i] : 1;
    };
    waitingToWrap_ = false;
    finals_ += final;
    switch (final) {
      case 'H':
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
        std::fill(cells_.begin(), cells_.end(), Erased());
        break;
      case 'K':
        EXPECT_LE(parameters[0], 0) << "only erase to the end of the line";
        Erase(columns_ - column_ + 1);
        break;
      case 'X':
        Erase(parameter(0));
        break;
      case 'M':
        MoveLines(parameter(0), -1);
        break;
      case 'L':
        MoveLines(parameter(0), +1);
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
    static constexpr int kConsoleColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    if (p == 0 || p == -1) {
      attributes_ = screen::Attributes{};
    } else if (p >= 30 && p <= 37) {
      attributes_.text = static_cast<int8_t>(kConsoleColour[p - 30]);
    } else if (p >= 90 && p <= 97) {
      attributes_.text = static_cast<int8_t>(8 + kConsoleColour[p - 90]);
    } else if (p == 39) {
      attributes_.text = screen::kDefaultColour;
    } else if (p >= 40 && p <= 47) {
      attributes_.background = static_cast<int8_t>(kConsoleColour[p - 40]);
    } else if (p == 49) {
      attributes_.background = screen::kDefaultColour;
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
  screen::Attributes attributes_;
  std::string finals_;
};

std::string Glyph(char32_t c) {
  std::string text;
  text::AppendUtf8(text, c);
  return text;
}

// Whether a terminal cell looks like the model cell: the same character in
// the same colours, where a blank shows its background alone.
bool LooksLike(const Terminal::Shown& shown, const screen::Cell& cell) {
  if (shown.glyph != Glyph(cell.character)) {
    return false;
  }
  if (cell.character == U' ') {
    return shown.attributes.background == cell.attributes.background;
  }
  return shown.attributes == cell.attributes;
}

// Checks that the terminal shows the top-left part of the model that fits,
// with the cursor on the model's cursor (or the nearest cell that fits), and
// that the rest of a larger terminal stays blank in its own colours.
void ExpectShows(const Terminal& terminal, const screen::Screen& screen, TerminalSize size,
                 const std::string& when) {
  const int columns = std::min(size.columns, screen::kScreenColumns);
  const int rows = std::min(size.rows, screen::kScreenRows);
  int wrong = 0;
  for (int row = 1; row <= size.rows; ++row) {
    for (int column = 1; column <= size.columns; ++column) {
      const Terminal::Shown& shown = terminal.At(column, row);
      const bool right = column <= columns && row <= rows ? LooksLike(shown, screen.At(column, row))
                                                          : LooksLike(shown, screen::Cell{});
      if (!right && ++wrong <= 3) {
        ADD_FAILURE() << when << ": cell " << column << "," << row << " shows '" << shown.glyph
                      << "'";
      }
    }
  }
  EXPECT_EQ(terminal.column(), std::min(screen.CursorScreenColumn(), columns)) << when;
  EXPECT_EQ(terminal.row(), std::min(screen.CursorScreenRow(), rows)) << when;
}

// A long, varied session on the model: windows, clears, colours, blinking,
// wrapping and scrolling text. Same every run.
void EditAtRandom(screen::Screen& screen, uint32_t& seed) {
  const auto next = [&](uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % below);
  };
  switch (next(11)) {
    case 0: {
      const int left = 1 + next(60);
      const int top = 1 + next(20);
      screen.SetWindow(left, top, left + next(80 - left + 1), top + next(25 - top + 1));
      break;
    }
    case 1:
      screen.ClearWindow();
      break;
    case 2:
      screen.SetTextColour(next(40));
      screen.SetBackground(next(8));
      break;
    case 3:
      screen.LineEnd();
      break;
    case 4:
      screen.GotoXY(1 + next(80), 1 + next(25));
      break;
    case 5:  // a new page
      screen.SetWindow(1, 1, screen::kScreenColumns, screen::kScreenRows);
      screen.SetBackground(next(8));
      screen.ClearWindow();
      break;
    default: {
      static const char32_t kText[] = U"The quick brown fox: 1/3, 50/1 é";
      const int length = 1 + next(40);
      for (int i = 0; i < length; ++i) {
        screen.Put(kText[next(static_cast<uint32_t>(std::size(kText) - 1))]);
      }
      break;
    }
  }
}

TEST(AnsiPainter, TerminalShowsTheModelThatFitsAfterEveryPaint) {
  for (const TerminalSize size : {TerminalSize{80, 25}, TerminalSize{40, 10}, TerminalSize{100, 30},
                                  TerminalSize{80, 30}, TerminalSize{1, 1}}) {
    const std::string name = std::to_string(size.columns) + "x" + std::to_string(size.rows);
    screen::Screen screen;
    AnsiPainter painter;
    Terminal terminal(size.columns, size.rows);
    uint32_t seed = 7;
    for (int step = 0; step < 400 && !testing::Test::HasFailure(); ++step) {
      EditAtRandom(screen, seed);
      if (step == 200) {
        painter.Invalidate();  // as after a resume
      }
      terminal.Feed(painter.Paint(screen, size));
      ExpectShows(terminal, screen, size, name + " step " + std::to_string(step));
    }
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

void Put(screen::Screen& screen, int column, int row, std::u32string_view text) {
  screen.GotoXY(column, row);
  for (char32_t c : text) {
    screen.Put(c);
  }
}

// Makes the rectangle the window and clears it in a background.
void Clear(screen::Screen& screen, int left, int top, int right, int bottom, int background) {
  screen.SetWindow(left, top, right, bottom);
  screen.SetBackground(background);
  screen.ClearWindow();
}

// Writes a different line of text on every row of the window; the cursor
// ends at the start of its bottom row.
void FillWithLines(screen::Screen& screen) {
  const screen::Window window = screen.window();
  for (int row = 1; row <= window.Height(); ++row) {
    const std::string line = "Line " + std::to_string(row) + " of the list, long enough to move";
    Put(screen, 1, row, std::u32string(line.begin(), line.end()));
  }
  screen.GotoXY(1, window.Height());
}

TEST(AnsiPainter, SendsOnlyWhatChanged) {
  struct Case {
    const char* name;
    std::function<void(screen::Screen&)> change;
    std::string bytes;
  };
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
    EXPECT_EQ(painter.Paint(screen, {80, 25}), "\x1b[0m\x1b[H\x1b[2J") << c.name;
    c.change(screen);
    EXPECT_EQ(painter.Paint(screen, {80, 25}), c.bytes) << c.name;
    EXPECT_EQ(painter.Paint(screen, {80, 25}), "") << c.name << ", painted again";
  }
}

TEST(AnsiPainter, ColoursMapToTheAnsiColoursWithBrightTextNotBold) {
  const int text[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  const int background[8] = {40, 44, 42, 46, 41, 45, 43, 47};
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
  const auto rowsOf = [](std::string_view erase) {
    std::string rows = std::string(erase);
    for (int row = 2; row <= screen::kScreenRows; ++row) {
      rows += "\r\n" + std::string(erase);
    }
    return rows;
  };
  const auto bluePage = [](screen::Screen& s) { Clear(s, 1, 1, 80, 25, 1); };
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
    Terminal terminal(c.size.columns, c.size.rows);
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
    Terminal terminal(c.size.columns, c.size.rows);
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

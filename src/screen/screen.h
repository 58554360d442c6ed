// The 80 by 25 text screen as a pure model: cells of character and colours,
// the active window, the cursor, and writing with wrap and scroll inside the
// window. Nothing here touches a terminal; backends paint this model.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace screen {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

// A colour of -1 is the terminal's own default: the start-up colours.
inline constexpr int8_t kDefaultColour = -1;

struct Attributes {
  int8_t text = kDefaultColour;        // 0 to 15, or the default
  int8_t background = kDefaultColour;  // 0 to 7, or the default
  bool blink = false;
  // Makes a cell eight whole bytes, so filling and copying rows is plain
  // word moves.
  uint8_t unused = 0;

  friend bool operator==(const Attributes&, const Attributes&) = default;
};

struct Cell {
  char32_t character = U' ';
  Attributes attributes;

  friend bool operator==(const Cell&, const Cell&) = default;
};

static_assert(sizeof(Cell) == 8);

// A rectangle of the screen in screen coordinates, counted from 1.
struct Window {
  int left = 1;
  int top = 1;
  int right = kScreenColumns;
  int bottom = kScreenRows;

  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  friend bool operator==(const Window&, const Window&) = default;
};

// The whole screen as the active window, (1, 1, 80, 25).
inline constexpr Window kFullScreen{1, 1, kScreenColumns, kScreenRows};

class Screen {
 public:
  Screen();

  // Makes (left, top, right, bottom) the active window and puts the cursor at
  // its top-left corner. A rectangle that does not fit the screen is ignored.
  void SetWindow(int left, int top, int right, int bottom);
  // Fills the active window with blanks in the current colours; cursor home.
  void ClearWindow();
  // Moves the cursor to a column and row of the active window; a position
  // outside the window is ignored.
  void GotoXY(int column, int row);

  // A text colour of 16 or more is that colour modulo 16, blinking.
  void SetTextColour(int colour);
  // A background takes the colours 0 to 7: the number modulo 8.
  void SetBackground(int colour);

  // Writes one character at the cursor in the current colours. The cursor
  // moves on; past the window's right edge it goes to the next row at once.
  void Put(char32_t character);
  // Cursor to the start of the next row; on the window's bottom row the window
  // scrolls up by one row instead.
  void LineEnd();
  // Blanks the cell at the cursor without moving it (used by Backspace).
  void EraseAtCursor();

  const Window& window() const { return window_; }
  // Cursor within the active window, counted from 1.
  int CursorColumn() const { return cursorColumn_; }
  int CursorRow() const { return cursorRow_; }
  // Cursor in screen coordinates, counted from 1.
  int CursorScreenColumn() const { return window_.left + cursorColumn_ - 1; }
  int CursorScreenRow() const { return window_.top + cursorRow_ - 1; }
  const Attributes& attributes() const { return attributes_; }
  // Counts every scroll of any window, so a position can be followed upwards.
  uint64_t scrollCount() const { return scrollCount_; }

  // Cell at a screen column and row, counted from 1.
  const Cell& At(int column, int row) const { return Row(row)[column - 1]; }

  // The characters of one screen row as UTF-8, trailing blanks removed.
  std::string RowText(int row) const;
  // Every row, trailing blanks removed, each followed by "\n".
  std::string Text() const;

 private:
  using CellRow = std::array<Cell, kScreenColumns>;

  void NextRow();
  void ScrollWindowUp();
  Cell& CellAtCursor();
  CellRow& Row(int row) { return rows_[rowOrder_[row - 1]]; }
  const CellRow& Row(int row) const { return rows_[rowOrder_[row - 1]]; }

  // Screen row r is stored in rows_[rowOrder_[r - 1]], so a window as wide
  // as the screen scrolls by turning the order round, not by copying cells.
  std::array<CellRow, kScreenRows> rows_{};
  std::array<uint8_t, kScreenRows> rowOrder_;
  Window window_;
  int cursorColumn_ = 1;
  int cursorRow_ = 1;
  Attributes attributes_;
  uint64_t scrollCount_ = 0;
};

}  // namespace screen

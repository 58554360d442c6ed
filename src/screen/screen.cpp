/*
 * Keeps the screen's cells and moves a cursor through the active window. The cursor is held
 * relative to the window and turned into screen coordinates when a cell is touched. Writing and
 * line ends both step down through NextRow, which scrolls the window once the cursor is on its
 * bottom row. Blanks written by clearing, erasing or scrolling take the colours current at that
 * moment.
 */
#include "screen/screen.h"

#include <algorithm>

#include "text/utf8.h"

namespace screen {

Screen::Screen() {
  // Row() looks up every row through this order, so it must stay a permutation of 0 to 24.
  for (int row = 0; row < kScreenRows; ++row) {
    rowOrder_[row] = static_cast<uint8_t>(row);
  }
}

void Screen::SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right ||
      top > bottom) {
    return;
  }
  window_ = Window{left, top, right, bottom};
  cursorColumn_ = 1;
  cursorRow_ = 1;
}

void Screen::ClearWindow() {
  const Cell blank{U' ', attributes_};
  for (int row = window_.top; row <= window_.bottom; ++row) {
    CellRow& cells = Row(row);
    std::fill(cells.begin() + window_.left - 1, cells.begin() + window_.right, blank);
  }
  cursorColumn_ = 1;
  cursorRow_ = 1;
}

void Screen::GotoXY(int column, int row) {
  if (column < 1 || row < 1 || column > window_.Width() || row > window_.Height()) {
    return;
  }
  cursorColumn_ = column;
  cursorRow_ = row;
}

void Screen::SetTextColour(int colour) {
  if (colour < 0) {
    return;
  }
  // 20 gives colour 4 blinking; a later 4 turns the blinking off.
  attributes_.text = static_cast<int8_t>(colour % 16);
  attributes_.blink = colour >= 16;
}

void Screen::SetBackground(int colour) {
  if (colour < 0) {
    return;
  }
  attributes_.background = static_cast<int8_t>(colour % 8);
}

Cell& Screen::CellAtCursor() {
  return Row(CursorScreenRow())[CursorScreenColumn() - 1];
}

void Screen::Put(char32_t character) {
  CellAtCursor() = Cell{character, attributes_};
  // Wrapping at once means that filling the window's bottom-right cell scrolls it.
  if (++cursorColumn_ > window_.Width()) {
    cursorColumn_ = 1;
    NextRow();
  }
}

void Screen::EraseAtCursor() {
  CellAtCursor() = Cell{U' ', attributes_};
}

void Screen::LineEnd() {
  cursorColumn_ = 1;
  NextRow();
}

void Screen::NextRow() {
  if (cursorRow_ < window_.Height()) {
    ++cursorRow_;
  } else {
    ScrollWindowUp();
  }
}

void Screen::ScrollWindowUp() {
  const int first = window_.left - 1;
  const int end = window_.right;
  if (window_.Width() == kScreenColumns) {
    // The top row's storage goes to the bottom: with rows 1 to 3, order 0, 1, 2 becomes 1, 2, 0.
    // The old top text is then in the bottom row until the fill below blanks it.
    std::rotate(rowOrder_.begin() + window_.top - 1, rowOrder_.begin() + window_.top,
                rowOrder_.begin() + window_.bottom);
  } else {
    // Goes from the top down so each row is copied up before it is overwritten.
    for (int row = window_.top; row < window_.bottom; ++row) {
      const CellRow& below = Row(row + 1);
      std::copy(below.begin() + first, below.begin() + end, Row(row).begin() + first);
    }
  }
  CellRow& bottom = Row(window_.bottom);
  std::fill(bottom.begin() + first, bottom.begin() + end, Cell{U' ', attributes_});
  ++scrollCount_;
}

std::string Screen::RowText(int row) const {
  int last = kScreenColumns;
  const CellRow& cells = Row(row);
  // Looks at the character only, so trailing blanks with a coloured background are dropped too.
  while (last > 0 && cells[last - 1].character == U' ') {
    --last;
  }
  std::string text;
  for (int column = 1; column <= last; ++column) {
    text::AppendUtf8(text, cells[column - 1].character);
  }
  return text;
}

std::string Screen::Text() const {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) {
    text += RowText(row);
    text += '\n';
  }
  return text;
}

}  // namespace screen

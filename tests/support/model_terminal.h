// A small terminal that understands exactly the sequences the ANSI painter
// may send, so that tests and the painter fuzzer can compare what a terminal
// would show with the screen model. Anything else is a fault, and so is
// anything that would shift the picture: a write outside the terminal, an
// automatic wrap, a scroll. It erases either as a terminal with background
// colour erase does (blanks in the current background, nothing else of the
// current colours) or as one without it (blanks in the default colours).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ansi_painter.h"
#include "screen/screen.h"

namespace testing_support {

class ModelTerminal {
 public:
  ModelTerminal(int columns, int rows, bool backgroundColourErase = true);

  // Acts on the bytes; the first fault in them ends the feed.
  void Feed(std::string_view bytes);
  // What went wrong so far, one fault a line; empty while nothing did.
  const std::string& faults() const { return faults_; }

  // A terminal type that erases the other way from now on.
  void SetBackgroundColourErase(bool on) { backgroundColourErase_ = on; }
  // Fills every cell with this character in these colours, as a terminal
  // that showed something else before the program; the cursor and colours
  // are left as they are.
  void FillWith(char32_t character, const screen::Attributes& attributes);

  struct Shown {
    char32_t character = U' ';
    screen::Attributes attributes;
  };
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  const Shown& At(int column, int row) const {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  }
  int column() const { return column_; }
  int row() const { return row_; }
  // How many sequences ending in this byte came so far.
  int Uses(char final) const;

 private:
  void Fault(const std::string& what);
  Shown Erased() const;
  void MoveLines(int count, int direction);
  void Erase(int count);
  Shown& CellAt(int column, int row) {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  }
  bool Print(char32_t character);
  // Parses ESC [ parameters final at pos; returns the position after it, or
  // npos after a fault.
  std::size_t Sequence(std::string_view bytes, std::size_t pos);
  bool Select(int parameter);

  int columns_;
  int rows_;
  bool backgroundColourErase_;
  std::vector<Shown> cells_;
  int column_ = 1;
  int row_ = 1;
  bool waitingToWrap_ = false;
  screen::Attributes attributes_;
  std::string finals_;
  std::string faults_;
};

// Whether a terminal cell looks like the model cell: the same character (or
// '?' for one that does not take one column) in the same colours, where a
// blank shows its background alone.
bool LooksLike(const ModelTerminal::Shown& shown, const screen::Cell& cell);

// Empty when the terminal shows the top-left part of the model that fits,
// with the cursor on the model's cursor (or the nearest cell that fits), and
// the rest of a larger terminal blank in its own colours; otherwise the
// first few differences, one a line.
std::string Mismatch(const ModelTerminal& terminal, const screen::Screen& screen,
                     platform::TerminalSize size);

}  // namespace testing_support

// Paints the screen model on an ANSI (ECMA-48) terminal, in the top-left
// corner of the terminal, as far as the terminal is large enough. It keeps
// what the terminal shows (the front buffer) and makes the bytes that bring
// it up to date with the model: only the cells that changed, a colour
// sequence only when the colour changes, a cursor move only when the next
// changed cell is not where the cursor already stands. It writes nothing
// itself; the terminal device sends the bytes in one write.
//
// Sequences used:
//   ESC [ 0 m ESC [ H ESC [ 2 J   reset colours, home, clear (first paint and
//                                 after Invalidate)
//   ESC [ row ; col H             move the cursor (ESC [ row H for column 1)
//   ESC [ n C                     move the cursor n columns right
//   CR LF                         move to column 1 of the next row
//   ESC [ ... m                   colours: 30-37, 90-97 (bright, not bold),
//                                 39 default text; 40-47, 49 default
//                                 background; 5 blink on, 25 blink off
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace console {

// Columns and rows of the terminal; 0 for a terminal that shows nothing.
struct TerminalSize {
  int columns = 0;
  int rows = 0;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

class AnsiPainter {
 public:
  AnsiPainter();

  // Forgets what the terminal shows: the next Paint clears the terminal and
  // paints the whole model again (after a resize or a resume).
  void Invalidate();

  // The bytes that make a terminal of the given size show the model, with
  // its cursor at the model's cursor (or the nearest cell that fits). Empty
  // when the terminal already shows it. The bytes stay valid until the next
  // call.
  std::string_view Paint(const Screen& screen, TerminalSize size);

 private:
  struct Position {
    int column = 0;  // counted from 1
    int row = 0;
  };

  void MoveTo(int column, int row);
  void SetAttributes(const Attributes& attributes);
  void PutCell(const Cell& cell);

  std::array<std::array<Cell, kScreenColumns>, kScreenRows> front_{};
  bool valid_ = false;  // false: what the terminal shows is unknown
  Attributes current_;  // the terminal's colours
  Position cursor_;     // the terminal's cursor
  std::string out_;
};

// The SGR parameters (without ESC [ and m) that change the terminal's
// colours from `from` to `to`; empty when they are equal.
std::string SgrChange(const Attributes& from, const Attributes& to);

}  // namespace console

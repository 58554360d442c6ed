// Paints the screen model on an ANSI (ECMA-48) terminal, in the top-left
// corner of the terminal, as far as the terminal is large enough. It keeps
// what the terminal shows (the front buffer) and makes the bytes that bring
// it up to date with the model: only the cells that changed, a colour
// sequence only when the colour changes, a cursor move only when the next
// changed cell is not where the cursor already stands, runs of blanks
// erased rather than written, and rows that scrolled in the model moved on
// the terminal. It writes nothing itself; the terminal device sends the
// bytes in one write.
//
// Sequences used:
//   ESC [ 0 ; ... m ESC [ H ESC [ 2 J
//                                 reset colours (then the background the
//                                 clear leaves), home, clear: first paint
//                                 and after Invalidate
//   ESC [ 2 J                     clear the whole screen, cursor unmoved (a
//                                 paint that turns most of the screen into
//                                 blanks of one background)
//   ESC [ K                       erase to the end of the line, cursor unmoved
//   ESC [ n X                     erase n characters, cursor unmoved
//   ESC [ n M                     delete n lines at the cursor's row: the
//                                 rows below move up, blanks come in at the
//                                 bottom (a window scrolled up)
//   ESC [ n L                     insert n blank lines at the cursor's row,
//                                 pushing the rows below down (brings back
//                                 the rows under a scrolled window); the
//                                 cursor's column is not relied on after
//                                 either, no scroll region is ever set
//   ESC [ row ; col H             move the cursor (ESC [ row H for column 1)
//   ESC [ n C                     move the cursor n columns right
//   CR LF                         move to column 1 of the next row
//   ESC [ ... m                   colours: 30-37, 90-97 (bright, not bold),
//                                 39 default text; 40-47, 49 default
//                                 background; 5 blink on, 25 blink off
//
// By default erasing assumes background colour erase (BCE), as xterm, VTE,
// tmux, kitty, alacritty and the Linux console do it: an erased cell is a
// blank in the background of the current colours. A blank shows nothing of
// its text colour or blinking, so a blank cell counts as painted when its
// background is. The erases never colour the terminal outside the model's 80
// by 25 cells: erase to the end of the line only on a terminal at most 80
// wide, a clear in a colour only on one at most 80 by 25; elsewhere a counted
// erase. Lines inserted or deleted on a wider terminal come in the default
// background.
// A terminal without BCE (GNU screen's own type, for one) erases to the
// default colours whatever the current ones are. For it the painter erases,
// clears and moves lines only in the default colours, and writes the blanks
// of any other background as blanks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/screen.h"

namespace platform {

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
  // Whether the terminal's erases fill with the current background (on
  // until told otherwise).
  void SetBackgroundColourErase(bool on) { backgroundColourErase_ = on; }

  // The bytes that make a terminal of the given size show the model, with
  // its cursor at the model's cursor (or the nearest cell that fits). Empty
  // when the terminal already shows it. The bytes stay valid until the next
  // call.
  std::string_view Paint(const screen::Screen& screen, TerminalSize size);

 private:
  struct Position {
    int column = 0;  // counted from 1; row 0: not known
    int row = 0;
  };
  // A cell as the terminal shows it, packed for quick comparison: the
  // character in the low 32 bits, then text colour, background and blinking.
  // A blank keeps only its background.
  using Glyph = std::uint64_t;
  using Row = std::array<Glyph, screen::kScreenColumns>;
  using Rows = std::array<Row, screen::kScreenRows>;

  // What the terminal shows, its colours and its cursor: copied whole to try
  // two ways of painting one frame.
  struct TerminalState {
    Rows shown{};
    screen::Attributes current;
    Position cursor;
  };

  struct Blanks {
    int8_t background = screen::kDefaultColour;
    int count = 0;
  };
  Blanks CommonestBlank() const;
  // The background, and its count of blanks, that a clear of the whole
  // screen could leave: the commonest one with BCE, else the default one.
  Blanks ClearableBlank() const;
  int NoteChanges(int fromRow, int toRow);
  int FirstChange(int row, int from) const;
  void ClearTo(int8_t background);
  void ScrollIfShorter();
  int ScrollLength(int top, int bottom, int count);
  void Scroll(int top, int bottom, int count);
  void PaintChanges(const screen::Screen& screen, Position end);
  void PaintRow(const screen::Screen& screen, int row, Position next);
  void PaintBlanks(const screen::Screen& screen, int column, int row, Position next);

  void AppendMove(std::string& out, Position from, Position to) const;
  int MoveLength(Position from, Position to);
  void MoveTo(Position to);
  void SetAttributes(const screen::Attributes& attributes);

  TerminalState terminal_;
  TerminalState tried_;  // the other way's state while a frame is tried twice
  Rows wanted_{};        // the frame being painted
  std::array<bool, screen::kScreenRows> rowChanged_{};  // false: the row shows wanted_
  int columns_ = 0;  // the part of the model that fits the terminal
  int rows_ = 0;
  int terminalRows_ = 0;
  int8_t insertedBackground_ = screen::kDefaultColour;  // of lines a scroll brings in
  bool eraseToLineEnd_ = false;                         // the model's right edge is the terminal's
  bool backgroundColourErase_ = true;
  bool valid_ = false;  // false: what the terminal shows is unknown
  std::string out_;
  std::string other_;    // the other way's bytes
  std::string scratch_;  // a move, measured
};

// The SGR parameters (without ESC [ and m) that change the terminal's
// colours from `from` to `to`; empty when they are equal.
std::string SgrChange(const screen::Attributes& from, const screen::Attributes& to);

}  // namespace platform

/*
 * Turns fuzz bytes into drawing operations on a screen model and checks what the ANSI painter
 * sends for it. Step draws on the model or changes the terminal, and Paint feeds the painter's
 * bytes to a ModelTerminal and compares the two. The painter must send nothing for an unchanged
 * screen, so it depends on what the terminal already shows: all three live through the session
 * together, and a change to the terminal's picture that the painter did not make has to be
 * followed by Invalidate.
 */
#include "support/painter_fuzz.h"

#include <memory>

#include "platform/ansi_painter.h"
#include "screen/screen.h"
#include "support/model_terminal.h"

namespace testing_support {

namespace {

// The bytes, taken one at a time; zeros once they run out.
class Bytes {
 public:
  Bytes(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  // Zeros past the end let an operation that is cut short by the end of the input still finish.
  int Next() { return pos_ < size_ ? data_[pos_++] : 0; }
  // A number from 0 to below.
  int Below(int below) { return Next() % below; }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Characters that take one cell, a blank, and ones the painter shows as '?'
// (wide, combining, controls, C1).
constexpr char32_t kCharacters[] = {U'A',    U'b',      U'7', U'/',  U' ',      U' ',
                                    U' ',    U'é',      U'€', U'中', U'\u0301', U'\x07',
                                    U'\x1b', U'\u009b', U'?', U'~'};

// The terminal sizes tried: the model's own, smaller, larger, narrow, flat.
constexpr platform::TerminalSize kSizes[] = {{80, 25}, {40, 10}, {100, 30}, {80, 30}, {81, 25},
                                             {1, 1},   {79, 24}, {120, 5},  {0, 0},   {2, 40}};

class PaintSession {
 public:
  // Begins on an 80 by 25 terminal with leftover characters on it, which the first paint has to
  // clear or cover.
  explicit PaintSession(Bytes& bytes) : bytes_(bytes) { NewTerminal(kSizes[0]); }

  // Applies one operation; false once the painter failed.
  bool Step() {
    switch (bytes_.Below(16)) {
      case 0: {
        const int left = 1 + bytes_.Below(screen::kScreenColumns);
        const int top = 1 + bytes_.Below(screen::kScreenRows);
        // Below gets the room that is left, so the right edge stays on the screen: with left at
        // the last column it is Below(1), which is 0, and right equals left.
        screen_.SetWindow(left, top, left + bytes_.Below(screen::kScreenColumns - left + 1),
                          top + bytes_.Below(screen::kScreenRows - top + 1));
        break;
      }
      case 1:
        screen_.ClearWindow();
        break;
      case 2:
        screen_.SetTextColour(bytes_.Below(32));
        break;
      case 3:
        screen_.SetBackground(bytes_.Below(8));
        break;
      case 4:
        for (int count = 1 + bytes_.Below(4); count > 0; --count) {
          screen_.LineEnd();
        }
        break;
      case 5:
        screen_.GotoXY(1 + bytes_.Below(screen::kScreenColumns),
                       1 + bytes_.Below(screen::kScreenRows));
        break;
      case 6:
      case 7: {
        for (int count = 1 + bytes_.Below(64); count > 0; --count) {
          screen_.Put(kCharacters[bytes_.Below(static_cast<int>(std::size(kCharacters)))]);
        }
        break;
      }
      case 8:
        for (int count = 1 + bytes_.Below(200); count > 0; --count) {
          screen_.Put(U' ');
        }
        break;
      case 9:
        screen_.EraseAtCursor();
        break;
      case 10: {
        // A resize: the terminal device starts again from a clear.
        NewTerminal(kSizes[bytes_.Below(static_cast<int>(std::size(kSizes)))]);
        painter_.Invalidate();
        break;
      }
      case 11: {
        bce_ = bytes_.Below(2) == 0;
        // Painter and terminal have to be told alike, or erased cells could differ in background.
        painter_.SetBackgroundColourErase(bce_);
        terminal_->SetBackgroundColourErase(bce_);
        break;
      }
      case 12:
        // A resume: the shell wrote over the screen meanwhile.
        terminal_->FillWith(U'#',
                            screen::Attributes{3, static_cast<int8_t>(bytes_.Below(8)), true});
        painter_.Invalidate();
        break;
      // Values 13, 14 and 15 all paint, so several changes can pile up between two paints.
      default:
        return Paint();
    }
    return true;
  }

  bool Paint() {
    terminal_->Feed(painter_.Paint(screen_, size_));
    std::string wrong = terminal_->faults();
    // A terminal of size 0 by 0 has no cells to compare, so it is checked for faults alone.
    if (wrong.empty() && size_.columns > 0 && size_.rows > 0) {
      wrong = Mismatch(*terminal_, screen_, size_);
      // The bytes of this second paint are not fed to the terminal, since any at all is a failure.
      if (wrong.empty() && !painter_.Paint(screen_, size_).empty()) {
        wrong = "a second paint of the same screen sent something\n";
      }
    }
    if (!wrong.empty()) {
      failure_ = "paint " + std::to_string(paints_) + " on " + std::to_string(size_.columns) + "x" +
                 std::to_string(size_.rows) + ":\n" + wrong;
      return false;
    }
    ++paints_;
    return true;
  }

  const std::string& failure() const { return failure_; }

 private:
  void NewTerminal(platform::TerminalSize size) {
    size_ = size;
    // bce_ outlives the terminal, so the replacement erases in the mode last chosen.
    terminal_ = std::make_unique<ModelTerminal>(size.columns, size.rows, bce_);
    // What the terminal showed before: anything but the model.
    terminal_->FillWith(U'%', screen::Attributes{5, 2, false});
  }

  Bytes& bytes_;
  screen::Screen screen_;
  platform::AnsiPainter painter_;
  std::unique_ptr<ModelTerminal> terminal_;
  platform::TerminalSize size_;
  bool bce_ = true;
  int paints_ = 0;
  std::string failure_;
};

}  // namespace

std::string RunPaintSession(const uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  PaintSession session(bytes);
  // Each step takes at least one byte to choose its operation, so the loop ends.
  while (!bytes.empty()) {
    if (!session.Step()) {
      return session.failure();
    }
  }
  // Changes made after the last paint in the loop would otherwise go unchecked; failure() stays
  // empty when this one passes.
  session.Paint();
  return session.failure();
}

}  // namespace testing_support

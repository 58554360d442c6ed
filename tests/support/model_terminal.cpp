/*
 * Plays a byte stream onto a grid of cells and records whatever the painter may not send. Feed
 * splits the stream: escapes go to Sequence, which moves the cursor, erases, shifts lines or
 * changes colours through Select, while printable characters go to Print. They share the cursor,
 * the current colours and the pending wrap, so the order of the bytes decides the picture.
 * Mismatch then compares the grid with the screen model through LooksLike; it does not look at
 * faults(), which has to be checked as well.
 */
#include "support/model_terminal.h"

#include <algorithm>

#include "text/character_width.h"
#include "text/utf8.h"

namespace testing_support {

namespace {

// Faults kept; later ones add nothing a reader needs.
constexpr std::size_t kKeptFaults = 5;

std::string Utf8(char32_t character) {
  std::string text;
  text::AppendUtf8(text, character);
  return text;
}

}  // namespace

// The cells lie row by row, so column c of row r, both counted from 1, is at (r - 1) * columns + c
// - 1: in 80 columns, column 3 of row 2 is cell 82.
ModelTerminal::ModelTerminal(int columns, int rows, bool backgroundColourErase)
    : columns_(columns),
      rows_(rows),
      backgroundColourErase_(backgroundColourErase),
      cells_(static_cast<std::size_t>(columns * rows)) {}

void ModelTerminal::Fault(const std::string& what) {
  if (std::count(faults_.begin(), faults_.end(), '\n') < static_cast<long>(kKeptFaults)) {
    faults_ += what + "\n";
  }
}

void ModelTerminal::FillWith(char32_t character, const screen::Attributes& attributes) {
  std::fill(cells_.begin(), cells_.end(), Shown{character, attributes});
}

int ModelTerminal::Uses(char final) const {
  return static_cast<int>(std::count(finals_.begin(), finals_.end(), final));
}

// No partial sequence is carried over to the next call, so one cut off at the end of bytes is a
// fault.
void ModelTerminal::Feed(std::string_view bytes) {
  for (std::size_t pos = 0; pos < bytes.size();) {
    const unsigned char byte = static_cast<unsigned char>(bytes[pos]);
    if (byte == 0x1B) {
      pos = Sequence(bytes, pos);
      if (pos == std::string_view::npos) {
        return;
      }
    } else if (byte == '\r') {
      column_ = 1;
      waitingToWrap_ = false;
      ++pos;
    } else if (byte == '\n') {
      if (row_ >= rows_) {
        Fault("line feed on the bottom row scrolls the terminal");
        return;
      }
      ++row_;
      ++pos;
    } else if (byte < 0x20 || byte == 0x7F) {
      Fault("control byte " + std::to_string(byte));
      return;
    } else {
      const std::size_t start = pos;
      const char32_t character = text::NextCharacter(bytes, pos);
      // The replacement character may also stand in the input itself, so it counts as bad UTF-8
      // only when the bytes read are not its own encoding.
      if (character == text::kReplacementCharacter &&
          bytes.substr(start, pos - start) != Utf8(character)) {
        Fault("bytes that are not UTF-8");
        return;
      }
      // U+0080 to U+009F are controls even when they arrive as two bytes of UTF-8; U+009B, for
      // one, can open a sequence as ESC [ does.
      if (character >= 0x80 && character < 0xA0) {
        Fault("a C1 control");
        return;
      }
      if (!Print(character)) {
        return;
      }
    }
  }
}

ModelTerminal::Shown ModelTerminal::Erased() const {
  return Shown{U' ', screen::Attributes{screen::kDefaultColour, backgroundColourErase_
                                                                    ? attributes_.background
                                                                    : screen::kDefaultColour}};
}

// Deletes (direction -1) or inserts (+1) count lines at the cursor's row: the
// rows from there to the bottom move by count, blank lines fill the gap.
// Terminals differ on the column afterwards; here it becomes 1.
void ModelTerminal::MoveLines(int count, int direction) {
  if (count > rows_ - row_ + 1) {
    Fault("more lines than there are below the cursor");
  }
  const auto row = [&](int r) {
    return cells_.begin() + static_cast<std::ptrdiff_t>((r - 1) * columns_);
  };
  // Clamped even after the fault, so that the copies below stay inside cells_.
  count = std::min(count, rows_ - row_ + 1);
  if (direction < 0) {
    // With 25 rows, the cursor on row 20 and a count of 2, rows 22 to 25 move to rows 20 to 23,
    // and rows 24 and 25 turn blank.
    std::copy(row(row_ + count), row(rows_ + 1), row(row_));
    std::fill(row(rows_ + 1 - count), row(rows_ + 1), Erased());
  } else {
    // Source and target overlap with the target further down, so the copy runs from the bottom up;
    // a forward one would overwrite rows not yet moved.
    std::copy_backward(row(row_), row(rows_ + 1 - count), row(rows_ + 1));
    std::fill(row(row_), row(row_ + count), Erased());
  }
  column_ = 1;
}

// Erases count cells from the cursor on its row; the cursor stays.
void ModelTerminal::Erase(int count) {
  if (column_ + count - 1 > columns_) {
    Fault("erase past the last column");
  }
  for (int c = column_; c < column_ + count && c <= columns_; ++c) {
    CellAt(c, row_) = Erased();
  }
}

bool ModelTerminal::Print(char32_t character) {
  if (waitingToWrap_) {
    Fault("write past the last column wraps");
    return false;
  }
  if (column_ < 1 || column_ > columns_ || row_ < 1 || row_ > rows_) {
    Fault("a character written off the terminal");
    return false;
  }
  CellAt(column_, row_) = Shown{character, attributes_};
  // The cursor stays on the last column after filling it, and only a further character is a fault,
  // so the painter may use that column if it moves before writing on.
  if (column_ == columns_) {
    waitingToWrap_ = true;
  } else {
    ++column_;
  }
  return true;
}

std::size_t ModelTerminal::Sequence(std::string_view bytes, std::size_t pos) {
  if (bytes.substr(pos, 2) != "\x1b[") {
    Fault("an escape that is not ESC [");
    return std::string_view::npos;
  }
  pos += 2;
  std::vector<int> parameters;
  std::string digits;
  // An empty parameter is kept as -1, so that a case can tell it from an explicit 0.
  const auto take = [&] {
    parameters.push_back(digits.empty() ? -1 : std::stoi(digits));
    digits.clear();
  };
  while (pos < bytes.size() && !(bytes[pos] >= 0x40 && bytes[pos] <= 0x7E)) {
    const char c = bytes[pos++];
    if (c == ';') {
      take();
    } else if (c >= '0' && c <= '9' && digits.size() < 5) {
      // At most five digits are taken, so std::stoi cannot overflow an int.
      digits += c;
    } else {
      Fault(std::string("unexpected byte in a sequence: ") + c);
      return std::string_view::npos;
    }
  }
  // The last parameter has no semicolon after it, so it is taken here; parameters is then never
  // empty, and parameters[0] can be read below.
  take();
  if (pos >= bytes.size()) {
    Fault("unfinished sequence");
    return std::string_view::npos;
  }
  const char final = bytes[pos];
  // An omitted parameter or a 0 counts as 1, so "ESC [ H" goes to column 1 of row 1.
  const auto parameter = [&](std::size_t i) {
    return i < parameters.size() && parameters[i] > 0 ? parameters[i] : 1;
  };
  // A sequence drops the pending wrap but not the column, so a character printed after a colour
  // change on the last column replaces the one there.
  waitingToWrap_ = false;
  finals_ += final;
  switch (final) {
    case 'H':
      row_ = parameter(0);
      column_ = parameter(1);
      if (row_ > rows_ || column_ > columns_) {
        Fault("move outside the terminal");
        return std::string_view::npos;
      }
      break;
    case 'C':
      column_ += parameter(0);
      if (column_ > columns_) {
        Fault("move outside the terminal");
        return std::string_view::npos;
      }
      break;
    case 'J':
      if (parameters[0] != 2) {
        Fault("only clear the whole screen");
      }
      std::fill(cells_.begin(), cells_.end(), Erased());
      break;
    case 'K':
      if (parameters[0] > 0) {
        Fault("only erase to the end of the line");
      }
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
        if (!Select(p)) {
          return std::string_view::npos;
        }
      }
      break;
    default:
      Fault(std::string("unexpected sequence ending in ") + final);
      return std::string_view::npos;
  }
  return pos + 1;
}

// SGR parameters back to the console's colour numbers.
bool ModelTerminal::Select(int p) {
  // SGR counts red as 1 and blue as 4, the console the other way round: 31 gives 4 and 34 gives 1,
  // while 91 gives 8 + 4 = 12.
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
    Fault("unexpected SGR parameter " + std::to_string(p));
    return false;
  }
  return true;
}

bool LooksLike(const ModelTerminal::Shown& shown, const screen::Cell& cell) {
  // A character that does not take exactly one column shows as '?'.
  const bool single = cell.character == U' ' || text::IsSingleColumn(cell.character);
  if (shown.character != (single ? cell.character : U'?')) {
    return false;
  }
  if (cell.character == U' ') {
    return shown.attributes.background == cell.attributes.background;
  }
  return shown.attributes == cell.attributes;
}

std::string Mismatch(const ModelTerminal& terminal, const screen::Screen& screen,
                     platform::TerminalSize size) {
  // size must not exceed the terminal's own, because At checks no bounds.
  const int columns = std::min(size.columns, screen::kScreenColumns);
  const int rows = std::min(size.rows, screen::kScreenRows);
  std::string wrong;
  int count = 0;
  for (int row = 1; row <= size.rows; ++row) {
    for (int column = 1; column <= size.columns; ++column) {
      const ModelTerminal::Shown& shown = terminal.At(column, row);
      const bool inModel = column <= columns && row <= rows;
      const bool right = LooksLike(shown, inModel ? screen.At(column, row) : screen::Cell{});
      if (!right && ++count <= 3) {
        wrong += "cell " + std::to_string(column) + "," + std::to_string(row) + " shows '" +
                 Utf8(shown.character) + "' in " + std::to_string(shown.attributes.text) + " on " +
                 std::to_string(shown.attributes.background) + "\n";
      }
    }
  }
  // On a 40-column terminal, a model cursor in column 60 is expected in column 40.
  const int cursorColumn = std::min(screen.CursorScreenColumn(), columns);
  const int cursorRow = std::min(screen.CursorScreenRow(), rows);
  if (terminal.column() != cursorColumn || terminal.row() != cursorRow) {
    wrong += "cursor at " + std::to_string(terminal.column()) + "," +
             std::to_string(terminal.row()) + ", not " + std::to_string(cursorColumn) + "," +
             std::to_string(cursorRow) + "\n";
  }
  return wrong;
}

}  // namespace testing_support

#include "console/ansi_painter.h"

#include <algorithm>

#include "console/character_width.h"
#include "console/utf8.h"

namespace console {

namespace {

// The ANSI colour number of each of the console's colours 0 to 7: the console
// counts blue, green, cyan, red, the terminal red, green, yellow, blue.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Gaps of unchanged cells up to this length are written again rather than
// skipped with a cursor move, which costs at least three bytes.
constexpr int kLongestReprintedGap = 3;

void AppendNumber(std::string& out, int value) {
  char digits[12];
  int length = 0;
  do {
    digits[length++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (length > 0) {
    out.push_back(digits[--length]);
  }
}

void AppendParameter(std::string& out, int value) {
  if (!out.empty()) {
    out.push_back(';');
  }
  AppendNumber(out, value);
}

int TextParameter(int colour) {
  if (colour < 0) {
    return 39;
  }
  colour &= 15;
  return colour < 8 ? 30 + kAnsiColour[colour] : 90 + kAnsiColour[colour - 8];
}

int BackgroundParameter(int colour) {
  return colour < 0 ? 49 : 40 + kAnsiColour[colour & 7];
}

bool IsPlainAscii(char32_t c) {
  return c >= 0x20 && c < 0x7F;
}

}  // namespace

std::string SgrChange(const Attributes& from, const Attributes& to) {
  std::string parameters;
  if (from.text != to.text) {
    AppendParameter(parameters, TextParameter(to.text));
  }
  if (from.background != to.background) {
    AppendParameter(parameters, BackgroundParameter(to.background));
  }
  if (from.blink != to.blink) {
    AppendParameter(parameters, to.blink ? 5 : 25);
  }
  return parameters;
}

AnsiPainter::AnsiPainter() {
  out_.reserve(8192);
}

void AnsiPainter::Invalidate() {
  valid_ = false;
}

void AnsiPainter::SetAttributes(const Attributes& attributes) {
  if (attributes == current_) {
    return;
  }
  out_ += "\x1b[";
  out_ += SgrChange(current_, attributes);
  out_ += 'm';
  current_ = attributes;
}

void AnsiPainter::PutCell(const Cell& cell) {
  if (IsSingleColumn(cell.character)) {
    AppendUtf8(out_, cell.character);
  } else {
    out_ += '?';
  }
}

void AnsiPainter::MoveTo(int column, int row) {
  // After a write into the terminal's last column the terminal waits there
  // to wrap. The cursor is then recorded one column past it, where no cell
  // is, so the next cell always gets an explicit move.
  if (cursor_.row == row && cursor_.column == column) {
    return;
  }
  if (cursor_.row == row && column > cursor_.column) {
    const int gap = column - cursor_.column;
    const auto& shown = front_[row - 1];
    const bool reprint =
        gap <= kLongestReprintedGap &&
        std::all_of(shown.begin() + cursor_.column - 1, shown.begin() + column - 1,
                    [&](const Cell& cell) {
                      return cell.attributes == current_ && IsPlainAscii(cell.character);
                    });
    if (reprint) {
      for (int c = cursor_.column; c < column; ++c) {
        out_ += static_cast<char>(shown[c - 1].character);
      }
    } else {
      out_ += "\x1b[";
      if (gap > 1) {
        AppendNumber(out_, gap);
      }
      out_ += 'C';
    }
  } else if (column == 1 && row == cursor_.row + 1) {
    // Never at the terminal's bottom row (row fits the terminal), so the line
    // feed cannot scroll.
    out_ += "\r\n";
  } else {
    out_ += "\x1b[";
    if (row > 1 || column > 1) {
      AppendNumber(out_, row);
    }
    if (column > 1) {
      out_ += ';';
      AppendNumber(out_, column);
    }
    out_ += 'H';
  }
  cursor_ = Position{column, row};
}

std::string_view AnsiPainter::Paint(const Screen& screen, TerminalSize size) {
  out_.clear();
  const int columns = std::clamp(size.columns, 0, kScreenColumns);
  const int rows = std::clamp(size.rows, 0, kScreenRows);
  if (columns == 0 || rows == 0) {
    return out_;  // nothing fits; what is shown stays unknown
  }
  if (!valid_) {
    // Colours first, so that the clear leaves the terminal's own background.
    out_ += "\x1b[0m\x1b[H\x1b[2J";
    for (auto& shownRow : front_) {
      shownRow.fill(Cell{});
    }
    current_ = Attributes{};
    cursor_ = Position{1, 1};
    valid_ = true;
  }
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const Cell& cell = screen.At(column, row);
      Cell& shown = front_[row - 1][column - 1];
      if (cell == shown) {
        continue;
      }
      MoveTo(column, row);
      SetAttributes(cell.attributes);
      PutCell(cell);
      shown = cell;
      cursor_.column = column + 1;
    }
  }
  MoveTo(std::min(screen.CursorScreenColumn(), columns), std::min(screen.CursorScreenRow(), rows));
  return out_;
}

}  // namespace console

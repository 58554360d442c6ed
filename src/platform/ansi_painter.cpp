#include "platform/ansi_painter.h"

#include <algorithm>

#include "text/character_width.h"
#include "text/utf8.h"

namespace platform {

namespace {

// The ANSI colour number of each of the console's colours 0 to 7: the console
// counts blue, green, cyan, red, the terminal red, green, yellow, blue.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Gaps of unchanged cells up to this length are written again rather than
// skipped with a cursor move, which costs at least three bytes.
constexpr int kLongestReprintedGap = 3;

// A frame in which at least this share of the cells change is also tried as
// a clear of the whole screen followed by what is not blank.
constexpr int kClearTrialShare = 4;  // a quarter

// What a row's changed blanks cost in the guess that chooses scrolls: an
// erase and a move.
constexpr int kBlankRunGuess = 5;

constexpr std::string_view kEraseToLineEnd = "\x1b[K";

using Glyph = std::uint64_t;

constexpr Glyph MakeGlyph(char32_t character, const screen::Attributes& attributes) {
  return Glyph{character} | Glyph{static_cast<uint8_t>(attributes.text)} << 32 |
         Glyph{static_cast<uint8_t>(attributes.background)} << 40 |
         Glyph{attributes.blink ? 1u : 0u} << 48;
}

constexpr char32_t CharacterOf(Glyph glyph) {
  return static_cast<char32_t>(glyph & 0xFFFFFFFF);
}

constexpr screen::Attributes AttributesOf(Glyph glyph) {
  return screen::Attributes{static_cast<int8_t>(glyph >> 32 & 0xFF),
                            static_cast<int8_t>(glyph >> 40 & 0xFF), (glyph >> 48 & 1) != 0};
}

constexpr bool IsBlank(Glyph glyph) {
  return CharacterOf(glyph) == U' ';
}

constexpr Glyph BlankIn(int8_t background) {
  return MakeGlyph(U' ', screen::Attributes{screen::kDefaultColour, background, false});
}

bool IsPlainAscii(char32_t c) {
  return c >= 0x20 && c < 0x7F;
}

// How the terminal shows a model cell: a character that does not take one
// column as '?', a blank as its background alone.
Glyph GlyphOf(const screen::Cell& cell) {
  if (cell.character == U' ') {
    return BlankIn(cell.attributes.background);
  }
  if (IsPlainAscii(cell.character) || text::IsSingleColumn(cell.character)) {
    return MakeGlyph(cell.character, cell.attributes);
  }
  return MakeGlyph(U'?', cell.attributes);
}

// Whether writing a shown cell again in the current colours leaves it as it
// is, in one byte.
bool RewritesSame(Glyph shown, const screen::Attributes& current) {
  if (!IsPlainAscii(CharacterOf(shown))) {
    return false;
  }
  return IsBlank(shown) ? AttributesOf(shown).background == current.background
                        : AttributesOf(shown) == current;
}

int DigitCount(int value) {
  int count = 1;
  while (value >= 10) {
    value /= 10;
    ++count;
  }
  return count;
}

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

// ESC [ n X, M or L: the count is left out for one.
int CountedLength(int count) {
  return count == 1 ? 3 : 3 + DigitCount(count);
}

void AppendCounted(std::string& out, int count, char final) {
  out += "\x1b[";
  if (count > 1) {
    AppendNumber(out, count);
  }
  out += final;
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

}  // namespace

std::string SgrChange(const screen::Attributes& from, const screen::Attributes& to) {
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
  other_.reserve(8192);
}

void AnsiPainter::Invalidate() {
  valid_ = false;
}

void AnsiPainter::SetAttributes(const screen::Attributes& attributes) {
  if (attributes == terminal_.current) {
    return;
  }
  out_ += "\x1b[";
  out_ += SgrChange(terminal_.current, attributes);
  out_ += 'm';
  terminal_.current = attributes;
}

void AnsiPainter::AppendMove(std::string& out, Position from, Position to) const {
  // After a write into the terminal's last column the terminal waits there
  // to wrap. The cursor is then recorded one column past it, where no cell
  // is, so the next cell always gets an explicit move. After a scroll it is
  // not known at all (row 0): the move is absolute.
  if (from.row == to.row && from.column == to.column) {
    return;
  }
  const bool known = from.row > 0;
  if (known && from.row == to.row && to.column > from.column) {
    const int gap = to.column - from.column;
    const Row& shown = terminal_.shown[to.row - 1];
    const bool reprint =
        gap <= kLongestReprintedGap &&
        std::all_of(shown.begin() + from.column - 1, shown.begin() + to.column - 1,
                    [&](Glyph glyph) { return RewritesSame(glyph, terminal_.current); });
    if (reprint) {
      for (int c = from.column; c < to.column; ++c) {
        out += static_cast<char>(CharacterOf(shown[c - 1]));
      }
    } else {
      out += "\x1b[";
      if (gap > 1) {
        AppendNumber(out, gap);
      }
      out += 'C';
    }
  } else if (known && to.column == 1 && to.row == from.row + 1) {
    // Never at the terminal's bottom row (the row fits the terminal), so the
    // line feed cannot scroll.
    out += "\r\n";
  } else {
    out += "\x1b[";
    if (to.row > 1 || to.column > 1) {
      AppendNumber(out, to.row);
    }
    if (to.column > 1) {
      out += ';';
      AppendNumber(out, to.column);
    }
    out += 'H';
  }
}

int AnsiPainter::MoveLength(Position from, Position to) {
  scratch_.clear();
  AppendMove(scratch_, from, to);
  return static_cast<int>(scratch_.size());
}

void AnsiPainter::MoveTo(Position to) {
  AppendMove(out_, terminal_.cursor, to);
  terminal_.cursor = to;
}

// Notes which rows differ from the frame; returns how many cells do.
int AnsiPainter::NoteChanges(int fromRow, int toRow) {
  int changed = 0;
  for (int row = fromRow; row <= toRow; ++row) {
    const Row& wanted = wanted_[row - 1];
    const Row& shown = terminal_.shown[row - 1];
    int inRow = 0;
    for (int c = 0; c < columns_; ++c) {
      inRow += wanted[c] != shown[c] ? 1 : 0;
    }
    rowChanged_[row - 1] = inRow > 0;
    changed += inRow;
  }
  return changed;
}

int AnsiPainter::FirstChange(int row, int from) const {
  if (!rowChanged_[row - 1]) {
    return columns_ + 1;
  }
  const Row& wanted = wanted_[row - 1];
  const Row& shown = terminal_.shown[row - 1];
  int column = from;
  while (column <= columns_ && wanted[column - 1] == shown[column - 1]) {
    ++column;
  }
  return column;
}

namespace {

using Frame = std::array<std::array<Glyph, screen::kScreenColumns>, screen::kScreenRows>;

// How many blanks of the frame have each background, the default first.
std::array<int, 9> BlankCounts(const Frame& wanted, int columns, int rows) {
  std::array<int, 9> counts{};
  for (int row = 0; row < rows; ++row) {
    for (int c = 0; c < columns; ++c) {
      const Glyph glyph = wanted[row][c];
      if (IsBlank(glyph)) {
        ++counts[static_cast<std::size_t>(AttributesOf(glyph).background + 1)];
      }
    }
  }
  return counts;
}

}  // namespace

// The background most blanks of the frame have, the default on a tie.
AnsiPainter::Blanks AnsiPainter::CommonestBlank() const {
  const std::array<int, 9> counts = BlankCounts(wanted_, columns_, rows_);
  const auto commonest = std::max_element(counts.begin(), counts.end());
  return Blanks{static_cast<int8_t>(commonest - counts.begin() - 1), *commonest};
}

AnsiPainter::Blanks AnsiPainter::ClearableBlank() const {
  if (backgroundColourErase_) {
    return CommonestBlank();
  }
  return Blanks{screen::kDefaultColour, BlankCounts(wanted_, columns_, rows_)[0]};
}

void AnsiPainter::ClearTo(int8_t background) {
  for (Row& row : terminal_.shown) {
    row.fill(BlankIn(background));
  }
  NoteChanges(1, rows_);
}

namespace {

// A guess at the bytes that paint a terminal row over what it shows: one for
// each changed character, an erase for any changed blanks that can be erased
// (without BCE, only those in the default background).
int RowCost(const std::array<Glyph, screen::kScreenColumns>& wanted,
            const std::array<Glyph, screen::kScreenColumns>& shown, int columns,
            bool backgroundColourErase) {
  int cost = 0;
  bool blanks = false;
  for (int c = 0; c < columns; ++c) {
    if (wanted[c] != shown[c]) {
      if (IsBlank(wanted[c]) &&
          (backgroundColourErase || AttributesOf(wanted[c]).background == screen::kDefaultColour)) {
        blanks = true;
      } else {
        ++cost;
      }
    }
  }
  return blanks ? cost + kBlankRunGuess : cost;
}

}  // namespace

// The bytes of Scroll, its moves counted from where the cursor is.
int AnsiPainter::ScrollLength(int top, int bottom, int count) {
  // ESC [ row H, or ESC [ H for the top row.
  const auto absoluteMove = [](int row) { return row == 1 ? 3 : 3 + DigitCount(row); };
  int length =
      (terminal_.cursor.row == top && terminal_.cursor.column == 1 ? 0 : absoluteMove(top)) +
      CountedLength(count);
  if (terminal_.current.background != insertedBackground_) {
    length += 5;  // ESC [ 4 x m
  }
  if (bottom < terminalRows_) {
    length += absoluteMove(bottom - count + 1) + CountedLength(count);
  }
  return length;
}

// Rows top to bottom move up by count rows, count blank rows come in at the
// bottom; rows below bottom are pushed back down to where they were.
void AnsiPainter::Scroll(int top, int bottom, int count) {
  MoveTo(Position{1, top});
  SetAttributes(
      screen::Attributes{terminal_.current.text, insertedBackground_, terminal_.current.blink});
  AppendCounted(out_, count, 'M');
  if (bottom < terminalRows_) {
    terminal_.cursor = Position{};
    MoveTo(Position{1, bottom - count + 1});
    AppendCounted(out_, count, 'L');
  }
  terminal_.cursor = Position{};
  Rows& shown = terminal_.shown;
  std::copy(shown.begin() + top - 1 + count, shown.begin() + bottom, shown.begin() + top - 1);
  for (int row = bottom - count + 1; row <= bottom; ++row) {
    shown[row - 1].fill(BlankIn(insertedBackground_));
  }
  NoteChanges(top, bottom);
}

// Looks for rows that moved up together in the model since the last paint
// (a window that scrolled) and moves them on the terminal, when that is
// shorter than painting them again.
void AnsiPainter::ScrollIfShorter() {
  if (std::count(rowChanged_.begin(), rowChanged_.begin() + rows_, true) < 2) {
    return;
  }
  const Rows& shown = terminal_.shown;
  const auto same = [&](const Row& one, const Row& other) {
    return std::equal(one.begin(), one.begin() + columns_, other.begin());
  };
  // Only distances by which some changed row moved up whole are worth a
  // look (blank rows too: moving them up erases many rows at once).
  std::array<bool, screen::kScreenRows> moves{};
  bool anyMoves = false;
  for (int w = 0; w < rows_; ++w) {
    if (!rowChanged_[w]) {
      continue;
    }
    for (int s = w + 1; s < rows_; ++s) {
      if (!moves[s - w] && same(wanted_[w], shown[s])) {
        moves[s - w] = true;
        anyMoves = true;
      }
    }
  }
  if (!anyMoves) {
    return;
  }
  insertedBackground_ = eraseToLineEnd_ && backgroundColourErase_ ? CommonestBlank().background
                                                                  : screen::kDefaultColour;
  // Rows alike (blank ones, mostly) share their costs: each row is known by
  // the first row with the same cells.
  std::array<int, screen::kScreenRows> wantedAs{};
  std::array<int, screen::kScreenRows> shownAs{};
  for (int r = 0; r < rows_; ++r) {
    wantedAs[r] = r;
    shownAs[r] = r;
    for (int earlier = 0; earlier < r; ++earlier) {
      if (wantedAs[r] == r && wantedAs[earlier] == earlier && same(wanted_[earlier], wanted_[r])) {
        wantedAs[r] = earlier;
      }
      if (shownAs[r] == r && shownAs[earlier] == earlier && same(shown[earlier], shown[r])) {
        shownAs[r] = earlier;
      }
    }
  }
  std::array<std::array<int, screen::kScreenRows>, screen::kScreenRows> known;
  for (auto& costs : known) {
    costs.fill(-1);
  }
  const auto cost = [&](int w, int s) {
    int& cached =
        known[static_cast<std::size_t>(wantedAs[w])][static_cast<std::size_t>(shownAs[s])];
    if (cached < 0) {
      cached = RowCost(wanted_[w], shown[s], columns_, backgroundColourErase_);
    }
    return cached;
  };
  std::array<int, screen::kScreenRows> inPlace{};  // painting each row where it is
  std::array<int, screen::kScreenRows> blanked{};  // painting it over a new blank line
  Row blank;
  blank.fill(BlankIn(insertedBackground_));
  for (int w = 0; w < rows_; ++w) {
    inPlace[w] = rowChanged_[w] ? cost(w, w) : 0;
    blanked[w] = wantedAs[w] < w ? blanked[wantedAs[w]]
                                 : RowCost(wanted_[w], blank, columns_, backgroundColourErase_);
  }
  int bestGain = 0;
  int bestTop = 0;
  int bestBottom = 0;
  int bestCount = 0;
  for (int count = 1; count < rows_; ++count) {
    if (!moves[static_cast<std::size_t>(count)]) {
      continue;
    }
    // Sums of what the rows before each gain moved up, or over a new blank.
    std::array<int, screen::kScreenRows + 1> movedGain{};
    std::array<int, screen::kScreenRows + 1> blankGain{};
    for (int r = 0; r < rows_; ++r) {
      const int moved = r + count < rows_ ? cost(r, r + count) : inPlace[r];
      movedGain[r + 1] = movedGain[r] + inPlace[r] - moved;
      blankGain[r + 1] = blankGain[r] + inPlace[r] - blanked[r];
    }
    for (int top = 1; top + count <= rows_; ++top) {
      for (int bottom = top + count; bottom <= rows_; ++bottom) {
        const int gain = movedGain[bottom - count] - movedGain[top - 1] + blankGain[bottom] -
                         blankGain[bottom - count];
        if (gain <= bestGain) {
          continue;  // a scroll costs something: no better than the best
        }
        const int net = gain - ScrollLength(top, bottom, count);
        if (net > bestGain) {
          bestGain = net;
          bestTop = top;
          bestBottom = bottom;
          bestCount = count;
        }
      }
    }
  }
  if (bestCount > 0) {
    Scroll(bestTop, bestBottom, bestCount);
  }
}

// A run of blanks of one background starting at a changed cell: written,
// erased in place, or erased to the end of the line, whichever is shortest
// counting the move to the next place to paint. Without BCE only blanks in
// the default background are erased.
void AnsiPainter::PaintBlanks(const screen::Screen& screen, int column, int row, Position next) {
  const Row& wanted = wanted_[row - 1];
  Row& shown = terminal_.shown[row - 1];
  const Glyph blank = wanted[column - 1];
  int end = column;  // the run's last column
  while (end < columns_ && wanted[end] == blank) {
    ++end;
  }
  int last = end;  // its last changed column
  while (shown[last - 1] == blank) {
    --last;
  }
  if (last < columns_) {
    const int after = FirstChange(row, last + 1);
    if (after <= columns_) {
      next = Position{after, row};
    }
  }
  MoveTo(Position{column, row});
  if (terminal_.current.background != AttributesOf(blank).background) {
    // The model's own colours: the text that follows is usually in them.
    SetAttributes(screen.At(column, row).attributes);
  }
  const int count = last - column + 1;
  const bool toLineEnd = eraseToLineEnd_ && end == columns_;
  const int writeLength = count + MoveLength(Position{last + 1, row}, next);
  const int eraseLength =
      (toLineEnd ? static_cast<int>(kEraseToLineEnd.size()) : CountedLength(count)) +
      MoveLength(Position{column, row}, next);
  const bool erasable =
      backgroundColourErase_ || AttributesOf(blank).background == screen::kDefaultColour;
  if (erasable && eraseLength < writeLength) {
    if (toLineEnd) {
      out_ += kEraseToLineEnd;
    } else {
      AppendCounted(out_, count, 'X');
    }
  } else {
    out_.append(static_cast<std::size_t>(count), ' ');
    terminal_.cursor.column = last + 1;
  }
  std::fill(shown.begin() + column - 1, shown.begin() + last, blank);
}

void AnsiPainter::PaintRow(const screen::Screen& screen, int row, Position next) {
  const Row& wanted = wanted_[row - 1];
  Row& shown = terminal_.shown[row - 1];
  for (int column = FirstChange(row, 1); column <= columns_;
       column = FirstChange(row, column + 1)) {
    const Glyph glyph = wanted[column - 1];
    if (IsBlank(glyph)) {
      PaintBlanks(screen, column, row, next);
      continue;  // the run is painted; the next change comes after it
    }
    MoveTo(Position{column, row});
    SetAttributes(AttributesOf(glyph));
    text::AppendUtf8(out_, CharacterOf(glyph));
    shown[column - 1] = glyph;
    terminal_.cursor.column = column + 1;
  }
  rowChanged_[row - 1] = false;
}

void AnsiPainter::PaintChanges(const screen::Screen& screen, Position end) {
  ScrollIfShorter();
  // Where the cursor goes after each row: the first change of a later row,
  // or at last the model's cursor.
  std::array<Position, screen::kScreenRows> next;
  Position following = end;
  for (int row = rows_; row >= 1; --row) {
    next[row - 1] = following;
    const int first = FirstChange(row, 1);
    if (first <= columns_) {
      following = Position{first, row};
    }
  }
  for (int row = 1; row <= rows_; ++row) {
    PaintRow(screen, row, next[row - 1]);
  }
  MoveTo(end);
}

std::string_view AnsiPainter::Paint(const screen::Screen& screen, TerminalSize size) {
  out_.clear();
  columns_ = std::clamp(size.columns, 0, screen::kScreenColumns);
  rows_ = std::clamp(size.rows, 0, screen::kScreenRows);
  if (columns_ == 0 || rows_ == 0) {
    return out_;  // nothing fits; what is shown stays unknown
  }
  terminalRows_ = size.rows;
  eraseToLineEnd_ = size.columns <= screen::kScreenColumns;
  const bool clearInColour = eraseToLineEnd_ && size.rows <= screen::kScreenRows;

  int changed = 0;
  for (int row = 1; row <= rows_; ++row) {
    Row& wanted = wanted_[row - 1];
    const Row& shown = terminal_.shown[row - 1];
    int inRow = 0;
    for (int column = 1; column <= columns_; ++column) {
      const Glyph glyph = GlyphOf(screen.At(column, row));
      wanted[column - 1] = glyph;
      inRow += glyph != shown[column - 1] ? 1 : 0;
    }
    rowChanged_[row - 1] = inRow > 0;
    changed += inRow;
  }
  const Position end{std::min(screen.CursorScreenColumn(), columns_),
                     std::min(screen.CursorScreenRow(), rows_)};

  if (!valid_) {
    const int8_t clear = clearInColour ? ClearableBlank().background : screen::kDefaultColour;
    // Colours first, so that the clear leaves the chosen background.
    const screen::Attributes colours{screen::kDefaultColour, clear, false};
    out_ += "\x1b[0";
    const std::string parameters = SgrChange(screen::Attributes{}, colours);
    if (!parameters.empty()) {
      out_ += ';';
      out_ += parameters;
    }
    out_ += "m\x1b[H\x1b[2J";
    terminal_.current = colours;
    terminal_.cursor = Position{1, 1};
    ClearTo(clear);
    valid_ = true;
    PaintChanges(screen, end);
    return out_;
  }
  if (changed == 0) {
    MoveTo(end);
    return out_;
  }
  const Blanks commonest =
      clearInColour && changed * kClearTrialShare >= columns_ * rows_ ? ClearableBlank() : Blanks{};
  if (commonest.count == 0) {
    PaintChanges(screen, end);
    return out_;
  }
  // Painted both ways from the same start; the shorter is kept.
  tried_ = terminal_;
  PaintChanges(screen, end);
  std::swap(tried_, terminal_);
  out_.swap(other_);
  out_.clear();
  const int8_t clear = commonest.background;
  SetAttributes(screen::Attributes{terminal_.current.text, clear, terminal_.current.blink});
  out_ += "\x1b[2J";
  ClearTo(clear);
  PaintChanges(screen, end);
  if (out_.size() >= other_.size()) {
    out_.swap(other_);
    std::swap(tried_, terminal_);
  }
  return out_;
}

}  // namespace platform

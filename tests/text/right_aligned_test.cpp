// Alignment by characters (the screen, one cell each) and by columns (paper
// and standard output, where a wide character takes two and a combining
// accent none).
#include "text/right_aligned.h"

#include <gtest/gtest.h>

#include <string>

#include "text/character_width.h"

namespace text {
namespace {

struct AlignCase {
  std::string text;
  std::size_t characters;
  std::size_t columns;
};

const AlignCase kCases[] = {
    {"SEA BIRD", 8, 8},
    {"\xE6\x9D\xB1\xE4\xBA\xAC", 2, 4},  // two CJK ideographs
    {"RENE\xCC\x81"
     "E",
     6, 5},  // E and a combining acute accent
    {"A\xE6\x9D\xB1"
     "B\xCC\x81",
     4, 4},              // ASCII between a wide character and an accent
    {"\x1b[1m~", 5, 5},  // ASCII controls are a character and a column each
    {"", 0, 0},
};

TEST(Alignment, PadsByCharactersForTheScreenAndByColumnsElsewhere) {
  for (const AlignCase& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WidthOf(c.text, Measure::kCharacters), c.characters);
    EXPECT_EQ(WidthOf(c.text, Measure::kColumns), c.columns);
    EXPECT_EQ(ColumnCount(c.text), c.columns);
    EXPECT_EQ(RightAligned(c.text, 10), std::string(10 - c.characters, ' ') + c.text);
    EXPECT_EQ(RightAligned(c.text, 10, Measure::kColumns),
              std::string(10 - c.columns, ' ') + c.text);
    EXPECT_EQ(LeftAligned(c.text, 10), c.text + std::string(10 - c.characters, ' '));
    EXPECT_EQ(LeftAligned(c.text, 10, Measure::kColumns),
              c.text + std::string(10 - c.columns, ' '));
    // A text as wide as the width or wider is given whole.
    EXPECT_EQ(RightAligned(c.text, static_cast<int>(c.columns), Measure::kColumns), c.text);
    EXPECT_EQ(LeftAligned(c.text, c.columns, Measure::kColumns), c.text);
  }
}

TEST(Alignment, ColumnsOfOneCharacter) {
  EXPECT_EQ(ColumnsOf(U'A'), 1);
  EXPECT_EQ(ColumnsOf(U'\u00C9'), 1);  // a precomposed accented letter
  EXPECT_EQ(ColumnsOf(U'\u0301'), 0);  // a combining acute accent
  EXPECT_EQ(ColumnsOf(U'\u6771'), 2);  // a CJK ideograph
  EXPECT_EQ(ColumnsOf(U'\uFF21'), 2);  // a full-width A
}

}  // namespace
}  // namespace text

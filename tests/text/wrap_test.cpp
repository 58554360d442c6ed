/*
 * Checks WrapWords in two ways: a table of named cases for plain wrapping, and a second table that
 * passes a predicate saying which neighbouring words must stay on one line. Widths are counted in
 * characters, so accented letters of two bytes appear in the cases.
 */
#include "text/wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/utf8.h"

namespace text {
namespace {

struct WrapCase {
  const char* name;
  std::string text;
  std::size_t width;
  std::vector<std::string> want;
};

class WrapWordsTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapWordsTest, BreaksAtBlanksWithinTheWidth) {
  const WrapCase& c = GetParam();
  const std::vector<std::string> lines = WrapWords(c.text, c.width);
  EXPECT_EQ(lines, c.want);
  // Checked apart from the expected list, so a case whose own expectation is too wide fails as
  // well.
  for (const std::string& line : lines) {
    EXPECT_LE(CharacterCount(line), c.width) << line;
  }
}

// The name of each case becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapWordsTest,
    testing::Values(
        WrapCase{"Empty", "", 10, {""}}, WrapCase{"FitsExactly", "one two", 7, {"one two"}},
        WrapCase{
            "BreaksBeforeTheWordThatWouldPassTheEdge", "one two three", 7, {"one two", "three"}},
        WrapCase{"DropsBlanksAtTheBreakAndAtTheEnds", "  one   two  ", 5, {"one", "two"}},
        WrapCase{"KeepsBlanksInsideALine", "a  b", 10, {"a  b"}},
        WrapCase{"CutsAWordLongerThanALine", "abcdefghij xy", 4, {"abcd", "efgh", "ij", "xy"}},
        WrapCase{"CountsCharactersNotBytes",
                 "\u00c9T\u00c9 \u00c9T\u00c9",
                 3,
                 {"\u00c9T\u00c9", "\u00c9T\u00c9"}},
        WrapCase{"CutsWideWordsByCharacter",
                 "\u00c9\u00c9\u00c9\u00c9\u00c9",
                 2,
                 {"\u00c9\u00c9", "\u00c9\u00c9", "\u00c9"}}),
    [](const testing::TestParamInfo<WrapCase>& param) { return std::string(param.param.name); });

// Held together: a number and the "f" after it.
bool NumberAndF(std::string_view before, std::string_view after) {
  // The test for empty comes first because back() on an empty view is undefined.
  return !before.empty() && before.back() >= '0' && before.back() <= '9' && after == "f";
}

// In the first case "a furlong of 8" is exactly 14 characters and would fit, but the 8 moves down
// to stay with its f.
TEST(WrapWordsKeepingTogether, WrapsWordsHeldTogetherAsOne) {
  const struct {
    std::string text;
    std::size_t width;
    std::vector<std::string> want;
  } cases[] = {
      {"a furlong of 8 f", 14, {"a furlong of", "8 f"}},
      {"of 8 f and 9 f", 9, {"of 8 f", "and 9 f"}},
      {"8 f", 2, {"8 ", "f"}},   // longer than a line: cut as one word
      {"8  f", 3, {"8", "f"}},   // two blanks do not hold
      {"x 8 f", 10, {"x 8 f"}},  // a line that fits is as it was
      {"to 8 furlongs", 10, {"to 8", "furlongs"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrapWords(c.text, c.width, NumberAndF), c.want) << c.text;
    // A null predicate must give the same result as leaving the argument out.
    EXPECT_EQ(WrapWords(c.text, c.width, nullptr), WrapWords(c.text, c.width)) << c.text;
  }
}

}  // namespace
}  // namespace text

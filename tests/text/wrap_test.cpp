#include "text/wrap.h"

#include <gtest/gtest.h>

#include <string>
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
  for (const std::string& line : lines) {
    EXPECT_LE(CharacterCount(line), c.width) << line;
  }
}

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

}  // namespace
}  // namespace text

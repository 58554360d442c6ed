// Text of one line: every character that breaks a line or drives a terminal,
// and every byte that is not UTF-8, is found and shown as one '?'.
#include "text/one_line.h"

#include <gtest/gtest.h>

#include <string>

namespace text {
namespace {

TEST(OneLineText, FindsAndShowsEachCharacterThatBreaksALine) {
  struct Case {
    std::string text;
    bool oneLine;
    std::string shown;
  };
  const Case cases[] = {
      {"SEA BIRD", true, "SEA BIRD"},
      {"", true, ""},
      {"CH\u00c2TEAU \u99ac e\u0301 \U000F0000 \U0010FFFD \uFFFD", true,
       "CH\u00c2TEAU \u99ac e\u0301 \U000F0000 \U0010FFFD \uFFFD"},
      {"SEA\x1b[31mBIRD", false, "SEA?[31mBIRD"},
      {"\tSEA BIRD", false, "?SEA BIRD"},
      {std::string("A\0B", 3), false, "A?B"},
      {"A\tB\rC\nD", false, "A?B?C?D"},
      {"\x7f\u0080\u0085\u009b\u009f\u00a0", false, "?????\u00a0"},
      {"A\u2028B\u2029C", false, "A?B?C"},
      {"\xff\xc3", false, "??"},
      {"\xe2\x80", false, "??"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(IsOneLineText(c.text), c.oneLine);
    EXPECT_EQ(OneLineShown(c.text), c.shown);
  }
  EXPECT_EQ(OneLineShown("A\x1b", ' '), "A ");
}

}  // namespace
}  // namespace text

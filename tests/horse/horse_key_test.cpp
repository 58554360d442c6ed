/*
 * Runs HorseKey and HorseSuffix over one table of written names, so that both are checked on the
 * same input. Key and suffix must come out in upper case, and a name without a suffix must give an
 * empty one.
 */
#include "horse/horse_key.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
  const char* name;
  const char* key;
  const char* suffix;
};

// One key whichever file, layout or punter wrote the name.
TEST(HorseKey, IsTheNameWithoutSuffixCaseOrExtraBlanks) {
  // A single character in brackets, as in (1) or (A), stays part of the key, while (GB) alone
  // leaves an empty key.
  const KeyCase cases[] = {
      {"Never Dark (GB)", "NEVER DARK", "GB"},
      {"  never   dark ", "NEVER DARK", ""},
      {"Never Dark (ire)", "NEVER DARK", "IRE"},
      {"Sea Bird (FRANCE)", "SEA BIRD", "FRANCE"},
      {"Sea Bird (FR)", "SEA BIRD", "FR"},
      {"Pic D'Orhy", "PIC D'ORHY", ""},
      {"Pic D'orhy", "PIC D'ORHY", ""},
      {"  o'reilly's  pride (ire) ", "O'REILLY'S PRIDE", "IRE"},
      {"Dancer (Saudi Arabia)", "DANCER", "SAUDI ARABIA"},
      {"NEVER DARK (1)", "NEVER DARK (1)", ""},
      {"Never Dark (A)", "NEVER DARK (A)", ""},
      {"(GB)", "", "GB"},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(horse::HorseKey(c.name), c.key) << c.name;
    EXPECT_EQ(horse::HorseSuffix(c.name), c.suffix) << c.name;
  }
}

}  // namespace

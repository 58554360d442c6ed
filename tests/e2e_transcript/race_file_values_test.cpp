// Race files as a punter writes them, through the real binary: a value no
// card holds (no distance, an off past 12.59, age 0, a weight of nothing, a
// day the month has not) refuses the file at its line, for `analyse` and
// for `--load` alike, and nothing of the file is used.
#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

const std::string kExample =
    std::string(TURFOMEX_TEST_DIR) + "/../examples/catterick-flat-race.toml";

// Swaps the first occurrence only. If the example does not hold from, the test is marked failed
// but goes on with the text unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The line of the example that holds text, from 1.
int LineOf(const std::string& content, const std::string& text) {
  const std::size_t at = content.find(text);
  int line = 1;
  for (std::size_t i = 0; i < at && i < content.size(); ++i) {
    line += content[i] == '\n' ? 1 : 0;
  }
  return line;
}

TEST(RaceFileValues, AValueNoCardHoldsRefusesTheFileAtItsLine) {
  const std::string example = ReadFile(kExample);
  struct Case {
    std::string from;
    std::string to;
    std::string says;
  };
  // Each from must first occur at the value that says names; the first case keeps the line's
  // trailing comment to pin the race's own distance. The last case turns two lines into one date
  // TOML itself cannot hold, so the parser's refusal is expected and not a field's name.
  const Case cases[] = {
      {"furlongs = 8                  # one mile", "furlongs = 0",
       "race.furlongs: 0 is out of range"},
      {"furlongs = 7", "furlongs = -7", "runners[2].form[1].furlongs: -7 is out of range"},
      {"time = \"2.30\"", "time = \"13.30\"", "race.time: \"13.30\" is no off a card prints"},
      {"time = \"2.30\"", "time = \"2:61\"", "race.time: \"2:61\" is no off a card prints"},
      {"age = 4", "age = 0", "runners[2].age: 0 is out of range"},
      {"weight = \"10-0\"", "weight = \"0-0\"", "runners[2].weight: \"0-0\" is no weight"},
      {"day = 15\nmonth = 6", "date = 2026-02-31", "not valid TOML"},
  };
  TempDir temp;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    // Each case starts from the untouched example, so the file holds one bad value and the refusal
    // can only come from that.
    const std::string content = Replaced(example, c.from, c.to);
    const std::string file = temp.Path("race.toml");
    WriteFile(file, content);
    const std::string place = file + ":" + std::to_string(LineOf(content, c.to)) + ":";
    const auto analysed = RunBinary("", {}, {"analyse", file});
    EXPECT_EQ(analysed.status, 65);
    EXPECT_EQ(analysed.output, "");
    // rfind from 0 matches only at the very start, so the place must open the message; for --load
    // below it may come later.
    EXPECT_EQ(analysed.errors.rfind(place, 0), 0u) << analysed.errors;
    EXPECT_NE(analysed.errors.find(c.says), std::string::npos) << analysed.errors;
    // --load refuses it before the screen is touched.
    const auto loaded = RunBinary("", {}, {"--load", file});
    EXPECT_EQ(loaded.status, 65);
    EXPECT_EQ(loaded.output, "");
    EXPECT_NE(loaded.errors.find(place), std::string::npos) << loaded.errors;
  }
}

TEST(RaceFileValues, TheLeastACardHoldsAndATimeThatIsNoClockAreAnalysed) {
  std::string content = ReadFile(kExample);
  // Age 1, weight 0-1 and one furlong each sit one step above a value refused in the test before.
  // One file carries all four edits, since none of them may cause a refusal.
  content = Replaced(content, "time = \"2.30\"", "time = \"12.59\"");
  content = Replaced(content, "age = 4", "age = 1");
  content = Replaced(content, "weight = \"10-0\"", "weight = \"0-1\"");
  content = Replaced(content, "furlongs = 8                  # one mile", "furlongs = 1");
  TempDir temp;
  const std::string file = temp.Path("race.toml");
  WriteFile(file, content);
  const auto analysed = RunBinary("", {}, {"analyse", file});
  EXPECT_EQ(analysed.status, 0) << analysed.errors;
  EXPECT_NE(analysed.output.find("CATTERICK               12.59"), std::string::npos)
      << analysed.output;

  // Starts from the example again, as content no longer holds the 2.30 that Replaced looks for.
  WriteFile(file, Replaced(ReadFile(kExample), "time = \"2.30\"", "time = \"EVENING\""));
  const auto evening = RunBinary("", {}, {"analyse", file});
  EXPECT_EQ(evening.status, 0) << evening.errors;
  EXPECT_NE(evening.output.find("EVENING"), std::string::npos) << evening.output;
}

}  // namespace

// Hostile and broken race files through the real binary: control characters
// in texts and keys never reach the output, the messages or the terminal; an
// endless or huge input is refused at 1 MiB; a million faults give a hundred
// messages and a count; a byte order mark, letters of every plane and a
// date with its year are read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/run_binary.h"
#include "text/one_line.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

// This is only the file's path, under the source folder compiled in as TURFOMEX_TEST_DIR; tests
// either hand it to the binary or read it and write changed copies to a temporary folder.
const std::string kExample =
    std::string(TURFOMEX_TEST_DIR) + "/../examples/catterick-flat-race.toml";

// The introduction with colour off, then a yes to the first question.
const std::string kToTheFirstRace = "N\n\nY\nY\n";

// Changes the first match only. A missing match fails the test but returns the text as it was,
// since ASSERT_NE cannot be used in a function that returns a value.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// True when text holds nothing that drives a terminal: no control character
// but the line end, no C1 control, no line or paragraph separator.
bool Harmless(const std::string& text) {
  // Messages may run over several lines, so in a copy each line end becomes a blank before the
  // one-line check.
  std::string lines = text;
  for (char& c : lines) {
    if (c == '\n') {
      c = ' ';
    }
  }
  return text::IsOneLineText(lines);
}

// Gives only lines closed by a line end: "a\nb\nc" yields a and b, and the unfinished c is
// dropped.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The step must move start past the line end before it searches again, or it would find the same
  // one for ever.
  for (std::size_t end = text.find('\n'); end != std::string::npos;
       start = end + 1, end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// Each control is tried in each place, through both analyse and --load, which must refuse with the
// same message.
TEST(RaceFileFaults, ControlCharactersInTextsAreRefusedAndNeverWritten) {
  const std::string example = ReadFile(kExample);
  struct Place {
    std::string from;
    std::string key;
  };
  // Each from must match the example's text exactly; key is the path by which the messages name
  // that value, with runners and form counted from 1.
  const Place places[] = {{"name = \"SEA BIRD\"", "runners[1].name"},
                          {"course = \"CATTERICK\"", "race.course"},
                          {"time = \"2.30\"", "race.time"},
                          {"course = \"REDCAR\"", "runners[1].form[1].course"}};
  TempDir temp;
  // The doubled backslashes put the escape itself into the file, so the control character only
  // comes to exist when the TOML is read.
  for (const std::string control :
       {"\\u001b[31m", "\\t", "\\r", "\\u0000", "\\u007f", "\\u009b", "\\u2028", "\\u2029"}) {
    for (const Place& place : places) {
      SCOPED_TRACE(place.key + " with " + control);
      const std::string key = place.from.substr(0, place.from.find(' '));
      const std::string value = place.from.substr(place.from.find('"') + 1, 3);
      const std::string file = temp.Path("hostile.toml");
      WriteFile(file, Replaced(example, place.from, key + " = \"" + value + control + "X\""));
      const auto analysed = RunBinary("", {}, {"analyse", file});
      EXPECT_EQ(analysed.status, 65);
      EXPECT_EQ(analysed.output, "");
      // The control shows as one question mark. What follows it, such as [31m, is kept, so the
      // start and the end of the value are looked for separately.
      EXPECT_NE(analysed.errors.find(place.key + ": \"" + value + "?"), std::string::npos)
          << analysed.errors;
      EXPECT_NE(analysed.errors.find("X\" holds a control character"), std::string::npos)
          << analysed.errors;
      EXPECT_TRUE(Harmless(analysed.errors)) << analysed.errors;
      // Answers are supplied although none should be read: the empty output shows that the refusal
      // comes before the dialogue.
      const auto loaded = RunBinary(kToTheFirstRace, {}, {"--load", file});
      EXPECT_EQ(loaded.status, 65);
      EXPECT_EQ(loaded.output, "");
      EXPECT_EQ(loaded.errors, analysed.errors);
    }
  }
}

TEST(RaceFileFaults, AHostileKeyIsShownWithQuestionMarks) {
  TempDir temp;
  const std::string file = temp.Path("k.toml");
  WriteFile(file, "turfomex = 1\n\"evil\\u001b]0;PWNED\\u0007\\u001b[2J\" = 1\n");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"analyse", file}, std::vector<std::string>{"--load", file}}) {
    const auto run = RunBinary(kToTheFirstRace, {}, arguments);
    EXPECT_EQ(run.status, 65);
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errors.find(file + ":2:1: evil?]0;PWNED??[2J: unknown key"), std::string::npos)
        << run.errors;
    EXPECT_TRUE(Harmless(run.errors)) << run.errors;
  }
}

TEST(RaceFileFaults, AnEndlessInputIsRefusedAtOneMebibyteAndTheNextFileIsAnalysed) {
  const auto alone = RunBinary("", {}, {"analyse", kExample});
  // /dev/zero has no end, so the run can finish only if reading stops at the limit.
  const auto run = RunBinary("", {}, {"analyse", "/dev/zero", kExample});
  EXPECT_EQ(run.status, 65);
  EXPECT_EQ(run.errors,
            "/dev/zero: larger than 1048576 bytes (1 MiB), the most a race file may be; not read "
            "further\n");
  EXPECT_EQ(run.output, alone.output);
  const auto loaded = RunBinary(kToTheFirstRace, {}, {"--load", "/dev/zero"});
  EXPECT_EQ(loaded.status, 65);
  EXPECT_EQ(loaded.output, "");
  EXPECT_EQ(loaded.errors, run.errors);
  // Standard input too.
  const auto piped = RunBinary(std::string((1 << 20) + 1, ' '), {}, {"analyse", "-"});
  // The input was (1 << 20) + 1 = 1048577 blanks, one byte too many.
  EXPECT_EQ(piped.status, 65);
  EXPECT_EQ(piped.errors,
            "-: larger than 1048576 bytes (1 MiB), the most a race file may be; not read "
            "further\n");
}

TEST(RaceFileFaults, AMillionFaultsGiveTheFirstHundredMessagesAndACount) {
  TempDir temp;
  std::string content = "turfomex = 1\nrunners = [{}";
  // With the first {} this makes 333334 empty runners in 1000027 bytes, still below the
  // 1048576-byte limit, so the faults are reached rather than the size refusal.
  for (int i = 1; i < 333334; ++i) {
    content += ",{}";
  }
  content += "]\n";
  const std::string file = temp.Path("many.toml");
  WriteFile(file, content);
  const auto run = RunBinary("", {}, {"analyse", file, kExample});
  EXPECT_EQ(run.status, 65);
  const std::vector<std::string> lines = LinesOf(run.errors);
  ASSERT_EQ(lines.size(), 101u);
  EXPECT_EQ(lines[0], file + ":1:1: race: missing; allowed: a [race] table");
  // 100 shown and 999904 counted make 1000004 faults: 3 x 333334 = 1000002, and two more. Changing
  // the number of runners changes this figure.
  EXPECT_EQ(lines[100], file + ": 999904 more faults after these 100");
  EXPECT_EQ(run.output, RunBinary("", {}, {"analyse", kExample}).output);
}

TEST(RaceFileFaults, AByteOrderMarkADateWithItsYearAndLettersOfEveryPlaneAreRead) {
  const std::string example = ReadFile(kExample);
  const auto plain = RunBinary("", {}, {"analyse", kExample});
  ASSERT_EQ(plain.status, 0);
  TempDir temp;
  const std::string bom = temp.Path("bom.toml");
  WriteFile(bom, "\xEF\xBB\xBF" + example);
  const std::string dated = temp.Path("dated.toml");
  // The date stands in for day and month here; in the next file it stands beside them and agrees.
  WriteFile(dated, Replaced(example, "day = 15\nmonth = 6\n", "date = 2026-06-15\n"));
  const std::string both = temp.Path("both.toml");
  WriteFile(both, Replaced(example, "day = 15\n", "date = 2026-06-15\nday = 15\n"));
  for (const std::string& file : {bom, dated, both}) {
    SCOPED_TRACE(file);
    const auto run = RunBinary("", {}, {"analyse", file});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, plain.output);
  }
  const std::string disagree = temp.Path("disagree.toml");
  WriteFile(disagree, Replaced(example, "day = 15\n", "date = 2026-06-16\nday = 15\n"));
  const auto refused = RunBinary("", {}, {"analyse", disagree});
  EXPECT_EQ(refused.status, 65);
  EXPECT_NE(refused.errors.find("race.day: 15 does not agree with date 2026-06-16"),
            std::string::npos)
      << refused.errors;

  // A character beyond the 16-bit range, one within it, and an e with a separate combining accent:
  // the output must hold the same bytes, so joining the accent to its letter would fail.
  const std::string name = "SEA \U000F0000\u99ac e\u0301";
  const std::string letters = temp.Path("letters.toml");
  WriteFile(letters, Replaced(example, "name = \"SEA BIRD\"", "name = \"" + name + "\""));
  const auto text = RunBinary("", {}, {"analyse", letters});
  EXPECT_EQ(text.status, 0) << text.errors;
  EXPECT_NE(text.output.find(name), std::string::npos) << text.output;
  const auto json = RunBinary("", {}, {"analyse", "--json", letters});
  EXPECT_NE(json.output.find("\"name\":\"" + name + "\""), std::string::npos) << json.output;

  const std::string flat = temp.Path("flat.toml");
  WriteFile(flat, Replaced(example, "type = \"flat\"", "type = \"flat\u00e9\""));
  const auto type = RunBinary("", {}, {"analyse", flat});
  EXPECT_EQ(type.status, 65);
  // Column 8 is the opening quote after the seven characters of "type = ". The accented letter is
  // no control character, so it is shown unchanged.
  EXPECT_EQ(type.errors,
            flat +
                ":7:8: race.type: \"flat\u00e9\" is not a race type; allowed: \"flat\", "
                "\"hurdle\" or \"chase\"\n");
}

}  // namespace

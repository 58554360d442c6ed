// The analyse command and the race-file options, through the real binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "racefile/race_file_writer.h"
#include "support/files.h"
#include "support/run_binary.h"
#include "support/sample_race.h"

namespace {

using testing_support::RunBinary;

// The path keeps its "/../" as written, and the JSON test expects the same spelling back in
// "file", so the program must echo the argument and not a resolved path.
const std::string kExample =
    std::string(TURFOMEX_TEST_DIR) + "/../examples/catterick-flat-race.toml";

// The README's sample race as analyse prints it: the printed copy, the
// prices after the table, and the empty line that ends each file.
const std::string kExampleText = std::string(testing_support::kSampleAnalysis) +
                                 "\n"
                                 "            SEA BIRD PRICE 9/2 VALUE\n"
                                 "         RIVER DANCE PRICE 1/1\n"
                                 "             NO FORM PRICE 10/1\n"
                                 "\n\n\n"
                                 "\n";

// A file of the given content in the folder; its path.
std::string FileIn(const testing_support::TempDir& folder, const std::string& name,
                   const std::string& content) {
  const std::string file = folder.Path(name);
  testing_support::WriteFile(file, content);
  return file;
}

// The only fault the tests expect here is the day. "day = 32" is the fifth line and its value
// starts in the seventh column, which gives the ":5:7:" in the expected messages; a line added
// above it would move that position in two tests.
const std::string kRefused =
    "turfomex = 1\n[race]\ntype = \"flat\"\ncourse = \"YORK\"\nday = 32\nmonth = 6\n"
    "time = \"2.30\"\nfurlongs = 8\n";

TEST(Analyse, TheSampleRaceGivesTheReadmesPrintedAnalysisAndItsPrices) {
  const auto run = RunBinary("", {}, {"analyse", kExample});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, kExampleText);
  EXPECT_EQ(run.errors, "");
}

TEST(Analyse, StandardInputIsTheFileNamedWithADash) {
  // The sample goes in once through standard input and once by its path. Nothing may stand between
  // the two results, so the expected output is simply the same text twice.
  const auto run = RunBinary(testing_support::ReadFile(kExample), {}, {"analyse", "-", kExample});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, kExampleText + kExampleText);
}

TEST(Analyse, JsonGivesOneObjectALineWithTheRunnersInRankedOrder) {
  testing_support::TempDir temp;
  // The race is built as a struct and turned into text by WriteRaceFile, so this test also needs
  // the binary to accept what the writer produces. The runner is pushed before its form because
  // the form is added through runners[0].
  racecard::TypedRace hurdle{racecard::kHurdle, "FONTWELL PARK", 3, 12, "1.45", 20, {}};
  hurdle.runners.push_back({"LONE RUNNER", 6, 160, 0, std::nullopt, {}});
  hurdle.runners[0].form.push_back({1, 12, "PLUMPTON", 20, 4000, 4, 1, {6, 4}});
  const std::string second = FileIn(temp, "second.toml", racefile::WriteRaceFile(hurdle));
  const auto run = RunBinary("", {}, {"analyse", "--json", kExample, second});
  EXPECT_EQ(run.status, 0) << run.errors;

  std::istringstream lines(run.output);
  std::string line;
  std::vector<nlohmann::json> objects;
  // parse throws on a line that is not complete JSON, so an object spread over several lines fails
  // here.
  while (std::getline(lines, line)) {
    objects.push_back(nlohmann::json::parse(line));
  }
  ASSERT_EQ(objects.size(), 2u) << run.output;
  // Object equality ignores the order of keys but not of array elements: the ratings 34, 21, 0
  // must come in that order, and an extra key in a runner would fail the comparison. The path is
  // spliced in unescaped, so it must hold no quote or backslash.
  const nlohmann::json expected = nlohmann::json::parse(R"({
    "file": ")" + kExample + R"(", "course": "CATTERICK", "time": "2.30", "runners": [
      {"name": "SEA BIRD", "rating": 34, "record": true, "forecast": "1/2", "going": "Good",
       "price": "9/2", "value": true},
      {"name": "RIVER DANCE", "rating": 21, "record": true, "forecast": "6/4", "going": "Soft",
       "price": "1/1", "value": false},
      {"name": "NO FORM", "rating": 0, "record": false, "forecast": null, "going": null,
       "price": "10/1", "value": false}]})");
  EXPECT_EQ(objects[0], expected);
  // No price: neither price nor value.
  const nlohmann::json& lone = objects[1]["runners"][0];
  EXPECT_EQ(objects[1]["file"], second);
  EXPECT_EQ(lone["name"], "LONE RUNNER");
  EXPECT_EQ(lone["forecast"], "1/3");
  EXPECT_EQ(lone["going"], "Good to Soft");
  // A missing price leaves the key out, unlike a missing forecast, which is null. contains is
  // needed to tell the two apart, because operator[] on a const object must not be given an absent
  // key.
  EXPECT_FALSE(lone.contains("price"));
  EXPECT_FALSE(lone.contains("value"));
}

TEST(Analyse, ARefusedFileGivesItsFaultsAndTheOthersAreStillAnalysed) {
  testing_support::TempDir temp;
  const std::string refused = FileIn(temp, "refused.toml", kRefused);
  const std::string missing = temp.Path("missing.toml");
  struct Case {
    std::vector<std::string> files;
    int status;
    int analysed;
  };
  // Each row gives the files, the exit status and how many analyses must still be printed. A
  // refused file gives 65 and an unreadable one 66; with one of both the status is 66. Good files
  // after a bad one are still analysed, as in the second row: 65, yet two analyses.
  const Case cases[] = {
      {{kExample, kExample}, 0, 2}, {{kExample, refused, kExample}, 65, 2},
      {{refused}, 65, 0},           {{kExample, missing, kExample}, 66, 2},
      {{refused, missing}, 66, 0},  {{temp.path()}, 66, 0},  // a folder cannot be read as a file
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"analyse"};
    arguments.insert(arguments.end(), c.files.begin(), c.files.end());
    const auto run = RunBinary("", {}, arguments);
    EXPECT_EQ(run.status, c.status) << run.errors;
    std::string expected;
    // A row with no good file leaves this empty, so the output must then be empty too and the
    // faults appear only on the error stream.
    for (int i = 0; i < c.analysed; ++i) {
      expected += kExampleText;
    }
    EXPECT_EQ(run.output, expected);
    for (const std::string& file : c.files) {
      // What is neither the refused file nor the sample counts as unreadable, which covers both
      // the missing path and the folder.
      if (file == refused) {
        EXPECT_NE(run.errors.find(refused + ":5:7: race.day: 32 is out of range"),
                  std::string::npos)
            << run.errors;
      } else if (file != kExample) {
        EXPECT_NE(run.errors.find(file + ": cannot be read: "), std::string::npos) << run.errors;
      }
    }
  }
}

TEST(LoadOption, ARefusedOrUnreadableFileEndsTheRunBeforeTheScreenShowsAnything) {
  testing_support::TempDir temp;
  const std::string refused = FileIn(temp, "refused.toml", kRefused);
  // An answer to the first prompt is waiting on the input, so the empty output shows that the run
  // ended before asking, not for want of input.
  const auto run = RunBinary("Y\n", {}, {"--load", refused});
  EXPECT_EQ(run.status, 65);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, refused +
                            ":5:7: race.day: 32 is out of range; allowed: a whole number from 1 "
                            "to 31\n");
  const auto unreadable = RunBinary("Y\n", {}, {"--load", temp.Path("none.toml")});
  EXPECT_EQ(unreadable.status, 66);
  EXPECT_EQ(unreadable.output, "");
  EXPECT_NE(unreadable.errors.find("none.toml: cannot be read: No such file or directory"),
            std::string::npos);
}

TEST(CommandLine, HelpListsEveryOptionAndMistakesAreUsageErrors) {
  const auto help = RunBinary("", {}, {"--help"});
  EXPECT_EQ(help.status, 0);
  // The placeholders are part of the searched text, so renaming DIR or FILE in the help fails here
  // as well.
  for (const char* option : {"--help", "--version", "--save DIR", "--load FILE", "--explain",
                             "--book FILE", "analyse", "TURFOMEX_PRINTER"}) {
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  }
  const auto analyseHelp = RunBinary("", {}, {"analyse", "--help"});
  EXPECT_EQ(analyseHelp.status, 0);
  EXPECT_NE(analyseHelp.output.find("--json"), std::string::npos);
  EXPECT_EQ(RunBinary("", {}, {"--version"}).output, "turfomex 1.0.0\n");

  // In turn: an unknown option, two options without their value, analyse without a file, an
  // unknown option of analyse, and a stray word. All must give 2, apart from the 65 and 66 that
  // bad files give. No list may be empty, since front() names the case.
  const std::vector<std::vector<std::string>> mistakes = {
      {"--bogus"}, {"--save"}, {"--load"}, {"analyse"}, {"analyse", "--csv", "x"}, {"extra"}};
  for (const auto& arguments : mistakes) {
    const auto run = RunBinary("", {}, arguments);
    EXPECT_EQ(run.status, 2) << arguments.front();
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errors.find("usage: turfomex"), std::string::npos) << run.errors;
  }
}

}  // namespace

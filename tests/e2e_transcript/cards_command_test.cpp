// turfomex cards through the real binary: each race of a day's racecards
// written as a race file named as --save names a race, which analyse rates
// exactly as it rates the card; a second run never replaces a file; a file
// that is no racecards file, or a command without its folder, is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run_binary.h"

namespace {

using nlohmann::json;
using testing_support::RunBinary;
using testing_support::TempDir;

// Runs the built binary by its command line and checks exit status, printed lines, error text and
// the files left in the output folder. Each test has its own TempDir, so no book or race file
// passes from one test to another. The longest test chains import, cards and analyse: the paths
// expected from cards become the arguments of analyse, and the two analyses are compared line by
// line once the fields that must differ are erased.
const std::string kExamples = std::string(TURFOMEX_TEST_DIR) + "/../examples";
const std::string kCards =
    std::string(TURFOMEX_TEST_DIR) + "/../examples/racecards-2026-06-20.json";

// Only text ended by a newline counts as a line: "a\nb" gives just "a", and empty text gives an
// empty list.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos;
       start = end + 1, end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// A directory is iterated in no specified order, so the names are sorted before they are compared
// with a list.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// An analysis without what only the card or the file knows.
json Rated(const std::string& line) {
  json race = json::parse(line);
  // Erasing a key that is absent does nothing, so the same steps serve the analysis of a race file
  // and that of a card.
  race.erase("file");
  race.erase("race_id");
  for (json& runner : race["runners"]) {
    runner.erase("number");
  }
  return race;
}

TEST(CardsCommand, EachRaceIsARaceFileThatRatesAsTheCardDoes) {
  TempDir dir;
  const std::string book = dir.Path("york.book");
  ASSERT_EQ(RunBinary("", {}, {"import", "--book", book, kExamples + "/results-sample.csv"}).status,
            0);
  const std::string out = dir.Path("today");
  const auto written = RunBinary("", {}, {"cards", kCards, "--out", out});
  ASSERT_EQ(written.status, 0) << written.errors;
  // In sorted order, as FilesIn returns them; with one-digit hours that is also the order of the
  // off times.
  const std::vector<std::string> names = {"YORK-20-06-2026-1.50.toml", "YORK-20-06-2026-2.25.toml",
                                          "YORK-20-06-2026-3.00.toml", "YORK-20-06-2026-3.35.toml",
                                          "YORK-20-06-2026-4.10.toml", "YORK-20-06-2026-4.45.toml"};
  EXPECT_EQ(FilesIn(out), names);
  std::vector<std::string> paths;
  for (const std::string& name : names) {
    paths.push_back(out + "/" + name);
  }
  EXPECT_EQ(LinesOf(written.output), paths);
  EXPECT_EQ(written.errors,
            kCards + ": 6 race files written; left out 1 race abroad, 1 bumper, 1 non-runner\n");

  std::vector<std::string> arguments = {"analyse", "--json", "--book", book};
  // The files go in by off time, so that line i of this analysis is the same race as line i of the
  // cards' analysis.
  arguments.insert(arguments.end(), paths.begin(), paths.end());
  const auto fromFiles = RunBinary("", {}, arguments);
  ASSERT_EQ(fromFiles.status, 0) << fromFiles.errors;
  const auto fromCards = RunBinary("", {}, {"analyse", "--json", "--book", book, kCards});
  const std::vector<std::string> files = LinesOf(fromFiles.output);
  const std::vector<std::string> cards = LinesOf(fromCards.output);
  // Stops the test on unequal counts, since the loop below indexes both lists by the size of the
  // first.
  ASSERT_EQ(files.size(), cards.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(Rated(files[i]), Rated(cards[i])) << i;
  }

  // Written again, beside the first: never over them.
  const auto again = RunBinary("", {}, {"cards", "--out", out, kCards});
  ASSERT_EQ(again.status, 0) << again.errors;
  // Six files from the first run and six from the second.
  EXPECT_EQ(FilesIn(out).size(), 12u);
  EXPECT_EQ(LinesOf(again.output).front(), out + "/YORK-20-06-2026-1.50-2.toml");
}

TEST(CardsCommand, AbroadWritesTheRaceInIrelandToo) {
  TempDir dir;
  const auto written = RunBinary("", {}, {"cards", "--abroad", "--out", dir.path(), kCards});
  ASSERT_EQ(written.status, 0) << written.errors;
  EXPECT_EQ(FilesIn(dir.path()).size(), 7u);
  EXPECT_NE(written.output.find("LEOPARDSTOWN-20-06-2026-2.05.toml"), std::string::npos)
      << written.output;
}

TEST(CardsCommand, WhatIsNoRacecardsFileIsRefusedAndTheFolderIsRequired) {
  TempDir dir;
  const std::string race = kExamples + "/catterick-flat-race.toml";
  // The refused file comes first, so the races written from the second show that the run goes on
  // after a refusal.
  const auto refused = RunBinary("", {}, {"cards", "--out", dir.path(), race, kCards});
  EXPECT_EQ(refused.status, 65);
  EXPECT_EQ(LinesOf(refused.errors).front(),
            race +
                ": not a racecards file (the racecards JSON, an object by region, course and "
                "off time or a list of races)");
  EXPECT_EQ(FilesIn(dir.path()).size(), 6u);  // the cards' races are written all the same

  // A path where no file was made has a status of its own, 66, apart from the 65 for a file of the
  // wrong kind.
  const auto missing = RunBinary("", {}, {"cards", "--out", dir.path(), dir.Path("none.json")});
  EXPECT_EQ(missing.status, 66);

  const auto noFolder = RunBinary("", {}, {"cards", kCards});
  EXPECT_EQ(noFolder.status, 2);
  EXPECT_EQ(LinesOf(noFolder.errors).front(), "turfomex: cards: --out DIR is required");
}

}  // namespace

// A day's declarations (a results layout without its result columns, one
// row a declared runner) through the real binary, in both layouts: the
// README meeting's declarations rate exactly as its race files do with the
// book's form, and exactly as the day's racecards JSON does, card numbers
// and race ids included; what they leave out is counted as the cards count
// it; `cards` writes the race files the JSON cards give; a results file is
// refused as one; faults name the file and line as import does.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run_binary.h"

namespace {

using nlohmann::json;
using testing_support::ReadFile;
using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

const std::string kExamples = std::string(TURFOMEX_TEST_DIR) + "/../examples";
const std::string kCards = kExamples + "/racecards-2026-06-20.json";
// Rows out of card order, names in two cases, a non-runner marked NR (or
// NonRunner), the bumper typed as a hurdle but named as what it is, the
// race at Leopardstown.
const std::string kScraper = kExamples + "/declarations-2026-06-20.csv";
const std::string kDataSet =
    std::string(TURFOMEX_TEST_DIR) + "/data/declarations/york-2026-06-20-dataset.csv";

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos;
       start = end + 1, end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

std::vector<json> JsonLines(const std::string& output, bool withFile = true) {
  std::vector<json> lines;
  for (const std::string& line : LinesOf(output)) {
    lines.push_back(json::parse(line));
    if (!withFile) {
      lines.back().erase("file");
    }
  }
  return lines;
}

std::vector<std::string> MeetingFiles() {
  std::vector<std::string> files;
  for (const char* race : {"150", "225", "300", "335", "410"}) {
    files.push_back(kExamples + "/meeting/york-" + race + ".toml");
  }
  return files;
}

// What the rating says of a runner, without today's price (declarations
// have none) and without the card's number.
json Rated(json runner) {
  for (const char* key : {"price", "value", "number"}) {
    runner.erase(key);
  }
  return runner;
}

void WriteGzip(const std::string& path, const std::string& content) {
  gzFile gz = gzopen(path.c_str(), "wb");
  ASSERT_NE(gz, nullptr);
  ASSERT_EQ(gzwrite(gz, content.data(), static_cast<unsigned>(content.size())),
            static_cast<int>(content.size()));
  ASSERT_EQ(gzclose(gz), Z_OK);
}

struct Declarations : ::testing::TestWithParam<std::string> {
  TempDir dir;
  std::string book = dir.Path("york.book");
  void SetUp() override {
    const auto imported =
        RunBinary("", {}, {"import", "--book", book, kExamples + "/results-sample.csv"});
    ASSERT_EQ(imported.status, 0) << imported.errors;
  }
  testing_support::BinaryRun Run(std::vector<std::string> arguments,
                                 const std::vector<std::string>& files) {
    arguments.insert(arguments.end(), files.begin(), files.end());
    return RunBinary("", {}, arguments);
  }
};

TEST_P(Declarations, RateAsTheMeetingsRaceFilesAndAsTheDaysCards) {
  const std::string file = GetParam();
  const auto declared = Run({"analyse", "--json", "--book", book}, {file});
  ASSERT_EQ(declared.status, 0) << declared.errors;
  EXPECT_EQ(declared.errors, file + ": 6 races; left out 1 race abroad, 1 bumper, 1 non-runner\n");

  const std::vector<json> fromDeclared = JsonLines(declared.output);
  const std::vector<json> fromFiles =
      JsonLines(Run({"analyse", "--json", "--book", book}, MeetingFiles()).output);
  ASSERT_EQ(fromDeclared.size(), fromFiles.size() + 1);  // and the 4.45, which has no race file
  for (std::size_t r = 0; r < fromFiles.size(); ++r) {
    SCOPED_TRACE(fromFiles[r]["time"].get<std::string>());
    EXPECT_EQ(fromDeclared[r]["file"], file);
    EXPECT_EQ(fromDeclared[r]["race_id"], std::to_string(880101 + r));
    EXPECT_EQ(fromDeclared[r]["time"], fromFiles[r]["time"]);
    ASSERT_EQ(fromDeclared[r]["runners"].size(), fromFiles[r]["runners"].size());
    std::vector<int> numbers;
    for (std::size_t p = 0; p < fromFiles[r]["runners"].size(); ++p) {
      EXPECT_EQ(Rated(fromDeclared[r]["runners"][p]), Rated(fromFiles[r]["runners"][p])) << p;
      numbers.push_back(fromDeclared[r]["runners"][p]["number"].get<int>());
    }
    // The card's numbers, whatever the file's order: the 3.00's number 3 is
    // the non-runner.
    std::sort(numbers.begin(), numbers.end());
    const std::vector<int> card =
        r == 2 ? std::vector<int>{1, 2, 4, 5, 6, 7} : std::vector<int>{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(numbers, card);
  }

  // The cards of the same day, every value and every number.
  const auto cards = Run({"analyse", "--json", "--book", book}, {kCards});
  EXPECT_EQ(JsonLines(declared.output, false), JsonLines(cards.output, false));
  const auto summary = Run({"analyse", "--summary", "--book", book}, {file});
  EXPECT_EQ(summary.output, Run({"analyse", "--summary", "--book", book}, {kCards}).output);
  EXPECT_EQ(summary.status, 0);

  // Gzip is known by its first bytes, whatever the name.
  const std::string gzip = dir.Path("declared.csv");
  WriteGzip(gzip, ReadFile(file));
  const auto inflated = Run({"analyse", "--json", "--book", book}, {gzip});
  ASSERT_EQ(inflated.status, 0) << inflated.errors;
  EXPECT_EQ(JsonLines(inflated.output, false), JsonLines(declared.output, false));
}

TEST_P(Declarations, AbroadTakesTheRaceInIreland) {
  const auto declared = Run({"analyse", "--json", "--abroad", "--book", book}, {GetParam()});
  ASSERT_EQ(declared.status, 0) << declared.errors;
  EXPECT_EQ(declared.errors, GetParam() + ": 7 races; left out 1 bumper, 1 non-runner\n");
  const std::vector<json> races = JsonLines(declared.output);
  ASSERT_EQ(races.size(), 7u);
  EXPECT_EQ(races[6]["course"], "LEOPARDSTOWN");
}

TEST_P(Declarations, CardsWritesTheRaceFilesOfTheDaysCards) {
  const std::string fromDeclared = dir.Path("declared");
  const std::string fromCards = dir.Path("cards");
  const auto written = Run({"cards", "--out", fromDeclared}, {GetParam()});
  ASSERT_EQ(written.status, 0) << written.errors;
  EXPECT_EQ(
      written.errors,
      GetParam() + ": 6 race files written; left out 1 race abroad, 1 bumper, 1 non-runner\n");
  ASSERT_EQ(Run({"cards", "--out", fromCards}, {kCards}).status, 0);
  const std::vector<std::string> paths = LinesOf(written.output);
  ASSERT_EQ(paths.size(), 6u);
  for (const std::string& path : paths) {
    const std::string name = std::filesystem::path(path).filename().string();
    EXPECT_EQ(ReadFile(path), ReadFile(fromCards + "/" + name)) << name;
  }
  EXPECT_EQ(std::filesystem::path(paths.front()).filename(), "YORK-20-06-2026-1.50.toml");
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, Declarations, ::testing::Values(kScraper, kDataSet));

TEST(DeclarationsFaults, AResultsFileIsRefusedAsOneAndTheOtherFilesRead) {
  TempDir dir;
  const std::string results = kExamples + "/results-sample.csv";
  const std::string refusal =
      results +
      ": a results file, with its result columns, not a declarations file: import it into the "
      "book with turfomex import";
  const auto analysed = RunBinary("", {}, {"analyse", results, kScraper});
  EXPECT_EQ(analysed.status, 65);
  EXPECT_EQ(LinesOf(analysed.errors).front(), refusal);
  EXPECT_EQ(LinesOf(analysed.output).size(),
            LinesOf(RunBinary("", {}, {"analyse", kScraper}).output).size());
  const auto written = RunBinary("", {}, {"cards", "--out", dir.path(), results});
  EXPECT_EQ(written.status, 65);
  EXPECT_EQ(written.errors, refusal + "\n");
}

// A row import would refuse refuses its race with the file's line; a race
// missing a value a card needs is refused at its runner's line; a row
// with a result is no declaration. The other races are analysed.
TEST(DeclarationsFaults, FaultsNameTheFileAndLine) {
  TempDir dir;
  const std::string file = dir.Path("declared.csv");
  WriteFile(file,
            "date,course,off,type,dist_f,going,num,horse,age,lbs,wgt,pos\n"
            "2026-06-20,York,1:50,Flat,6f,Good,2,Sea Bird,6,,9-9,\n"
            "2026-06-20,York,1:50,Flat,6f,Muddy,1,Never Dark,5,135,,\n"
            "2026-06-20,York,2:25,Flat,8f,Good,1,Tiger Moth,,134,,\n"
            "2026-06-20,York,2:25,Flat,8f,Good,2,Red Kite,5,118,,\n"
            "2026-06-20,York,3:00,Flat,10f,Good,1,Lucky Penny,6,130,,1\n"
            "2026-06-20,York,3:35,Flat,12f,Good,1,Misty Moor,3,122,,\n");
  const auto analysed = RunBinary("", {}, {"analyse", "--json", file});
  EXPECT_EQ(analysed.status, 65);
  EXPECT_EQ(analysed.errors,
            file + ":3: unknown going \"Muddy\"\n" + file +
                ":4: YORK 2:25 on 2026-06-20: runner 1 (Tiger Moth): missing field \"age\"\n" +
                file + ":6: a declared runner with a result: pos \"1\"\n" + file + ": 1 race\n");
  const std::vector<json> races = JsonLines(analysed.output);
  ASSERT_EQ(races.size(), 1u);
  EXPECT_EQ(races[0]["time"], "3.35");  // a race of one declared runner is no walkover
}

// The racecards JSON's bumper typed as a hurdle is left out as a bumper, as
// import takes it.
TEST(DeclarationsFaults, AHurdleNamedAsABumperIsOneOnTheCards) {
  TempDir dir;
  nlohmann::ordered_json day = nlohmann::ordered_json::parse(ReadFile(kCards));
  day["gb"]["Market Rasen"]["5:20"]["type"] = "Hurdle";
  const std::string file = dir.Path("cards.json");
  WriteFile(file, day.dump(1));
  const auto analysed = RunBinary("", {}, {"analyse", file});
  EXPECT_EQ(analysed.status, 0) << analysed.errors;
  EXPECT_EQ(analysed.errors, file + ": 6 races; left out 1 race abroad, 1 bumper, 1 non-runner\n");
  day["gb"]["Market Rasen"]["5:20"]["race_name"] = "Market Rasen Novices' Hurdle";
  WriteFile(file, day.dump(1));
  EXPECT_EQ(RunBinary("", {}, {"analyse", file}).errors,
            file + ": 7 races; left out 1 race abroad, 1 non-runner\n");
}

}  // namespace

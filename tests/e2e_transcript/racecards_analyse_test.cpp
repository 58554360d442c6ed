// A day's racecards analysed through the real binary: the scraper's
// racecards JSON of the README's meeting at YORK rates exactly as the
// meeting's race files do with the book's form, runner for runner and in
// the summary; the JSON carries the card's race id and each runner's
// number; what the card leaves out is counted; TURFOMEX_BOOK serves the
// cards and never a race file; a race the file cannot give is refused by
// name and the others are analysed.
#include <gtest/gtest.h>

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
const std::string kCards =
    std::string(TURFOMEX_TEST_DIR) + "/../examples/racecards-2026-06-20.json";

std::vector<std::string> MeetingFiles() {
  std::vector<std::string> files;
  for (const char* race : {"150", "225", "300", "335", "410"}) {
    files.push_back(kExamples + "/meeting/york-" + race + ".toml");
  }
  return files;
}

std::vector<json> JsonLines(const std::string& output) {
  std::vector<json> lines;
  std::size_t start = 0;
  for (std::size_t end = output.find('\n'); end != std::string::npos;
       start = end + 1, end = output.find('\n', start)) {
    lines.push_back(json::parse(output.substr(start, end - start)));
  }
  return lines;
}

// What the rating says of a runner, without today's price (a card has none)
// and without what only a card or a file knows.
json Rated(json runner) {
  for (const char* key : {"price", "value", "number"}) {
    runner.erase(key);
  }
  return runner;
}

struct RacecardsAnalyse : ::testing::Test {
  TempDir dir;
  std::string book = dir.Path("york.book");
  void SetUp() override {
    const auto imported =
        RunBinary("", {}, {"import", "--book", book, kExamples + "/results-sample.csv"});
    ASSERT_EQ(imported.status, 0) << imported.errors;
  }
  testing_support::BinaryRun Analyse(
      std::vector<std::string> arguments, const std::vector<std::string>& files,
      const std::vector<std::pair<std::string, std::string>>& env = {}) {
    arguments.insert(arguments.begin(), "analyse");
    arguments.insert(arguments.end(), files.begin(), files.end());
    return RunBinary("", env, arguments);
  }
};

TEST_F(RacecardsAnalyse, TheCardsRateAsTheMeetingsRaceFilesWithTheBooksForm) {
  const auto files = Analyse({"--json", "--book", book}, MeetingFiles());
  ASSERT_EQ(files.status, 0) << files.errors;
  const auto cards = Analyse({"--json", "--book", book}, {kCards});
  ASSERT_EQ(cards.status, 0) << cards.errors;
  EXPECT_EQ(cards.errors, kCards + ": 6 races; left out 1 race abroad, 1 bumper, 1 non-runner\n");
  const std::vector<json> fromFiles = JsonLines(files.output);
  const std::vector<json> fromCards = JsonLines(cards.output);
  // The meeting's five races, then the cards' 4.45, which has no race file.
  ASSERT_EQ(fromCards.size(), fromFiles.size() + 1);
  EXPECT_EQ(fromCards.back()["time"], "4.45");
  int runners = 0;
  for (std::size_t r = 0; r < fromFiles.size(); ++r) {
    SCOPED_TRACE(fromFiles[r]["time"].get<std::string>());
    EXPECT_EQ(fromCards[r]["file"], kCards);
    EXPECT_EQ(fromCards[r]["race_id"], std::to_string(880101 + r));
    EXPECT_EQ(fromCards[r]["course"], fromFiles[r]["course"]);
    EXPECT_EQ(fromCards[r]["time"], fromFiles[r]["time"]);
    ASSERT_EQ(fromCards[r]["runners"].size(), fromFiles[r]["runners"].size());
    for (std::size_t p = 0; p < fromCards[r]["runners"].size(); ++p) {
      EXPECT_EQ(Rated(fromCards[r]["runners"][p]), Rated(fromFiles[r]["runners"][p])) << p;
      EXPECT_TRUE(fromCards[r]["runners"][p]["number"].is_number_integer());
      ++runners;
    }
  }
  EXPECT_EQ(runners, 30);
  // In the 3.00 the non-runner is number 3 on the card: the runners after it
  // keep their own numbers.
  std::vector<int> numbers;
  for (const json& runner : fromCards[2]["runners"]) {
    numbers.push_back(runner["number"].get<int>());
  }
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 4, 5, 6, 7}));
}

TEST_F(RacecardsAnalyse, TheSummaryOfTheCardsIsTheMeetingsWithoutItsPrices) {
  const auto files = Analyse({"--json", "--summary", "--book", book}, MeetingFiles());
  const auto cards = Analyse({"--json", "--summary", "--book", book}, {kCards});
  ASSERT_EQ(cards.status, 0) << cards.errors;
  std::vector<json> fromFiles = JsonLines(files.output);
  std::vector<json> fromCards = JsonLines(cards.output);
  // The 4.45, two of its seven runners with form, is left out of the
  // selections and said to be.
  ASSERT_EQ(fromCards.size(), fromFiles.size() + 2);
  EXPECT_EQ(fromCards[5]["time"], "4.45");
  EXPECT_EQ(fromCards[5]["withForm"], 2);
  EXPECT_EQ(fromCards[5]["runners"], 7);
  EXPECT_EQ(
      fromCards.back(),
      json::parse(R"({"kind":"leftOut","races":1,"why":"fewer than half the runners had form"})"));
  fromCards.erase(fromCards.begin() + 5);
  fromCards.pop_back();
  for (std::size_t i = 0; i < fromCards.size(); ++i) {
    for (json* line : {&fromFiles[i], &fromCards[i]}) {
      for (const char* key : {"file", "price", "value"}) {
        line->erase(key);
      }
    }
    EXPECT_EQ(fromCards[i], fromFiles[i]) << i;
  }
}

TEST_F(RacecardsAnalyse, TurfomexBookServesTheCardsAndNeverARaceFile) {
  const auto withOption = Analyse({"--json", "--book", book}, {kCards});
  const auto fromSetting = Analyse({"--json"}, {kCards}, {{"TURFOMEX_BOOK", book}});
  ASSERT_EQ(fromSetting.status, 0) << fromSetting.errors;
  EXPECT_EQ(fromSetting.output, withOption.output);

  const std::vector<std::string> race = {kExamples + "/meeting/york-150.toml"};
  const auto plain = Analyse({"--json"}, race);
  const auto withSetting = Analyse({"--json"}, race, {{"TURFOMEX_BOOK", book}});
  EXPECT_EQ(withSetting.output, plain.output);
  EXPECT_EQ(withSetting.status, 0);

  // A race file beside the cards stays without the book's form.
  const auto both = Analyse({"--json"}, {race[0], kCards}, {{"TURFOMEX_BOOK", book}});
  ASSERT_EQ(both.status, 0) << both.errors;
  EXPECT_EQ(both.output.substr(0, plain.output.size()), plain.output);
  EXPECT_EQ(both.output.substr(plain.output.size()), fromSetting.output);
}

TEST_F(RacecardsAnalyse, ACardsFileLargerThanARaceFileIsReadWhole) {
  // The scraper writes a good deal the program does not read: 2 MiB of it.
  nlohmann::ordered_json day = nlohmann::ordered_json::parse(ReadFile(kCards));
  day["gb"]["York"]["4:45"]["spotlight"] = std::string(std::size_t{2} << 20, 'x');
  const std::string file = dir.Path("large.json");
  WriteFile(file, day.dump(1));
  const auto large = Analyse({"--json", "--book", book}, {file});
  ASSERT_EQ(large.status, 0) << large.errors;
  const auto cards = Analyse({"--json", "--book", book}, {kCards});
  std::vector<json> fromLarge = JsonLines(large.output);
  std::vector<json> fromCards = JsonLines(cards.output);
  ASSERT_EQ(fromLarge.size(), fromCards.size());
  for (std::size_t i = 0; i < fromLarge.size(); ++i) {
    fromLarge[i].erase("file");
    fromCards[i].erase("file");
    EXPECT_EQ(fromLarge[i], fromCards[i]) << i;
  }
}

TEST_F(RacecardsAnalyse, ABookSettingThatCannotBeOpenedTroublesOnlyTheCards) {
  const std::vector<std::pair<std::string, std::string>> broken = {
      {"TURFOMEX_BOOK", dir.Path("missing/none.book")}};
  const std::string race = kExamples + "/meeting/york-150.toml";
  const auto raceFile = Analyse({}, {race}, broken);
  EXPECT_EQ(raceFile.status, 0) << raceFile.errors;
  EXPECT_EQ(raceFile.errors, "");
  const auto cards = Analyse({}, {race, kCards}, broken);
  EXPECT_EQ(cards.status, 66) << cards.errors;
  EXPECT_EQ(cards.output, raceFile.output);
  EXPECT_NE(cards.errors.find("turfomex: "), std::string::npos);
}

TEST_F(RacecardsAnalyse, AbroadTakesTheRaceInIreland) {
  const auto cards = Analyse({"--json", "--book", book, "--abroad"}, {kCards});
  ASSERT_EQ(cards.status, 0) << cards.errors;
  EXPECT_EQ(cards.errors, kCards + ": 7 races; left out 1 bumper, 1 non-runner\n");
  const std::vector<json> races = JsonLines(cards.output);
  ASSERT_EQ(races.size(), 7u);
  EXPECT_EQ(races[6]["course"], "LEOPARDSTOWN");
  EXPECT_EQ(races[6]["runners"][0]["name"], "GOLDEN HOUR");
}

TEST_F(RacecardsAnalyse, ARaceTheFileCannotGiveIsRefusedByNameAndTheOthersAnalysed) {
  nlohmann::ordered_json day = nlohmann::ordered_json::parse(ReadFile(kCards));
  day["gb"]["York"]["2:25"].erase("distance_f");
  day["gb"]["York"]["2:25"].erase("distance");
  day["gb"]["York"]["3:35"]["runners"][1]["lbs"] = nullptr;
  const std::string file = dir.Path("broken.json");
  WriteFile(file, day.dump(1));
  const auto cards = Analyse({"--json", "--book", book}, {file});
  EXPECT_EQ(cards.status, 65);
  EXPECT_EQ(cards.errors,
            file +
                ": race 2 (York 2:25 on 2026-06-20 (race_id 880102)): missing field "
                "\"distance_f\"\n" +
                file +
                ": race 4 (York 3:35 on 2026-06-20 (race_id 880104)): runner 2 (Misty Moor): "
                "missing field \"lbs\"\n" +
                file + ": 4 races; left out 1 race abroad, 1 bumper, 1 non-runner\n");
  EXPECT_EQ(JsonLines(cards.output).size(), 4u);

  WriteFile(file, "{\"gb\": {\"York\": ");
  const auto notJson = Analyse({}, {file});
  EXPECT_EQ(notJson.status, 65);
  EXPECT_EQ(notJson.output, "");
  EXPECT_EQ(notJson.errors.rfind(file + ": not valid JSON: ", 0), 0u) << notJson.errors;
}

}  // namespace

// `turfomex record` through the real binary on books imported from results
// files: a large book with standard error a pipe rates without a progress
// line; --fit with a choice of races (--from, --to, --type) fits the model
// on every race of the book, as --fit alone does; and races of two runners
// have the top-rated's margin over the other, so that the top-rated 10
// clear backs some of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "resultsfile/results_generator.h"
#include "support/files.h"
#include "support/lines.h"
#include "support/run_binary.h"

namespace {

using testing_support::BinaryRun;
using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

struct RecordOfImportedBook : ::testing::Test {
  TempDir dir;
  std::string book = dir.Path("form.book");

  // Imports the season's races into the book.
  void Import(const testing_support::GeneratedSeason& season) {
    std::ostringstream file;
    testing_support::WriteRaces(file, resultsfile::Layout::kScraper, season);
    WriteFile(dir.Path("season.csv"), file.str());
    const BinaryRun run = RunBinary("", {}, {"import", "--book", book, dir.Path("season.csv")});
    ASSERT_EQ(run.status, 0) << run.errors;
  }
  BinaryRun Record(std::vector<std::string> options) {
    options.insert(options.begin(), {"record", "--book", book});
    return RunBinary("", {}, options);
  }
  nlohmann::json RecordJson(const std::vector<std::string>& options) {
    std::vector<std::string> json = options;
    json.push_back("--json");
    const BinaryRun run = Record(json);
    EXPECT_EQ(run.status, 0) << run.errors;
    return run.status == 0 ? nlohmann::json::parse(run.output) : nlohmann::json();
  }
};

const nlohmann::json& Selection(const nlohmann::json& record, const std::string& name) {
  for (const nlohmann::json& selection : record["selections"]) {
    if (selection["name"] == name) {
      return selection;
    }
  }
  static const nlohmann::json none;
  ADD_FAILURE() << "no selection " << name;
  return none;
}

TEST_F(RecordOfImportedBook, ALargeBookThroughAPipeShowsNoProgress) {
  const testing_support::GeneratedSeason season = testing_support::MakeSeason(30000);
  ASSERT_GT(season.races.size(), 2500U);
  Import(season);
  const BinaryRun run = Record({});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.output.rfind("The method's record", 0), 0U) << run.output.substr(0, 200);
  const nlohmann::json json = RecordJson({});
  EXPECT_GT(json["races"].get<int>(), 2000) << json["races"];
}

TEST_F(RecordOfImportedBook, AFitWithAChoiceOfRacesFitsOnEveryRace) {
  Import(testing_support::MakeSeason(12000));
  const nlohmann::json every = RecordJson({"--fit"});
  ASSERT_EQ(every["model"]["fitted"], true) << every["model"].dump();
  const std::vector<std::vector<std::string>> choices = {
      {"--from", "2024-02-01"}, {"--to", "2024-01-20"}, {"--type", "flat"}};
  for (const std::vector<std::string>& choice : choices) {
    std::vector<std::string> options = choice;
    options.push_back("--fit");
    const nlohmann::json chosen = RecordJson(options);
    // The races scored are the chosen ones, the model the whole book's.
    EXPECT_LT(chosen["races"].get<int>(), every["races"].get<int>()) << choice[0];
    EXPECT_GT(chosen["races"].get<int>(), 0) << choice[0];
    EXPECT_EQ(chosen["model"], every["model"]) << choice[0];
  }
}

// Of each race, only its winner and second: two runners a race, races of
// one left out.
testing_support::GeneratedSeason TwoRunnerSeason() {
  testing_support::GeneratedSeason season = testing_support::MakeSeason(8000);
  std::vector<testing_support::GeneratedRace> races;
  for (testing_support::GeneratedRace& race : season.races) {
    std::vector<testing_support::GeneratedRunner> two;
    for (const int placing : {1, 2}) {
      for (const testing_support::GeneratedRunner& runner : race.runners) {
        if (!runner.nonRunner && runner.finished && runner.placing == placing) {
          two.push_back(runner);
        }
      }
    }
    if (two.size() == 2 && two[0].placing == 1 && two[1].placing == 2) {
      for (std::size_t i = 0; i < two.size(); ++i) {
        two[i].cardNumber = static_cast<int>(i + 1);
      }
      race.runners = two;
      races.push_back(std::move(race));
    }
  }
  season.rows = static_cast<int64_t>(races.size() * 2);
  season.races = std::move(races);
  return season;
}

TEST_F(RecordOfImportedBook, ATwoRunnerRaceHasItsMargin) {
  const testing_support::GeneratedSeason season = TwoRunnerSeason();
  ASSERT_GT(season.races.size(), 500U);
  Import(season);
  const nlohmann::json record = RecordJson({"--bets", dir.Path("bets.csv")});
  const int topRated = Selection(record, "top-rated")["bets"].get<int>();
  const int clear = Selection(record, "top-rated 10 clear")["bets"].get<int>();
  EXPECT_GT(clear, 0);
  EXPECT_LT(clear, topRated);
  // Each bet of the 10 clear is the top-rated's in its race: the rows of
  // the list of bets the same but for the selection's name.
  std::vector<std::string> top;
  std::vector<std::string> ten;
  const std::pair<std::string, std::vector<std::string>*> selections[] = {
      {"\"top-rated\",", &top}, {"\"top-rated 10 clear\",", &ten}};
  for (const std::string& line :
       testing_support::SplitLines(testing_support::ReadFile(dir.Path("bets.csv")))) {
    for (const auto& [name, bets] : selections) {
      if (const std::size_t at = line.find(name); at != std::string::npos) {
        bets->push_back(line.substr(0, at) + line.substr(at + name.size()));
      }
    }
  }
  EXPECT_EQ(ten.size(), static_cast<std::size_t>(clear));
  std::sort(top.begin(), top.end());
  for (const std::string& bet : ten) {
    EXPECT_TRUE(std::binary_search(top.begin(), top.end(), bet)) << bet;
  }
}

}  // namespace

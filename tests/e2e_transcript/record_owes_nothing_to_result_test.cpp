// What the program says of a race before the off owes nothing to how the
// race ended or to where its rows stand in a results file. Through the real
// binary, on a generated season written as real files come (rows of a race
// in finishing order):
//  - the same results with the rows of every race shuffled give
//    byte-identical `record`, `record --calibrated` and `analyse --book`;
//  - a book whose placings are shuffled among the runners of each race
//    gives a top-rated strike rate within three standard errors of the
//    random runner's: the method shows no edge where there is none. Its
//    prices and weights are made alike first, so that many races have a
//    tie at the top, and a tie settled by anything the result decides
//    shows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "resultsfile/results_generator.h"
#include "resultsfile/results_reader.h"
#include "support/files.h"
#include "support/lines.h"
#include "support/run_binary.h"

namespace {

using testing_support::BinaryRun;
using testing_support::ReadFile;
using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

constexpr int64_t kSeasonRows = 12000;

// The file with the rows of each race (the lines from its first row to its
// last, non-runners among them) in a seeded random order; the races stay
// where they are.
std::string WithRowsShuffled(const std::string& path, uint32_t seed) {
  std::vector<std::string> lines = testing_support::SplitLines(ReadFile(path));
  resultsfile::ResultsReader reader(path);
  EXPECT_TRUE(reader.Open()) << reader.FailureMessage();
  std::mt19937 random(seed);
  while (std::optional<resultsfile::ResultRace> race = reader.NextRace()) {
    int64_t first = INT64_MAX;
    int64_t last = 0;
    for (const resultsfile::ResultRun& run : race->runs) {
      first = std::min(first, run.line);
      last = std::max(last, run.line);
    }
    std::shuffle(lines.begin() + (first - 1), lines.begin() + last, random);
  }
  std::string text;
  for (const std::string& line : lines) {
    text += line + '\n';
  }
  return text;
}

// Every run of the book at path at 5/1 and 9-7.
void MakeRunsAlike(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "UPDATE imported_runs SET sp_numerator = 5, sp_denominator = 1,"
                         " weight = 133",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

// Shuffles, in the book at path, how each runner finished (placing,
// finished or not, dead heat) among the runners of its race.
void ShufflePlacings(const std::string& path, uint32_t seed) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  using RaceOf = std::tuple<int64_t, int64_t, int64_t, std::string, std::string>;
  struct Finish {
    int64_t id, placing, finished, deadHeat;
  };
  std::map<RaceOf, std::vector<Finish>> races;
  sqlite3_stmt* select = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "SELECT id, year, month, day, off_time, course, placing, finished,"
                               " dead_heat FROM imported_runs ORDER BY id",
                               -1, &select, nullptr),
            SQLITE_OK);
  while (sqlite3_step(select) == SQLITE_ROW) {
    const auto text = [&](int column) {
      return std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, column)));
    };
    races[{sqlite3_column_int64(select, 1), sqlite3_column_int64(select, 2),
           sqlite3_column_int64(select, 3), text(4), text(5)}]
        .push_back({sqlite3_column_int64(select, 0), sqlite3_column_int64(select, 6),
                    sqlite3_column_int64(select, 7), sqlite3_column_int64(select, 8)});
  }
  sqlite3_finalize(select);
  std::mt19937 random(seed);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* update = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "UPDATE imported_runs SET placing = ?2, finished = ?3,"
                               " dead_heat = ?4 WHERE id = ?1",
                               -1, &update, nullptr),
            SQLITE_OK);
  for (auto& [race, finishes] : races) {
    std::vector<Finish> shuffled = finishes;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    for (std::size_t i = 0; i < finishes.size(); ++i) {
      sqlite3_bind_int64(update, 1, finishes[i].id);
      sqlite3_bind_int64(update, 2, shuffled[i].placing);
      sqlite3_bind_int64(update, 3, shuffled[i].finished);
      sqlite3_bind_int64(update, 4, shuffled[i].deadHeat);
      ASSERT_EQ(sqlite3_step(update), SQLITE_DONE);
      sqlite3_reset(update);
    }
  }
  sqlite3_finalize(update);
  ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// A race file the day after the season for the runners of the season's
// last race: their form comes from the book.
std::string RaceAfterTheSeason(const std::string& path) {
  resultsfile::ResultsReader reader(path);
  EXPECT_TRUE(reader.Open()) << reader.FailureMessage();
  std::optional<resultsfile::ResultRace> last;
  while (std::optional<resultsfile::ResultRace> race = reader.NextRace()) {
    if (race->british && race->runs.size() >= 4) {
      last = std::move(race);
    }
  }
  EXPECT_TRUE(last.has_value());
  std::string file = "turfomex = 1\n[race]\ntype = \"flat\"\ncourse = \"YORK\"\n";
  file += "date = " + std::to_string(last->year + 1) + "-01-15\ntime = \"2.30\"\nfurlongs = 8\n";
  for (const resultsfile::ResultRun& run : last->runs) {
    file += "[[runners]]\nname = \"" + run.horseName + "\"\nage = 5\nweight = \"9-7\"\n";
  }
  return file;
}

class OwesNothingToResult : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ostringstream season;
    testing_support::SeasonOptions options;
    options.seed = 11;
    options.realistic = true;
    testing_support::WriteSeason(season, resultsfile::Layout::kScraper, kSeasonRows, options);
    WriteFile(dir.Path("season.csv"), season.str());
  }

  // `turfomex import` of the file into a new book in a folder of its own.
  std::string Imported(const std::string& name, const std::string& results) {
    const std::string folder = dir.Path(name);
    std::filesystem::create_directory(folder);
    const std::string book = folder + "/form.book";
    const BinaryRun run = RunBinary("", {}, {"import", "--book", book, results});
    EXPECT_TRUE(run.status == 0 || run.status == 65) << run.errors;
    return book;
  }

  BinaryRun Run(const std::vector<std::string>& arguments) {
    BinaryRun run = RunBinary("", {}, arguments);
    EXPECT_EQ(run.status, 0) << run.errors;
    return run;
  }

  TempDir dir;
};

TEST_F(OwesNothingToResult, RowOrderChangesNoFigure) {
  WriteFile(dir.Path("shuffled.csv"), WithRowsShuffled(dir.Path("season.csv"), 3));
  WriteFile(dir.Path("race.toml"), RaceAfterTheSeason(dir.Path("season.csv")));
  const std::string asWritten = Imported("as-written", dir.Path("season.csv"));
  const std::string shuffled = Imported("shuffled", dir.Path("shuffled.csv"));
  const std::vector<std::vector<std::string>> commands = {
      {"record"},
      {"record", "--json"},
      {"record", "--calibrated"},
      {"analyse", dir.Path("race.toml"), "--json"},
  };
  for (const std::vector<std::string>& command : commands) {
    std::vector<std::string> first = command;
    std::vector<std::string> second = command;
    first.insert(first.begin() + 1, {"--book", asWritten});
    second.insert(second.begin() + 1, {"--book", shuffled});
    const BinaryRun a = Run(first);
    const BinaryRun b = Run(second);
    EXPECT_FALSE(a.output.empty()) << command[0];
    EXPECT_EQ(a.output, b.output) << command[0] << " " << command.back();
  }
  // The list of bets, row for row.
  const std::string firstBets = dir.Path("as-written/bets.csv");
  const std::string secondBets = dir.Path("shuffled/bets.csv");
  Run({"record", "--book", asWritten, "--bets", firstBets});
  Run({"record", "--book", shuffled, "--bets", secondBets});
  const std::string bets = ReadFile(firstBets);
  EXPECT_GT(std::count(bets.begin(), bets.end(), '\n'), 100);
  EXPECT_EQ(bets, ReadFile(secondBets));
}

TEST_F(OwesNothingToResult, ShuffledPlacingsShowNoEdge) {
  const std::string book = Imported("placings", dir.Path("season.csv"));
  MakeRunsAlike(book);
  ShufflePlacings(book, 5);
  const nlohmann::json record =
      nlohmann::json::parse(Run({"record", "--book", book, "--json"}).output);
  // The random runner's winners are its expected winners: one over the
  // field in each race.
  const nlohmann::json* topRated = nullptr;
  const nlohmann::json* random = nullptr;
  for (const nlohmann::json& selection : record.at("selections")) {
    if (selection.at("name") == "top-rated") {
      topRated = &selection;
    } else if (selection.at("name") == "random runner") {
      random = &selection;
    }
  }
  ASSERT_NE(topRated, nullptr) << record.dump(1);
  ASSERT_NE(random, nullptr);
  const double bets = topRated->at("bets").get<double>();
  ASSERT_GT(bets, 500);
  const double chance = random->at("winners").get<double>() / random->at("bets").get<double>();
  const double strike = topRated->at("winners").get<double>() / bets;
  const double standardError = std::sqrt(chance * (1 - chance) / bets);
  EXPECT_LT(std::abs(strike - chance), 3 * standardError)
      << "top-rated strike " << strike << " against the random runner's " << chance;
}

}  // namespace

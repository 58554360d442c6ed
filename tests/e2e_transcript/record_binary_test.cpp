// `turfomex record` through the real binary on small books worked by hand:
// a winner at 9/4, a dead heat, joint favourites, a kept race whose
// top-rated did not run, a race with one runner of form and a run on the
// same day as a race; the text report, the JSON's figures, the chart, the
// filters and the refusals. And the property that the record's races are
// rated as `analyse` rates the same races written as race files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backtest/history_books.h"
#include "backtest/rate_history.h"
#include "book/book_fixture.h"
#include "book/form_book.h"
#include "racefile/race_file_writer.h"
#include "support/files.h"
#include "support/run_binary.h"

namespace {

using book::BookDate;
using book::RaceKind;
using history_testing::Race;
using history_testing::Runner;
using testing_support::RunBinary;
using testing_support::TempDir;

// Three bumpers before the race (form, never rated themselves) in which
// `good` wins and the others trail a field of fillers, then the race.
std::vector<book::ImportedRace> Prepared(const BookDate& date, const std::string& course,
                                         const std::string& good,
                                         const std::vector<std::string>& others) {
  std::vector<book::ImportedRace> races;
  for (int week = 3; week >= 1; --week) {
    std::vector<book::ImportedRun> runs{Runner(good, 1, {2, 1})};
    for (int filler = 0; filler < 5; ++filler) {
      runs.push_back(Runner(course + " filler " + std::to_string(week) + std::to_string(filler),
                            static_cast<int16_t>(runs.size() + 1), {10, 1}));
    }
    for (const std::string& other : others) {
      runs.push_back(Runner(other, static_cast<int16_t>(runs.size() + 1), {20, 1}));
    }
    const BookDate earlier{date.year, static_cast<int16_t>(date.month - 1),
                           static_cast<int16_t>(date.day + 2 - week)};
    races.push_back(Race(earlier, course, "13:00", RaceKind::kBumper, std::move(runs)));
  }
  return races;
}

class RecordBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kCreate);
    std::vector<book::ImportedRace> races;
    const auto add = [&](std::vector<book::ImportedRace> more) {
      races.insert(races.end(), more.begin(), more.end());
    };
    // A Flat race won by the top-rated at 9/4, the favourite at 6/4 second.
    add(Prepared({2025, 6, 10}, "ASCOT", "Alpha (GB)", {"Bravo (GB)", "Charlie (GB)"}));
    // Alpha runs a bumper on the morning of its race, last of all: no form
    // for the race.
    std::vector<book::ImportedRun> morning;
    for (int i = 0; i < 6; ++i) {
      morning.push_back(
          Runner("Morning " + std::to_string(i), static_cast<int16_t>(i + 1), {4, 1}));
    }
    morning.push_back(Runner("Alpha (GB)", 7, {50, 1}));
    races.push_back(Race({2025, 6, 10}, "ASCOT", "12:00", RaceKind::kBumper, morning));
    races.push_back(Race({2025, 6, 10}, "ASCOT", "14:00", RaceKind::kFlat,
                         {Runner("Alpha (GB)", 1, {9, 4}), Runner("Bravo (GB)", 2, {6, 4}),
                          Runner("Charlie (GB)", 3, {5, 1})}));
    // A hurdle the top-rated (also the favourite) dead-heats at 2/1.
    add(Prepared({2025, 6, 17}, "KEMPTON", "Delta (GB)", {"Echo (GB)"}));
    races.push_back(
        Race({2025, 6, 17}, "KEMPTON", "14:00", RaceKind::kHurdle,
             {Runner("Delta (GB)", 1, {2, 1}, true), Runner("Echo (GB)", 1, {3, 1}, true)}));
    // A chase with joint favourites at 2/1, the top-rated one of them, won
    // by the outsider.
    add(Prepared({2025, 6, 24}, "SANDOWN", "Golf (GB)", {"Hotel (GB)", "India (GB)"}));
    races.push_back(Race({2025, 6, 24}, "SANDOWN", "14:00", RaceKind::kChase,
                         {Runner("India (GB)", 1, {4, 1}), Runner("Golf (GB)", 2, {2, 1}),
                          Runner("Hotel (GB)", 3, {2, 1})}));
    // One runner of form: left out.
    races.push_back(Race({2025, 6, 30}, "YORK", "14:00", RaceKind::kFlat,
                         {Runner("Alpha (GB)", 1, {1, 1}), Runner("Newcomer (GB)", 2, {3, 1})}));
    formBook.ImportRaces(races);

    // A kept race, its result recorded: the top-rated a non-runner, the
    // favourite at 11/10 beaten.
    racecard::TypedRace kept;
    kept.type = racecard::kFlat;
    kept.course = "YORK";
    kept.day = 27;
    kept.month = 6;
    kept.time = "3.00";
    kept.furlongs = 8;
    using book_testing::PastRace;
    for (const auto& [name, placing] :
         {std::pair{"JULIET", 1}, std::pair{"KILO", 9}, std::pair{"LIMA", 8}}) {
      racecard::TypedRunner runner;
      runner.name = name;
      runner.age = 5;
      runner.weightPounds = 9 * 14;
      const auto p = static_cast<int16_t>(placing);
      runner.form = {PastRace("YORK", p, 1, 6), PastRace("YORK", p), PastRace("YORK", p)};
      kept.runners.push_back(runner);
    }
    const int64_t id = formBook.KeepRace(kept, book_testing::AnalysisOf(kept), "2025-06-27");
    book::RaceResult result;
    result.going = 3;
    result.prize = 5000;
    result.finishes = {{false, 0, {1, 1}}, {true, 2, {11, 10}}, {true, 1, {3, 1}}};
    formBook.KeepResult(id, result);

    // The races are rated as the figures below take them.
    std::map<std::string, int64_t> leftOut;
    rated = backtest::RateHistory(formBook, {}, leftOut, 1);
  }

  std::string TopRated(std::size_t race) const {
    const backtest::RaceOutcome& r = rated.at(race);
    return r.runners.at(static_cast<std::size_t>(r.analysis.runners.at(0).cardIndex)).name;
  }

  nlohmann::json Json(std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{"record", "--book", path, "--json"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    const testing_support::BinaryRun run = RunBinary("", {}, arguments);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    return nlohmann::json::parse(run.output);
  }

  static const nlohmann::json& Selection(const nlohmann::json& record, const std::string& name) {
    for (const nlohmann::json& selection : record["selections"]) {
      if (selection["name"] == name) {
        return selection;
      }
    }
    static const nlohmann::json kNone;
    ADD_FAILURE() << "no selection " << name;
    return kNone;
  }

  TempDir folder;
  std::string path = folder.Path("form.book");
  std::vector<backtest::RaceOutcome> rated;
};

TEST_F(RecordBinary, TheFiguresAreTheHandWorkedOnes) {
  ASSERT_EQ(rated.size(), 4U);
  ASSERT_EQ(TopRated(0), "Alpha (GB)");
  ASSERT_EQ(rated[0].card.runners[0].form.size(), 3U);  // not the morning's bumper
  ASSERT_EQ(rated[0].card.runners[0].form[0].placing, 1);
  ASSERT_EQ(TopRated(1), "Delta (GB)");
  ASSERT_EQ(TopRated(2), "Golf (GB)");
  ASSERT_EQ(TopRated(3), "JULIET");

  const nlohmann::json record = Json();
  EXPECT_EQ(record["races"], 4);
  EXPECT_EQ(record["left_out"], (nlohmann::json{{"fewer than two runners with form", 1},
                                                {"national hunt flat race", 10}}));

  // Top-rated: +2.25 at 9/4; half the stake on a dead heat at 2/1, +0.5;
  // -1 in the chase; no bet on the non-runner.
  const nlohmann::json& top = Selection(record, "top-rated");
  EXPECT_EQ(top["bets"], 3);
  EXPECT_DOUBLE_EQ(top["winners"].get<double>(), 1.5);
  EXPECT_DOUBLE_EQ(top["strike"].get<double>(), 50.0);
  EXPECT_DOUBLE_EQ(top["profit"].get<double>(), 1.8);  // 1.75 to one decimal
  EXPECT_DOUBLE_EQ(top["roi"].get<double>(), 58.3);
  // 1.5 winners against 1/3.25 + 1/3 + 1/3.
  EXPECT_NEAR(top["ae"].get<double>(), 1.539, 0.0005);

  // Favourite: -1 at 6/4; the dead heat +0.5; half a point on each joint
  // favourite, -1; -1 at 11/10.
  const nlohmann::json& favourite = Selection(record, "favourite");
  EXPECT_EQ(favourite["bets"], 4);
  EXPECT_DOUBLE_EQ(favourite["winners"].get<double>(), 0.5);
  EXPECT_DOUBLE_EQ(favourite["strike"].get<double>(), 12.5);
  EXPECT_DOUBLE_EQ(favourite["profit"].get<double>(), -2.5);
  EXPECT_DOUBLE_EQ(favourite["roi"].get<double>(), -62.5);
  // 0.5 against 1/2.5 + 1/3 + (1/3 + 1/3) / 2 + 1/2.1.
  EXPECT_NEAR(favourite["ae"].get<double>(), 0.5 / (0.4 + 1.0 / 3 + 1.0 / 3 + 1 / 2.1), 0.0005);

  EXPECT_EQ(record["races_by_type"], (nlohmann::json{{"flat", 2}, {"hurdle", 1}, {"chase", 1}}));
  EXPECT_EQ(record["from"], "2025-06-10");
  EXPECT_EQ(record["to"], "2025-06-27");
  // Every runner that ran with a record is in a band of the calibration.
  int64_t banded = 0;
  for (const nlohmann::json& band : record["calibration"]) {
    banded += band["runners"].get<int64_t>();
  }
  EXPECT_EQ(banded, 3 + 2 + 3 + 2);
}

TEST_F(RecordBinary, TheTypeAndDaysChooseTheRaces) {
  struct Case {
    std::vector<std::string> arguments;
    int races;
    int topRatedBets;
  };
  for (const Case& c : {
           Case{{"--type", "flat"}, 2, 1},
           Case{{"--type", "Hurdle"}, 1, 1},
           Case{{"--type", "chase"}, 1, 1},
           Case{{"--from", "2025-06-17", "--to", "2025-06-24"}, 2, 2},
           Case{{"--from", "2025-07-01"}, 0, 0},
       }) {
    const nlohmann::json record = Json(c.arguments);
    EXPECT_EQ(record["races"], c.races) << c.arguments[0];
    EXPECT_EQ(Selection(record, "top-rated")["bets"], c.topRatedBets) << c.arguments[0];
  }
}

TEST_F(RecordBinary, TheTextFitsEightyColumnsAndTheChartIsWritten) {
  const std::string chart = folder.Path("record.svg");
  const testing_support::BinaryRun run =
      RunBinary("", {}, {"record", "--book", path, "--chart", chart});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");  // no progress line off a terminal
  EXPECT_NE(run.output.find("top-rated"), std::string::npos);
  EXPECT_NE(run.output.find("national hunt flat race"), std::string::npos);
  std::size_t start = 0;
  while (start < run.output.size()) {
    const std::size_t end = run.output.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - start, 80U) << run.output.substr(start, end - start);
    start = end + 1;
  }
  const std::string svg = testing_support::ReadFile(chart);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

TEST_F(RecordBinary, ABadArgumentOrBookIsRefusedWithItsStatus) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* message;
  };
  const std::string missing = folder.Path("none.book");
  const std::string noFolder = folder.Path("no/such/chart.svg");
  for (const Case& c : {
           Case{{"record", "--book", path, "--type", "bumper"}, 2, "not flat, hurdle or chase"},
           Case{{"record", "--book", path, "--from", "2025-13-01"}, 2, "is not a date"},
           Case{{"record", "--book", path, "--from", "2025-07-01", "--to", "2025-06-01"},
                2,
                "is after --to"},
           Case{{"record"}, 2, "record needs the form book"},
           Case{{"record", "--book", path, "--chart", noFolder}, 73, "cannot write the chart"},
       }) {
    const testing_support::BinaryRun run = RunBinary("", {{"TURFOMEX_BOOK", ""}}, c.arguments);
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_EQ(run.output, "");
  }
  const testing_support::BinaryRun run = RunBinary("", {}, {"record", "--book", missing});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.errors.find(missing), std::string::npos) << run.errors;
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// On a terminal (script(1) gives the binary one) a large book's races rated
// are shown on one line, written over, and cleared before the report.
TEST(RecordProgress, ALargeBookShowsItsProgressOnATerminal) {
  TempDir folder;
  const std::string path = folder.Path("form.book");
  {
    book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kCreate);
    formBook.ImportRaces(history_testing::GeneratedSeason(5, 3000, 400));
  }
  const std::string command =
      std::string("script -qfec '") + TURFOMEX_BINARY + " record --book " + path + "' /dev/null";
  std::string shown;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char block[4096];
  for (std::size_t got; (got = fread(block, 1, sizeof block, pipe)) > 0;) {
    shown.append(block, got);
  }
  ASSERT_EQ(pclose(pipe), 0) << shown;
  const std::size_t first = shown.find("\rturfomex record: ");
  const std::size_t of = shown.find(" of 3000 races rated", first);
  const std::size_t cleared = shown.find("\r\x1b[KThe method's record", of);
  EXPECT_NE(first, std::string::npos) << shown.substr(0, 400);
  EXPECT_NE(of, std::string::npos) << shown.substr(0, 400);
  EXPECT_NE(cleared, std::string::npos) << shown.substr(0, 400);
}

// The record's races, written as race files with their form, rated by
// `analyse` as the record rated them: rating and forecast, in ranked order.
TEST(RecordProperty, EachRaceIsRatedAsAnalyseRatesItsRaceFile) {
  TempDir folder;
  book::FormBook formBook = book::FormBook::Open(folder.Path("form.book"), book::OpenMode::kCreate);
  formBook.ImportRaces(history_testing::GeneratedSeason(11, 400, 70));
  std::map<std::string, int64_t> leftOut;
  const std::vector<backtest::RaceOutcome> rated = backtest::RateHistory(formBook, {}, leftOut, 4);
  ASSERT_GT(rated.size(), 100U);
  // The races a race file can hold: the dialogue's fields.
  std::vector<const backtest::RaceOutcome*> races;
  for (const backtest::RaceOutcome& race : rated) {
    if (race.runners.size() <= static_cast<std::size_t>(racecard::kMaxRunners)) {
      races.push_back(&race);
    }
  }
  ASSERT_GT(races.size(), 100U);
  std::vector<std::string> arguments{"analyse", "--json"};
  for (std::size_t r = 0; r < races.size(); ++r) {
    const std::string file = folder.Path("race-" + std::to_string(r) + ".toml");
    testing_support::WriteFile(file, racefile::WriteRaceFile(races[r]->card));
    arguments.push_back(file);
  }
  const testing_support::BinaryRun run = RunBinary("", {}, arguments);
  ASSERT_EQ(run.status, 0) << run.errors;
  std::vector<nlohmann::json> lines;
  std::size_t start = 0;
  while (start < run.output.size()) {
    const std::size_t end = run.output.find('\n', start);
    lines.push_back(nlohmann::json::parse(run.output.substr(start, end - start)));
    start = end + 1;
  }
  ASSERT_EQ(lines.size(), races.size());
  for (std::size_t r = 0; r < races.size(); ++r) {
    const nlohmann::json& runners = lines[r]["runners"];
    ASSERT_EQ(runners.size(), races[r]->analysis.runners.size());
    for (std::size_t p = 0; p < runners.size(); ++p) {
      const analysis::RankedRunner& ranked = races[r]->analysis.runners[p];
      EXPECT_EQ(runners[p]["rating"], ranked.verdict.rating) << "race " << r << " place " << p;
      EXPECT_EQ(runners[p]["name"], ranked.verdict.name);
      EXPECT_EQ(runners[p]["record"], ranked.verdict.hasPastRace);
    }
  }
}

}  // namespace

// `turfomex record` as a punter reads it, through the real binary on a
// small book worked by hand: five races whose top-rated wins at 3/1, is
// second of 8 at 5/1, fourth of 8 at 10/1, second of 4 at 1/2 and wins at
// 20/1 in a field of 12 - a losing run of 3, a drawdown of 3 points, three
// placed of four bets in races with places, a bet in each field size but
// 16+, in each price band, at three courses and in two years. The text, the
// JSON and the list of bets (--bets), and a list that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "backtest/history_books.h"
#include "book/form_book.h"
#include "support/files.h"
#include "support/run_binary.h"

namespace {

using book::BookDate;
using book::RaceKind;
using history_testing::Race;
using history_testing::Runner;
using testing_support::BinaryRun;
using testing_support::RunBinary;
using testing_support::TempDir;

// A runner of a race: its name, where it finished and its starting price.
struct Entry {
  std::string name;
  int16_t placing;
  race::Price sp;
};

struct HandRace {
  BookDate date;
  std::string course;
  std::string top;           // the top-rated: three bumpers won before the race
  std::vector<Entry> field;  // in finishing order
  int16_t raceClass;         // as the file gave it; 0 none
};

// The top-rated wins 3/1, 2nd at 5/1, 4th at 10/1, 2nd of 4 at 1/2 (no
// places), wins at 20/1. Favourites: 2/1 2nd, 6/4 won, 2/1 won, the
// top-rated at 1/2, 9/4 2nd.
const std::vector<HandRace>& HandRaces() {
  static const std::vector<HandRace> kRaces = {
      {{2024, 6, 10},
       "ASCOT",
       "Ascot Star (GB)",
       {{"Ascot Star (GB)", 1, {3, 1}},
        {"ascot two (GB)", 2, {2, 1}},
        {"Ascot Three (GB)", 3, {4, 1}},
        {"Ascot Four (GB)", 4, {8, 1}},
        {"Ascot Five (GB)", 5, {10, 1}}},
       1},
      {{2024, 6, 17},
       "YORK",
       "York Star (GB)",
       {{"York One (GB)", 1, {6, 4}},
        {"York Star (GB)", 2, {5, 1}},
        {"York Three (GB)", 3, {3, 1}},
        {"York Four (GB)", 4, {7, 1}},
        {"York Five (GB)", 5, {8, 1}},
        {"York Six (GB)", 6, {10, 1}},
        {"York Seven (GB)", 7, {12, 1}},
        {"York Eight (GB)", 0, {14, 1}}},
       4},
      {{2024, 6, 24},
       "YORK",
       "Ebor Star (GB)",
       {{"Ebor One (GB)", 1, {2, 1}},
        {"Ebor Two (GB)", 2, {3, 1}},
        {"Ebor Three (GB)", 3, {4, 1}},
        {"Ebor Star (GB)", 4, {10, 1}},
        {"Ebor Five (GB)", 5, {8, 1}},
        {"Ebor Six (GB)", 6, {10, 1}},
        {"Ebor Seven (GB)", 7, {12, 1}},
        {"Ebor Eight (GB)", 8, {16, 1}}},
       0},
      {{2025, 6, 10},
       "ASCOT",
       "Royal Star (GB)",
       {{"Royal One (GB)", 1, {5, 1}},
        {"Royal Star (GB)", 2, {1, 2}},
        {"Royal Three (GB)", 3, {6, 1}},
        {"Royal Four (GB)", 4, {8, 1}}},
       4},
      {{2025, 6, 17},
       "KEMPTON",
       "Kempton Star (GB)",
       {{"Kempton Star (GB)", 1, {20, 1}},
        {"Kempton Two (GB)", 2, {9, 4}},
        {"Kempton Three (GB)", 3, {4, 1}},
        {"Kempton Four (GB)", 4, {5, 1}},
        {"Kempton Five (GB)", 5, {6, 1}},
        {"Kempton Six (GB)", 6, {7, 1}},
        {"Kempton Seven (GB)", 7, {8, 1}},
        {"Kempton Eight (GB)", 8, {10, 1}},
        {"Kempton Nine (GB)", 9, {12, 1}},
        {"Kempton Ten (GB)", 10, {14, 1}},
        {"Kempton Eleven (GB)", 11, {16, 1}},
        {"Kempton Twelve (GB)", 12, {25, 1}}},
       0},
  };
  return kRaces;
}

class RecordForAPunter : public ::testing::Test {
 protected:
  void SetUp() override {
    book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kCreate);
    std::vector<book::ImportedRace> races;
    for (const HandRace& hand : HandRaces()) {
      // Three bumpers a month before: the top-rated wins each, the rest of
      // the field trails five fillers.
      for (int week = 3; week >= 1; --week) {
        std::vector<book::ImportedRun> runs{Runner(hand.top, 1, {2, 1})};
        for (int filler = 0; filler < 5; ++filler) {
          runs.push_back(Runner(hand.course + " filler " + std::to_string(hand.date.year) +
                                    std::to_string(hand.date.day) + std::to_string(filler),
                                static_cast<int16_t>(runs.size() + 1), {10, 1}));
        }
        for (const Entry& entry : hand.field) {
          if (entry.name != hand.top) {
            runs.push_back(Runner(entry.name, static_cast<int16_t>(runs.size() + 1), {20, 1}));
          }
        }
        const BookDate earlier{hand.date.year, static_cast<int16_t>(hand.date.month - 1),
                               static_cast<int16_t>(hand.date.day + 2 - week)};
        races.push_back(Race(earlier, hand.course, "13:00", RaceKind::kBumper, std::move(runs)));
      }
      // The race, its rows in finishing order, card numbers the other way.
      std::vector<book::ImportedRun> runs;
      for (const Entry& entry : hand.field) {
        runs.push_back(Runner(entry.name, entry.placing, entry.sp));
        runs.back().cardNumber = static_cast<int16_t>(hand.field.size() - runs.size() + 1);
      }
      races.push_back(Race(hand.date, hand.course, "14:30", RaceKind::kFlat, std::move(runs)));
      races.back().raceClass = hand.raceClass;
    }
    formBook.ImportRaces(races);
  }

  BinaryRun Record(std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{"record", "--book", path};
    arguments.insert(arguments.end(), more.begin(), more.end());
    BinaryRun run = RunBinary("", {}, arguments);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    return run;
  }

  static const nlohmann::json& Named(const nlohmann::json& list, const std::string& name) {
    for (const nlohmann::json& entry : list) {
      if (entry["name"] == name) {
        return entry;
      }
    }
    static const nlohmann::json kNone;
    ADD_FAILURE() << "no " << name;
    return kNone;
  }

  TempDir folder;
  std::string path = folder.Path("form.book");
};

TEST_F(RecordForAPunter, TheRunsOfTheBetsAreTheHandWorkedOnes) {
  const nlohmann::json record = nlohmann::json::parse(Record({"--json"}).output);
  ASSERT_EQ(record["races"], 5);
  const nlohmann::json& top = Named(record["selections"], "top-rated");
  ASSERT_EQ(top["bets"], 5);
  ASSERT_DOUBLE_EQ(top["profit"].get<double>(), 20.0);  // +3 -1 -1 -1 +20

  const nlohmann::json& run = Named(record["runs"], "top-rated");
  // Placed: won of 5, 2nd of 8, not 4th of 8; 2nd of 4 has no places.
  EXPECT_EQ(run["place_bets"], 4);
  EXPECT_DOUBLE_EQ(run["placed"].get<double>(), 3.0);
  EXPECT_DOUBLE_EQ(run["placed_strike"].get<double>(), 75.0);
  EXPECT_EQ(run["longest_losing_run"], 3);
  EXPECT_DOUBLE_EQ(run["largest_drawdown"].get<double>(), 3.0);  // from +3 to 0

  // ROI: returns 3, -1, -1, -1, 20: mean 4, sample variance
  // (412 - 5 * 16) / 4 = 83, so 400 % +- 196 * sqrt(83 / 5).
  const double roiHalf = 196.0 * std::sqrt(83.0 / 5.0);
  ASSERT_TRUE(run["roi_interval"].is_array());
  EXPECT_NEAR(run["roi_interval"][0].get<double>(), 400.0 - roiHalf, 0.1);
  EXPECT_NEAR(run["roi_interval"][1].get<double>(), 400.0 + roiHalf, 0.1);
  // A/E: 2 winners against 1/4 + 1/6 + 1/11 + 2/3 + 1/21, and about it
  // 1.96 * sqrt(sum (a - R e)^2) / sum e.
  const std::vector<double> won{1, 0, 0, 0, 1};
  const std::vector<double> expected{1 / 4.0, 1 / 6.0, 1 / 11.0, 1 / 1.5, 1 / 21.0};
  double sumE = 0.0;
  for (double e : expected) {
    sumE += e;
  }
  const double ae = 2.0 / sumE;
  double spread = 0.0;
  for (std::size_t i = 0; i < won.size(); ++i) {
    spread += (won[i] - ae * expected[i]) * (won[i] - ae * expected[i]);
  }
  const double aeHalf = 1.96 * std::sqrt(spread) / sumE;
  EXPECT_NEAR(top["ae"].get<double>(), ae, 0.0005);
  EXPECT_NEAR(run["ae_interval"][0].get<double>(), ae - aeHalf, 0.002);
  EXPECT_NEAR(run["ae_interval"][1].get<double>(), ae + aeHalf, 0.002);

  // A single bet has no interval.
  const nlohmann::json one =
      nlohmann::json::parse(Record({"--json", "--from", "2025-06-17"}).output);
  EXPECT_TRUE(Named(one["runs"], "top-rated")["roi_interval"].is_null());
  EXPECT_EQ(Named(one["runs"], "top-rated")["longest_losing_run"], 0);
}

TEST_F(RecordForAPunter, EachBreakdownHoldsItsBets) {
  const nlohmann::json record = nlohmann::json::parse(Record({"--json"}).output);
  const nlohmann::json& breakdowns = record["breakdowns"];
  struct Case {
    const char* breakdown;
    const char* key;
    const char* selection;
    int bets;
    double profit;
  };
  for (const Case& c : {
           Case{"by_course", "ASCOT", "top-rated", 2, 2.0},
           Case{"by_course", "YORK", "top-rated", 2, -2.0},
           Case{"by_course", "KEMPTON", "top-rated", 1, 20.0},
           Case{"by_course", "YORK", "favourite", 2, 3.5},
           // Class 1: Ascot's 3/1 winner; Class 4: beaten at Ascot and York;
           // no class: beaten at York, Kempton's 20/1 winner.
           Case{"by_class", "Class 1", "top-rated", 1, 3.0},
           Case{"by_class", "Class 4", "top-rated", 2, -2.0},
           Case{"by_class", "no class", "top-rated", 2, 19.0},
           Case{"by_class", "Class 7", "top-rated", 0, 0.0},
           Case{"by_class", "Class 1", "favourite", 1, -1.0},
           Case{"by_year", "2024", "top-rated", 3, 1.0},
           Case{"by_year", "2025", "top-rated", 2, 19.0},
           Case{"by_year", "2025", "favourite", 2, -2.0},
           Case{"by_field_size", "2-7 runners", "top-rated", 2, 2.0},
           Case{"by_field_size", "8-11 runners", "top-rated", 2, -2.0},
           Case{"by_field_size", "12-15 runners", "top-rated", 1, 20.0},
           Case{"by_field_size", "16+ runners", "top-rated", 0, 0.0},
           Case{"by_field_size", "8-11 runners", "random runner", 2, 0.0},
           Case{"by_sp", "odds-on", "top-rated", 1, -1.0},
           Case{"by_sp", "evens to 3/1", "top-rated", 1, 3.0},
           Case{"by_sp", "7/2 to 7/1", "top-rated", 1, -1.0},
           Case{"by_sp", "8/1 to 16/1", "top-rated", 1, -1.0},
           Case{"by_sp", "longer than 16/1", "top-rated", 1, 20.0},
           // 2/1 2nd, 6/4 won, 2/1 won, 9/4 2nd; the top-rated at 1/2.
           Case{"by_sp", "evens to 3/1", "favourite", 4, 1.5},
           Case{"by_sp", "odds-on", "favourite", 1, -1.0},
       }) {
    const nlohmann::json& tally = breakdowns[c.breakdown][c.key][c.selection];
    const std::string where = std::string(c.breakdown) + " " + c.key + " " + c.selection;
    ASSERT_TRUE(tally.is_object()) << where << "\n" << breakdowns.dump(1);
    EXPECT_EQ(tally["bets"], c.bets) << where;
    if (c.selection != std::string("random runner")) {
      EXPECT_DOUBLE_EQ(tally["profit"].get<double>(), c.profit) << where;
    }
  }
  // The random runner spreads its point over every price: in no band.
  EXPECT_FALSE(breakdowns["by_sp"]["odds-on"].contains("random runner"));
}

TEST_F(RecordForAPunter, TheTextShowsTheRunsTheBreakdownsAndWhenTheValueIsKnown) {
  const std::string text = Record().output;
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    EXPECT_LE(line.size(), 80U) << line;
    lines.push_back(line);
  }
  const auto has = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // The note right under the selections table.
  const auto note = std::find(lines.begin(), lines.end(),
                              "value: the starting price, known only at the off, longer than "
                              "the forecast");
  ASSERT_NE(note, lines.end());
  EXPECT_EQ((note - 1)->rfind("random runner", 0), 0U);
  EXPECT_TRUE(has(std::string(36, ' ') + "Losing  Largest      ROI % 95 %     A/E 95 %")) << text;
  EXPECT_TRUE(
      has("Selection                  Placed %    run drawdown    from      to"
          "  from     to"))
      << text;
  EXPECT_TRUE(
      has("top-rated                      75.0      3      3.0  -398.6  1198.6"
          " -0.89   4.17"))
      << text;
  EXPECT_TRUE(
      has("KEMPTON               1  100.0  2000.0     1    0.0  -100.0     1    8.3"
          "    75.0"))
      << text;
  EXPECT_TRUE(
      has("16+ runners           0      -       -     0      -       -     0      -"
          "       -"))
      << text;
  // The classes bet in, after the courses, Class 1 first and no class last.
  const auto course = std::find(lines.begin(), lines.end(), "By course");
  const auto byClass = std::find(lines.begin(), lines.end(), "By race class");
  ASSERT_NE(byClass, lines.end()) << text;
  EXPECT_LT(course, byClass);
  ASSERT_GT(lines.end() - byClass, 7);
  EXPECT_EQ(*(byClass + 4),
            "Class 1               1  100.0   300.0     1    0.0  -100.0     1   20.0   -20.0");
  EXPECT_EQ(*(byClass + 5),
            "Class 4               2    0.0  -100.0     2   50.0    25.0     2   18.8    -9.4");
  EXPECT_EQ(*(byClass + 6),
            "no class              2   50.0   950.0     2   50.0    50.0     2   10.4     6.3");
  EXPECT_EQ(*(byClass + 7), "");
}

TEST_F(RecordForAPunter, TheBetsAreListedOneRowAHorse) {
  const std::string bets = folder.Path("bets.csv");
  const nlohmann::json record = nlohmann::json::parse(Record({"--json", "--bets", bets}).output);
  std::vector<std::string> rows;
  std::istringstream in(testing_support::ReadFile(bets));
  for (std::string row; std::getline(in, row);) {
    rows.push_back(row);
  }
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], "date,course,off,selection,horse,card,sp,decimal,placing,won,stake,profit");
  // Each selection but the random runner, a row a bet (no joint favourites).
  for (const char* name :
       {"top-rated", "favourite", "top-rated at a value price", "top-rated 10 clear"}) {
    const std::string quoted = std::string(",\"") + name + "\",";
    const auto listed = std::count_if(rows.begin(), rows.end(), [&](const std::string& row) {
      return row.find(quoted) != std::string::npos;
    });
    EXPECT_EQ(listed, Named(record["selections"], name)["bets"].get<int>()) << name;
  }
  for (const char* row : {
           "2024-06-10,\"ASCOT\",\"14:30\",\"top-rated\",\"Ascot Star (GB)\",5,3/1,4.000,1,1,1,"
           "3.000",
           "2024-06-17,\"YORK\",\"14:30\",\"top-rated\",\"York Star (GB)\",7,5/1,6.000,2,0,1,"
           "-1.000",
           "2024-06-17,\"YORK\",\"14:30\",\"favourite\",\"York One (GB)\",8,6/4,2.500,1,1,1,"
           "1.500",
           "2025-06-10,\"ASCOT\",\"14:30\",\"favourite\",\"Royal Star (GB)\",3,1/2,1.500,2,0,1,"
           "-1.000",
       }) {
    EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
  }
  // In date order: the first bet is of the first race.
  EXPECT_EQ(rows[1].rfind("2024-06-10,", 0), 0U);
  EXPECT_EQ(rows.back().rfind("2025-06-17,", 0), 0U);
}

// A folder that is not there, and a device that is full: the list written
// before the report fails when it is flushed.
TEST_F(RecordForAPunter, AListThatCannotBeWrittenEndsSeventyThree) {
  for (const std::string& bets : {folder.Path("no/such/bets.csv"), std::string("/dev/full")}) {
    const BinaryRun run = RunBinary("", {}, {"record", "--book", path, "--bets", bets});
    EXPECT_EQ(run.status, 73) << bets;
    EXPECT_NE(run.errors.find("turfomex: record: cannot write the bets " + bets), std::string::npos)
        << run.errors;
    EXPECT_EQ(run.output, "") << bets;
  }
}

}  // namespace

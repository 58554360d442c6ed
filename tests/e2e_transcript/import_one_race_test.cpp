// One race is one race in the book however it comes: from the scraper's
// layout with ids, from the data set's without, with its names in other
// letter cases and its pounds column written as stones * 16 + pounds, and
// later with its result corrected. Through the real binary.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "book/form_book.h"
#include "resultsfile/results_generator.h"
#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

// Rows in finishing order, as the files come; the card numbers differ.
constexpr const char* kScraper =
    "date,course,off,race_id,race_name,type,dist_f,going,ran,num,pos,draw,horse,horse_id,age,"
    "lbs,wgt,sp,prize\n"
    "2025-06-01,Catterick,2:30,8801,\"Catterick Handicap\",Flat,8f,Good,4,3,1,2,Sea Bird (FR),"
    "101,4,135,9-9,2/1,5000\n"
    "2025-06-01,Catterick,2:30,8801,\"Catterick Handicap\",Flat,8f,Good,4,1,2,4,River Dance "
    "(IRE),102,5,140,10-0,5/2,1500\n"
    "2025-06-01,Catterick,2:30,8801,\"Catterick Handicap\",Flat,8f,Good,4,4,3,1,Pic D'Orhy,103,3,"
    "126,9-0,7/2,800\n"
    "2025-06-01,Catterick,2:30,8801,\"Catterick Handicap\",Flat,8f,Good,4,2,4,3,Quiet Star "
    "(GB),104,4,130,9-4,6/1,0\n";

// The stewards' reversal: first and second change places.
constexpr const char* kScraperCorrected =
    "date,course,off,race_id,race_name,type,dist_f,going,ran,num,pos,draw,horse,horse_id,age,"
    "lbs,wgt,sp,prize\n"
    "2025-06-01,Catterick,2:30,8801,\"Catterick Handicap\",Flat,8f,Good,4,1,1,4,River Dance "
    "(IRE),102,5,140,10-0,5/2,5000\n"
    "2025-06-01,Catterick,2:30,8801,\"Catterick Handicap\",Flat,8f,Good,4,3,2,2,Sea Bird (FR),"
    "101,4,135,9-9,2/1,1500\n"
    "2025-06-01,Catterick,2:30,8801,\"Catterick Handicap\",Flat,8f,Good,4,4,3,1,Pic D'Orhy,103,3,"
    "126,9-0,7/2,800\n"
    "2025-06-01,Catterick,2:30,8801,\"Catterick Handicap\",Flat,8f,Good,4,2,4,3,Quiet Star "
    "(GB),104,4,130,9-4,6/1,0\n";

constexpr const char* kDataSet =
    "CourseName,Off,RaceName,RaceType,DistanceInFurlongs,Going,HorseName,Age,StallNumber,Weight,"
    "WeightInPounds,FractionalOdds,ResultStatus,FinishingPosition,RaceCardNumber\n"
    "Catterick,06/01/2025 14:30:00,Catterick Handicap,Other,8.0,Good,SEA BIRD (FR),4,2,9-9,153,"
    "2/1,CompletedRace,1,3\n"
    "Catterick,06/01/2025 14:30:00,Catterick Handicap,Other,8.0,Good,RIVER DANCE (IRE),5,4,10-0,"
    "160,5/2,CompletedRace,2,1\n"
    "Catterick,06/01/2025 14:30:00,Catterick Handicap,Other,8.0,Good,Pic D'orhy,3,1,9-0,144,7/2,"
    "CompletedRace,3,4\n"
    "Catterick,06/01/2025 14:30:00,Catterick Handicap,Other,8.0,Good,QUIET STAR (GB),4,3,9-4,148,"
    "6/1,CompletedRace,4,2\n";

struct OneRace : ::testing::Test {
  TempDir dir;
  std::string book = dir.Path("form.book");

  testing_support::BinaryRun Import(const std::string& name, const char* content) {
    WriteFile(dir.Path(name), content);
    return RunBinary("", {}, {"import", "--book", book, dir.Path(name)});
  }
  int64_t RunsInBook() {
    return book::FormBook::Open(book, book::OpenMode::kRead).ImportedRunCount();
  }
};

TEST_F(OneRace, FromBothLayoutsWithIdsAndWithoutIsStoredOnce) {
  const auto first = Import("scraper.csv", kScraper);
  EXPECT_EQ(first.status, 0) << first.errors;
  EXPECT_NE(first.output.find(": 4 rows: 4 runs new, 0 already there;"), std::string::npos)
      << first.output;
  const auto second = Import("dataset.csv", kDataSet);
  EXPECT_EQ(second.status, 0) << second.errors;
  EXPECT_NE(second.output.find(": 4 rows: 0 runs new, 4 already there;"), std::string::npos)
      << second.output;
  EXPECT_EQ(RunsInBook(), 4);
}

TEST_F(OneRace, ACorrectedResultReplacesTheRunsItChanges) {
  ASSERT_EQ(Import("scraper.csv", kScraper).status, 0);
  const auto corrected = Import("corrected.csv", kScraperCorrected);
  EXPECT_EQ(corrected.status, 0) << corrected.errors;
  EXPECT_NE(corrected.output.find("2 already there"), std::string::npos) << corrected.output;
  EXPECT_NE(corrected.output.find("2 runs changed"), std::string::npos) << corrected.output;
  EXPECT_EQ(RunsInBook(), 4);
  // The winner is the corrected one.
  const std::vector<racecard::TypedPastRace> form =
      book::FormBook::Open(book, book::OpenMode::kRead).RecallForm("RIVER DANCE");
  ASSERT_EQ(form.size(), 1u);
  EXPECT_EQ(form[0].placing, 1);
}

// The data set's file with the official ratings, the class and the beaten
// distances, one rating not given and one distance unreadable.
constexpr const char* kDataSetWithFigures =
    "CourseName,Off,RaceType,DistanceInFurlongs,Going,HorseName,FractionalOdds,ResultStatus,"
    "FinishingPosition,OfficialRating,RaceClass,BeatenDistance\n"
    "Catterick,06/01/2025 14:30:00,Other,8.0,Good,SEA BIRD (FR),2/1,CompletedRace,1,78,4,0\n"
    "Catterick,06/01/2025 14:30:00,Other,8.0,Good,RIVER DANCE (IRE),5/2,CompletedRace,2,75,4,"
    "hd\n"
    "Catterick,06/01/2025 14:30:00,Other,8.0,Good,Pic D'orhy,7/2,CompletedRace,3,,4,1.75\n"
    "Catterick,06/01/2025 14:30:00,Other,8.0,Good,QUIET STAR (GB),6/1,CompletedRace,4,70,4,"
    "?\n";

// The figures a second file gives are kept, and the first file read again
// takes none of them away.
TEST_F(OneRace, TheFiguresOfASecondFileAreKeptAndTheFirstTakesNoneAway) {
  ASSERT_EQ(Import("scraper.csv", kScraper).status, 0);
  const auto figures = Import("figures.csv", kDataSetWithFigures);
  EXPECT_EQ(figures.status, 0) << figures.errors;
  EXPECT_NE(figures.output.find("4 runs changed"), std::string::npos) << figures.output;
  const auto again = Import("scraper.csv", kScraper);
  EXPECT_NE(again.output.find(": 4 rows: 0 runs new, 4 already there;"), std::string::npos)
      << again.output;
  std::vector<std::string> kept;
  int16_t raceClass = 0;
  book::FormBook::Open(book, book::OpenMode::kRead)
      .ForEachResultRace([&](const book::ImportedRace& race) {
        raceClass = race.raceClass;
        for (const book::ImportedRun& run : race.runs) {
          kept.push_back(run.horseKey + " " + std::to_string(run.officialRating) + " " +
                         std::to_string(run.beatenTenths));
        }
        return true;
      });
  EXPECT_EQ(raceClass, 4);
  EXPECT_EQ(kept, (std::vector<std::string>{"RIVER DANCE 75 2", "QUIET STAR 70 -1", "SEA BIRD 78 0",
                                            "PIC D'ORHY 0 18"}));
}

}  // namespace

namespace {

// A generated season as real files come, written in each layout (each with
// its own ids of horses and races) and imported into one book: every run
// once.
TEST_F(OneRace, ASeasonInBothLayoutsIsOneSeason) {
  testing_support::SeasonOptions options;
  options.seed = 4;
  options.realistic = true;
  const testing_support::GeneratedSeason season = testing_support::MakeSeason(3000, options);
  std::ostringstream scraper;
  std::ostringstream dataSet;
  testing_support::WriteRaces(scraper, resultsfile::Layout::kScraper, season);
  testing_support::WriteRaces(dataSet, resultsfile::Layout::kDataSet, season);
  const auto first = Import("scraper.csv", scraper.str().c_str());
  const int64_t runs = RunsInBook();
  ASSERT_GT(runs, 2000) << first.output << first.errors;
  const auto second = Import("dataset.csv", dataSet.str().c_str());
  EXPECT_NE(second.output.find(" 0 runs new, "), std::string::npos) << second.output;
  EXPECT_EQ(second.output.find("changed"), std::string::npos) << second.output;
  EXPECT_EQ(RunsInBook(), runs);
}

}  // namespace

// The results dialogue on the scripted console: a race picked from the list
// of those without a result, its going, prize and each runner's finish typed
// (a non-runner marked -1), reviewed and amended by line number, recorded.
#include "commands/results/result_entry.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <sstream>

#include "book/book_error.h"
#include "book/book_fixture.h"
#include "console/console.h"
#include "screen/colours.h"
#include "screen/screen.h"
#include "support/files.h"
#include "support/scripted_device.h"

namespace {

using testing_support::TempDir;

racecard::TypedRunner Runner(const std::string& name) {
  racecard::TypedRunner runner;
  runner.name = name;
  runner.age = 4;
  runner.weightPounds = 126;
  return runner;
}

racecard::TypedRace Race(const std::string& course, int16_t day,
                         const std::vector<std::string>& names) {
  racecard::TypedRace race;
  race.course = course;
  race.day = day;
  race.month = 6;
  race.time = "2.30";
  race.furlongs = 8;
  for (const std::string& name : names) {
    race.runners.push_back(Runner(name));
  }
  return race;
}

class ResultEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kCreate);
    const racecard::TypedRace york = Race("YORK", 15, {"SEA BIRD", "LAND ROVER", "CLOUD NINE"});
    yorkId = formBook.KeepRace(york, book_testing::AnalysisOf(york), "2024-06-15");
    const racecard::TypedRace ascot = Race("ASCOT", 20, {"SEA BIRD"});
    ascotId = formBook.KeepRace(ascot, book_testing::AnalysisOf(ascot), "2024-06-19");
  }

  int Run(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      device.TypeLine(line);
    }
    std::ostringstream err;
    const int status = results::RunResultsCommand(con, path, err);
    errors = err.str();
    return status;
  }

  std::optional<book::RaceResult> ResultOf(int64_t id) {
    return book::FormBook::Open(path, book::OpenMode::kRead).Race(id)->result;
  }

  TempDir folder;
  std::string path = folder.Path("form.book");
  int64_t yorkId = 0;
  int64_t ascotId = 0;
  testing_support::ScriptedDevice device;
  console::Console con{device};
  std::string errors;
};

TEST_F(ResultEntryTest, ARaceResultIsTypedReviewedAmendedAndRecorded) {
  const int status = Run({
      "1",             // YORK, the older of the two: race 1 of the book
      "3", "5000",     // going Good, value
      "1", "2", "1",   // SEA BIRD first at 2/1
      "-1",            // LAND ROVER did not run
      "0", "10", "1",  // CLOUD NINE fell, 10/1
      "Y", "4",        // amend LAND ROVER: it ran after all
      "2", "5", "1",
      "N",  // the review is right
      "N",  // no other result
  });
  EXPECT_EQ(status, 0) << errors;
  EXPECT_EQ(errors, "");
  const book::RaceResult expected{
      3, 5000, {{true, 1, {2, 1}}, {true, 2, {5, 1}}, {true, 0, {10, 1}}}};
  EXPECT_EQ(ResultOf(yorkId), expected);
  EXPECT_FALSE(ResultOf(ascotId).has_value());

  const std::string& transcript = device.transcript();
  EXPECT_NE(transcript.find("These races in the form book have no result yet:\n\n"
                            "    2  ASCOT 2.30 on 20/6, 1 runner\n"
                            "    1  YORK 2.30 on 15/6, 3 runners\n\n"
                            "Which race's result do you want to record? (0 for none) ... 1\n"),
            std::string::npos)
      << transcript;
  // The review before the amendment, then after it.
  EXPECT_NE(transcript.find("The result of that race is as follows:-\n\n"
                            "YORK 2.30 on 15/6\n\n"
                            " 1 Going ... GOOD\n"
                            " 2 Value ... 5000\n"
                            " 3 SEA BIRD ... 1   SP 2/1\n"
                            " 4 LAND ROVER ... did not run\n"
                            " 5 CLOUD NINE ... 0   SP 10/1\n\n"
                            "Do you wish to amend any of this information? ... y/n Y\n"),
            std::string::npos)
      << transcript;
  EXPECT_NE(transcript.find(" 4 LAND ROVER ... 2   SP 5/1\n"), std::string::npos);
  EXPECT_NE(transcript.find("      -1 Did not run\n"), std::string::npos);
  EXPECT_NE(transcript.find("The result of YORK 2.30 on 15/6 is in the form book.\n"),
            std::string::npos);
}

TEST_F(ResultEntryTest, AnswersOutOfRangeAreAskedAgainAndZeroRecordsNothing) {
  const int status = Run({
      "3", "-1", "2",      // no race 3, no more pages: asked again; ASCOT
      "7", "2", "900",     // going 7 asked again
      "-2", "2",           // a placing below -1 asked again
      "0", "0",            // odds of nothing: refused and asked again
      "1", "1", "Y", "9",  // no line 9
      "N",
      "Y",  // another result: the YORK race
      "0",  // ... no, none
  });
  EXPECT_EQ(status, 0) << errors;
  EXPECT_EQ(ResultOf(ascotId), (book::RaceResult{2, 900, {{true, 2, {1, 1}}}}));
  EXPECT_FALSE(ResultOf(yorkId).has_value());
  const std::string& transcript = device.transcript();
  EXPECT_NE(transcript.find("You need to input a number between 1 and 3\nwait please ...... \n"),
            std::string::npos);
  EXPECT_EQ(device.pauses(), std::vector<int>{5000});
  EXPECT_NE(transcript.find("Those odds cannot be right. Please type them again.\n"),
            std::string::npos);
}

TEST_F(ResultEntryTest, WhenEveryRaceHasItsResultTheDialogueSaysSoAndEnds) {
  EXPECT_EQ(Run({"2", "3", "100", "1", "1", "1", "N", "Y",  // ASCOT, then another
                 "1", "3", "100", "1", "2", "1", "2", "3", "1", "3", "4", "1", "N", "Y"}),
            0)
      << errors;
  EXPECT_TRUE(ResultOf(ascotId).has_value());
  EXPECT_TRUE(ResultOf(yorkId).has_value());
  EXPECT_NE(device.transcript().find("The form book has no race without a result.\n"),
            std::string::npos);
  EXPECT_EQ(device.keysLeft(), 0U);
}

TEST_F(ResultEntryTest, EveryRaceCanBePickedByItsBookNumberPageByPage) {
  {
    book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kWrite);
    for (int16_t day = 1; day <= 18; ++day) {
      const racecard::TypedRace race = Race("RIPON", day, {"SEA BIRD"});
      formBook.KeepRace(race, book_testing::AnalysisOf(race), "2024-05-01");
    }
  }
  // Races 3 to 20 are RIPON on 1 to 18 June. Page 1 is the 15 newest; -1
  // turns to the rest, then round to the first page; race 3 (RIPON on 1/6,
  // the oldest) is picked there by its number.
  EXPECT_EQ(Run({"-1", "-1", "3", "3", "100", "1", "1", "1", "N", "N"}), 0) << errors;
  EXPECT_TRUE(ResultOf(3).has_value());
  const std::vector<std::string> lines = device.TranscriptLines();
  const auto count = [&](const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
  };
  EXPECT_EQ(count("These races in the form book have no result yet (1 to 15 of 20):"), 2);
  EXPECT_EQ(count("These races in the form book have no result yet (16 to 20 of 20):"), 1);
  EXPECT_EQ(count("   20  RIPON 2.30 on 18/6, 1 runner"), 2);
  EXPECT_EQ(count("    1  YORK 2.30 on 15/6, 3 runners"), 2);
  EXPECT_EQ(count("    3  RIPON 2.30 on 1/6, 1 runner"), 1);
}

// A book of many races numbers them past 32,767: such a race is listed and
// picked by its number; what is no number at all is still refused.
TEST_F(ResultEntryTest, ARaceNumberedBeyondSixteenBitsCanBePicked) {
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE races SET id = 40000 WHERE id = 2;"
                           "UPDATE runners SET race_id = 40000 WHERE race_id = 2;"
                           "UPDATE past_races SET race_id = 40000 WHERE race_id = 2;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  EXPECT_EQ(Run({"99999999999999999999", "40000", "3", "100", "1", "1", "1", "N", "N"}), 0)
      << errors;
  EXPECT_EQ(ResultOf(40000), (book::RaceResult{3, 100, {{true, 1, {1, 1}}}}));
  EXPECT_FALSE(ResultOf(yorkId).has_value());
  const std::string& transcript = device.transcript();
  EXPECT_NE(transcript.find("40000  ASCOT 2.30 on 20/6, 1 runner\n"), std::string::npos)
      << transcript;
  EXPECT_NE(transcript.find("(0 for none) ... 99999999999999999999\n"
                            "The program is expecting a whole number ... \n"
                            "Please try again.\n\n40000\n"),
            std::string::npos)
      << transcript;
}

TEST_F(ResultEntryTest, TheListIsWrittenBlackOnWhiteOnAClearedScreenEachTime) {
  // A first result, then the list again for a second one.
  int lists = 0;
  device.WatchFrames([&](const screen::Screen& screen) {
    if (screen.RowText(1).rfind("These races in the form book have no result yet", 0) != 0) {
      return;
    }
    ++lists;
    const int listed = lists == 1 ? 2 : 1;
    for (int row = 3; row < 3 + listed; ++row) {
      const screen::Cell& cell = screen.At(5, row);
      EXPECT_EQ(cell.attributes.text, screen::kBlack) << "row " << row;
      EXPECT_EQ(cell.attributes.background, screen::kWhite % 8) << "row " << row;
    }
    // Below the list and its question nothing of the screens before.
    for (int row = 6 + listed; row <= screen::kScreenRows; ++row) {
      EXPECT_EQ(screen.RowText(row).find_first_not_of(' '), std::string::npos)
          << "row " << row << ": " << screen.RowText(row);
      EXPECT_EQ(screen.At(1, row).attributes.background, screen::kWhite % 8) << "row " << row;
    }
  });
  EXPECT_EQ(Run({"2", "3", "100", "1", "1", "1", "N", "Y", "0"}), 0) << errors;
  EXPECT_GE(lists, 2);
}

TEST(ResultEntry, ABookThatCannotBeOpenedEndsWithItsMessageAndStatus) {
  TempDir folder;
  testing_support::ScriptedDevice device;
  console::Console con{device};
  std::ostringstream err;
  const std::string missing = folder.Path("missing.book");
  EXPECT_EQ(results::RunResultsCommand(con, missing, err), book::kNoInput);
  EXPECT_EQ(err.str(), missing + ": there is no form book here\n");
  EXPECT_EQ(device.transcript(), "");
}

TEST_F(ResultEntryTest, TheEndOfInputEndsTheDialogueAsItEndsTheProgram) {
  EXPECT_EQ(Run({"2", "3"}), console::kReadFault);
  EXPECT_FALSE(ResultOf(yorkId).has_value());
}

}  // namespace

// Two horses of one name in the form book, through the real binary: the
// runner's name brings the screen that asks which of them it is, and the
// form offered is the one picked, or none; `book horse` says the name is
// shared and shows each horse's runs and what each would be offered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/book_fixture.h"
#include "book/form_book.h"
#include "support/files.h"
#include "support/imported_run.h"
#include "support/run_binary.h"

namespace {

using testing_support::ImportedRun;
using testing_support::RunBinary;
using testing_support::TempDir;

std::string Lines(const std::vector<std::vector<std::string>>& groups) {
  std::string out;
  for (const auto& group : groups) {
    for (const std::string& line : group) {
      out += line + "\n";
    }
  }
  return out;
}

// To the race card, then CATTERICK on 30 June over a mile with NEVER DARK
// and RIVER DANCE; the book knows no RIVER DANCE.
const std::vector<std::string> kCard = {
    "N", "",  "Y", "Y", "Y",           "CATTERICK", "30", "6", "3.00", "N", "1", "0", "NEVER DARK",
    "3", "9", "0", "4", "RIVER DANCE", "4",         "10", "0", "7",    "*", "N", "N"};
// RIVER DANCE has no race typed; no print-out, the end-of-race key, no more
// races.
const std::vector<std::string> kToTheEnd = {"N", "N", "", "N"};

const std::string kPickScreen =
    "The form book knows 2 horses named NEVER DARK:-\n"
    "  1  Never Dark (IRE), last ran 20/5/2001\n"
    "  2  Never Dark (GB), last ran 1/5/2001\n"
    "\n"
    "Which of them is it? (0 for none) ... ";

// A new book that holds one run of each horse, imported with their ids.
void MakeBook(const std::string& path) {
  book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kCreate);
  formBook.ImportRaces({ImportedRun({2001, 5, 1}, "AYR", 1, "Never Dark (GB)", "101"),
                        ImportedRun({2001, 5, 20}, "YORK", 2, "Never Dark (IRE)", "202")});
}

TEST(BookSharedName, TheHorsePickedIsTheOneWhoseFormIsOffered) {
  TempDir dir;
  struct Case {
    std::vector<std::string> pick;   // the answers to the screen
    std::vector<std::string> after;  // what follows for NEVER DARK
    std::string offered;             // the race offered; empty for none
  };
  const std::vector<Case> cases = {
      // The last to run, the Irish horse, is 1 (its run of 20/5, years
      // before the race, shown as more than 56 days before it); the British
      // one 2; neither, the usual questions. Numbers beyond the list are
      // asked again.
      {{"1"},
       {"Y", "N", "N"},
       "  30/4  YORK              10 f     6000  Good/Soft placed  2     7/2"},
      {{"3", "-1", "2"},
       {"Y", "N", "N"},
       "   1/5  AYR               10 f     6000  Good/Soft placed  1     7/2"},
      {{"0"}, {"N"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pick.back());
    // A book of its own: the race each run keeps is a third NEVER DARK.
    const std::string path = dir.Path("form" + c.pick.back() + ".book");
    MakeBook(path);
    const auto run = RunBinary(Lines({kCard, c.pick, c.after, kToTheEnd}),
                               {{"TURFOMEX_PRINTER", "/dev/null"}}, {"--book", path});
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    std::string asked = kPickScreen;
    for (std::size_t i = 0; i < c.pick.size(); ++i) {
      asked += c.pick[i] + "\n" +
               (i + 1 < c.pick.size() ? "Which of them is it? (0 for none) ... " : "");
    }
    EXPECT_NE(run.output.find(asked), std::string::npos) << run.output;
    if (c.offered.empty()) {
      EXPECT_EQ(run.output.find("The form book holds these races of NEVER DARK"),
                std::string::npos);
      EXPECT_NE(run.output.find(asked + "\nDo you have details of it's last race? ... y/n   N\n"),
                std::string::npos)
          << run.output;
    } else {
      EXPECT_NE(run.output.find(asked + "\nThe form book holds these races of NEVER DARK:-\n\n" +
                                c.offered + "\n\nUse the form book's races for NEVER DARK? "),
                std::string::npos)
          << run.output;
    }
  }
}

// Three horses answer to NEVER DARK: two of the files, known by their ids
// (the Irish one also ran abroad), and the races kept under the name; one
// name is one horse however the files spell it.
TEST(BookSharedName, BookHorseShowsEachHorseOfTheNameApartWithItsRunsAndDates) {
  TempDir dir;
  const std::string path = dir.Path("form.book");
  {
    book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kCreate);
    formBook.ImportRaces(
        {ImportedRun({2001, 5, 1}, "AYR", 1, "Never Dark (GB)", "101"),
         ImportedRun({2001, 5, 20}, "YORK", 2, "Never Dark (IRE)", "205"),
         ImportedRun({2001, 4, 8}, "LEOPARDSTOWN", 3, "Never Dark (IRE)", "205", false),
         ImportedRun({2003, 7, 2}, "RIPON", 4, "Pic D'Orhy", "7"),
         ImportedRun({2003, 8, 9}, "THIRSK", 1, "Pic D'orhy", "7")});
    racecard::TypedRace race = book_testing::PatternRace(2);
    race.runners.resize(1);
    race.runners[0].name = "NEVER DARK";
    race.runners[0].form = {book_testing::PastRace("REDCAR", 3, 1, 6)};
    formBook.KeepRace(race, book_testing::AnalysisOf(race), "2024-06-15");
  }
  const auto shared = RunBinary("", {}, {"book", "--book", path, "horse", "Never Dark"});
  ASSERT_EQ(shared.status, 0) << shared.errors;
  const std::string sharedText = shared.output;
  EXPECT_EQ(sharedText.rfind("Never Dark: 1 race kept and 3 imported runs in the form book, "
                             "newest first\n"
                             "\n"
                             "The name is shared by 3 horses, the last to run first:\n"
                             "  1. Never Dark as kept in the book's races, last ran 1/6/2023\n"
                             "  2. Never Dark (IRE), id 205, last ran 20/5/2001\n"
                             "  3. Never Dark (GB), id 101, last ran 1/5/2001\n"
                             "\n"
                             "race 1: RACE 2 ",
                             0),
            0U)
      << sharedText;
  const std::string runsAndOffers =
      "\nImported runs of Never Dark (IRE), id 205, newest first:\n"
      "  20/5/2001 YORK, 10 furlongs, prize 6000, Good/Soft, placed 2, SP 7/2\n"
      "  8/4/2001 LEOPARDSTOWN (abroad), 10 furlongs, prize 6000, Good/Soft, placed 3, SP 7/2\n"
      "\n"
      "Imported runs of Never Dark (GB), id 101, newest first:\n"
      "  1/5/2001 AYR, 10 furlongs, prize 6000, Good/Soft, placed 1, SP 7/2\n"
      "\n"
      "Next time the book offers 1 past race of Never Dark as kept in the book's races:\n"
      "  1. 1/6/2023 REDCAR, 8 furlongs, prize 5000, Good, placed 3, SP 5/2\n"
      "\n"
      "Next time the book offers 1 past race of Never Dark (IRE), id 205:\n"
      "  1. 20/5/2001 YORK, 10 furlongs, prize 6000, Good/Soft, placed 2, SP 7/2\n"
      "\n"
      "Next time the book offers 1 past race of Never Dark (GB), id 101:\n"
      "  1. 1/5/2001 AYR, 10 furlongs, prize 6000, Good/Soft, placed 1, SP 7/2\n";
  ASSERT_GE(sharedText.size(), runsAndOffers.size());
  EXPECT_EQ(sharedText.substr(sharedText.size() - runsAndOffers.size()), runsAndOffers)
      << sharedText;

  // JSON: the last line offers the first horse's runs and names every horse
  // with what it would be offered.
  const auto json = RunBinary("", {}, {"book", "--book", path, "horse", "NEVER DARK", "--json"});
  ASSERT_EQ(json.status, 0) << json.errors;
  const std::string last = json.output.substr(json.output.rfind('\n', json.output.size() - 2) + 1);
  EXPECT_NE(last.find(R"("sharedName":true)"), std::string::npos) << last;
  EXPECT_NE(last.find(R"j({"horse":"id:205","id":"205","lastRun":"2001-05-20",)j"
                      R"j("name":"Never Dark (IRE)","offered":[{"course":"YORK",)j"),
            std::string::npos)
      << last;
  EXPECT_NE(json.output.find(R"j("british":false,"course":"LEOPARDSTOWN","date":"2001-04-08",)j"
                             R"j("furlongs":10,"going":"Good/Soft","horse":"Never Dark (IRE)",)j"
                             R"j("id":"205","placing":3,"prize":6000,"source":"imported")j"),
            std::string::npos)
      << json.output;

  // One horse under two spellings: not shared, shown by its latest name.
  const auto one = RunBinary("", {}, {"book", "--book", path, "horse", "PIC D'ORHY"});
  ASSERT_EQ(one.status, 0) << one.errors;
  EXPECT_EQ(one.output,
            "PIC D'ORHY: 2 imported runs in the form book, newest first\n"
            "\n"
            "Imported runs of Pic D'orhy, newest first:\n"
            "  9/8/2003 THIRSK, 10 furlongs, prize 6000, Good/Soft, placed 1, SP 7/2\n"
            "  2/7/2003 RIPON, 10 furlongs, prize 6000, Good/Soft, placed 4, SP 7/2\n"
            "\n"
            "Next time the book offers 2 past races:\n"
            "  1. 9/8/2003 THIRSK, 10 furlongs, prize 6000, Good/Soft, placed 1, SP 7/2\n"
            "  2. 2/7/2003 RIPON, 10 furlongs, prize 6000, Good/Soft, placed 4, SP 7/2\n");

  // The listing: each horse of the name a line of its own, the ids telling
  // them apart.
  const auto listed = RunBinary("", {}, {"book", "--book", path});
  ASSERT_EQ(listed.status, 0) << listed.errors;
  EXPECT_NE(listed.output.find(path + ": 4 horses, 1 race, 5 imported runs\n"
                                      "\n"
                                      "Horses:\n"
                                      "  NEVER DARK (1 race)\n"
                                      "  Never Dark (GB), id 101 (1 imported run)\n"
                                      "  Never Dark (IRE), id 205 (2 imported runs)\n"
                                      "  Pic D'orhy (2 imported runs)\n"),
            std::string::npos)
      << listed.output;
}

}  // namespace

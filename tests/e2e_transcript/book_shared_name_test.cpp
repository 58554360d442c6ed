// Two horses of one name in the form book, through the real binary: the
// runner's name brings the screen that asks which of them it is, and the
// form offered is the one picked, or none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace

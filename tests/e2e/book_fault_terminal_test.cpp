// The form book damaged while the dialogue uses it, in a real terminal: the
// next runner's look-up in the book ends the program with a runtime error of
// the book's status and its message, the terminal's modes put back; never
// an abort.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "book/form_book.h"
#include "support/files.h"
#include "support/imported_run.h"
#include "support/tmux_pane.h"

namespace {

using testing_support::PaneRun;
using testing_support::TmuxPane;

// No colour, to the race card, then CATTERICK on 30 June over a mile with
// SEA BIRD and RIVER DANCE, each with a race in the book; SEA BIRD's taken
// and not amended. The dialogue then asks for another of SEA BIRD's races,
// and the book is looked at next for RIVER DANCE.
const std::vector<std::string> kToTheFirstRunnersEnd = {
    "N", "",   "Y", "Y",        "Y", "CATTERICK", "30", "6", "3.00",
    "N", "1",  "0", "SEA BIRD", "3", "9",         "0",  "4", "RIVER DANCE",
    "4", "10", "0", "7",        "*", "N",         "N",  "Y", "N"};

TEST(BookFaultInTheDialogue, EndsAsARuntimeErrorWithTheTerminalRestored) {
  if (!TmuxPane::Available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  const struct {
    const char* name;
    const char* damage;  // SQL run on the book by another program
    const char* reason;  // the book's message
  } cases[] = {
      {"column", "ALTER TABLE imported_runs RENAME COLUMN furlongs TO _urlongs",
       "no such column: furlongs"},
      {"table", "DROP TABLE imported_runs", "no such table: imported_runs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const std::string path = dir.Path("form.book");
    {
      book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kCreate);
      formBook.ImportRaces(
          {testing_support::ImportedRun({2001, 5, 1}, "AYR", 1, "Sea Bird (GB)"),
           testing_support::ImportedRun({2001, 5, 1}, "AYR", 2, "River Dance (GB)")});
    }
    TmuxPane pane;
    pane.Start(c.name, PaneRun{.arguments = {"--book", path}});
    pane.Type(kToTheFirstRunnersEnd);
    ASSERT_TRUE(pane.WaitForText("Do you have details of another of it's races?")) << pane.Shown();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const int damaged = sqlite3_exec(db, c.damage, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(damaged, SQLITE_OK);

    pane.Type({"N"});
    ASSERT_TRUE(pane.WaitForFile("status")) << pane.Shown();
    EXPECT_EQ(pane.File("status"), "74\n") << pane.File("errors");
    EXPECT_EQ(pane.File("after"), pane.File("before"));
    // The error and the book's message under it (as long as it is), on
    // the screen; nothing else, on the screen or standard error.
    const std::vector<std::string> rows = pane.Rows();
    const auto error =
        std::find(rows.begin(), rows.end(), "Runtime error 074 at FormBook.RecallForm");
    ASSERT_NE(error, rows.end()) << pane.Shown();
    std::string message;
    for (auto row = error + 1; row != rows.end(); ++row) {
      message += *row;
    }
    EXPECT_EQ(message, path + ": cannot use the book: " + c.reason) << pane.Shown();
    EXPECT_EQ(pane.File("errors"), "");
  }
}

}  // namespace

// One fault, one message, whichever command meets it: a file that is no form
// book is said "turfomex: FILE: ..." on the error stream, the program's name
// first, with the book's status, by every command that opens the book and by
// the dialogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "status/exit_status.h"
#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunBinary;
using testing_support::TempDir;

TEST(OneFaultPrefix, EveryCommandSaysABadBookAlike) {
  TempDir folder;
  const std::string notes = folder.Path("notes.txt");
  testing_support::WriteFile(notes, "SEA BIRD 9/2\n");
  const std::string race = std::string(TURFOMEX_SOURCE_DIR) + "/examples/catterick-flat-race.toml";
  const std::string results = folder.Path("results.csv");
  testing_support::WriteFile(results, "date,course\n");
  const std::string expected =
      "turfomex: " + notes + ": is not a form book (not an SQLite database)\n";
  const std::vector<std::vector<std::string>> commands = {
      {"book", "--book", notes},
      {"book", "--book", notes, "horse", "SEA BIRD"},
      {"results", "--book", notes},
      {"import", "--book", notes, results},
      {"record", "--book", notes},
      {"analyse", "--book", notes, race},
      {"--book", notes},
  };
  for (const std::vector<std::string>& arguments : commands) {
    const auto run = RunBinary("", {}, arguments);
    const std::string shown = arguments.front() + " " + arguments.back();
    EXPECT_EQ(run.status, status::kDataError) << shown;
    EXPECT_EQ(run.errors.substr(0, expected.size()), expected) << shown << "\n" << run.errors;
  }
}

}  // namespace

// One fault, one message, whichever command meets it: a file that is no form
// book is said "turfomex: FILE: ..." on the error stream, the program's name
// first, with the book's status, by every command that opens the book and by
// the dialogue; and a standard output that cannot be written is said the
// same way, with the status of a failed output.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "book/form_book.h"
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

TEST(OneFaultPrefix, EveryCommandSaysAFailedOutputAlike) {
  TempDir folder;
  const std::string empty = folder.Path("empty.book");
  { book::FormBook::Open(empty, book::OpenMode::kCreate); }
  const std::string race = std::string(TURFOMEX_SOURCE_DIR) + "/examples/catterick-flat-race.toml";
  const std::string errors = folder.Path("errors.txt");
  for (const std::string& arguments : {"analyse " + race, "analyse --summary " + race,
                                       "book --book " + empty, "book --book " + empty + " check",
                                       "record --book " + empty, "record --json --book " + empty}) {
    const std::string command =
        std::string(TURFOMEX_BINARY) + " " + arguments + " >/dev/full 2>" + errors;
    const int ended = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(ended)) << arguments;
    EXPECT_EQ(WEXITSTATUS(ended), status::kIoError) << arguments;
    const std::string said = testing_support::ReadFile(errors);
    EXPECT_EQ(said.rfind("turfomex: ", 0), 0U) << arguments << "\n" << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << arguments << "\n" << said;
  }
}

}  // namespace

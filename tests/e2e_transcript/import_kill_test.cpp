// A kill during an import: the real binary imports a big generated season
// and is killed while the file's transaction is open; the book then holds
// none of the file's runs or all of them, never a part, and the import
// repeated brings in every run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "book/form_book.h"
#include "resultsfile/results_generator.h"
#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunBinary;
using testing_support::TempDir;

// Starts `turfomex import --book BOOK FILE` with its output to /dev/null.
pid_t StartImport(const std::string& bookPath, const std::string& file) {
  const pid_t child = fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    execl(TURFOMEX_BINARY, TURFOMEX_BINARY, "import", "--book", bookPath.c_str(), file.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

std::uintmax_t SizeOf(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : size;
}

TEST(ImportKill, AKilledImportLeavesTheFilesRunsAllInOrNone) {
  TempDir dir;
  const std::string season = dir.Path("season.csv");
  {
    std::ofstream out(season);
    testing_support::WriteSeason(out, resultsfile::Layout::kScraper, 200000, 5);
  }
  // The runs of the whole file, from an import left to finish.
  const std::string whole = dir.Path("whole.book");
  ASSERT_EQ(RunBinary("", {}, {"import", "--book", whole, season}).status, 0);
  const int64_t all = book::FormBook::Open(whole, book::OpenMode::kRead).ImportedRunCount();
  ASSERT_GT(all, 150000);

  const std::string killed = dir.Path("killed.book");
  const pid_t child = StartImport(killed, season);
  ASSERT_GT(child, 0);
  // Killed once the open transaction has spilled pages into the journal.
  int status = 0;
  bool ended = false;
  while (SizeOf(killed + "-wal") < 4u * 1024 * 1024) {
    if (waitpid(child, &status, WNOHANG) == child) {
      ended = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!ended) {
    ::kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, &status, 0), child);
  }
  EXPECT_TRUE(WIFSIGNALED(status)) << "the import ended before it could be killed";
  const int64_t kept = book::FormBook::Open(killed, book::OpenMode::kWrite).ImportedRunCount();
  EXPECT_TRUE(kept == 0 || kept == all) << kept << " of " << all;
  EXPECT_EQ(kept, 0);  // killed inside the transaction

  ASSERT_EQ(RunBinary("", {}, {"import", "--book", killed, season}).status, 0);
  EXPECT_EQ(book::FormBook::Open(killed, book::OpenMode::kRead).ImportedRunCount(), all);
}

}  // namespace

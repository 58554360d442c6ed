// A second program on a book waits for the first: a program that holds the
// write lock for longer than SQLite's usual few seconds (as a long import
// does) is waited for, and the change is then made.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "book/form_book.h"
#include "support/files.h"
#include "support/imported_run.h"

namespace {

TEST(BookWait, AWriterWaitsForAnotherThatHoldsTheBookLongerThanFiveSeconds) {
  testing_support::TempDir dir;
  const std::string path = dir.Path("form.book");
  book::FormBook::Open(path, book::OpenMode::kCreate);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    sqlite3* db = nullptr;
    const bool locked = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    const char byte = locked ? 'y' : 'n';
    [[maybe_unused]] const ssize_t written = ::write(ready[1], &byte, 1);
    ::usleep(6'000'000);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ::_exit(0);
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(byte, 'y');

  const auto start = std::chrono::steady_clock::now();
  int64_t added = 0;
  EXPECT_NO_THROW({
    book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kWrite);
    added = formBook.ImportRaces({testing_support::ImportedRun({2026, 5, 1}, "AYR", 1, "Waited")})
                .added;
  });
  const double waited =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(added, 1);
  EXPECT_GT(waited, 5.0);
  int status = 0;
  ::waitpid(child, &status, 0);
}

}  // namespace

// Books that cannot be used: each is refused with a message naming the file
// and what is wrong and the exit status for it, and the file is left exactly
// as it was, whether the book was to be read, written or made if missing.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "book/book_error.h"
#include "book/book_fixture.h"
#include "book/form_book.h"
#include "support/files.h"

namespace {

using book::FormBook;
using book::OpenMode;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

constexpr OpenMode kEveryMode[] = {OpenMode::kRead, OpenMode::kWrite, OpenMode::kCreate};

struct Outcome {
  int status = 0;  // 0 when the book opened
  std::string message;
};

// Opens the book and, when it is only to be read, reads all of it, as the
// listings and the export do.
Outcome TryOpen(const std::string& path, OpenMode mode) {
  try {
    FormBook formBook = FormBook::Open(path, mode);
    if (mode == OpenMode::kRead) {
      formBook.Horses();
      formBook.Races();
      formBook.ForEachRace([](const book::KeptRace&) { return true; });
    }
    return {};
  } catch (const book::BookError& error) {
    return {error.status(), error.what()};
  }
}

void Execute(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
  ASSERT_EQ(code, SQLITE_OK) << sql;
}

// A book of 20 races, closed so that everything is in the main file.
void MakeBook(const std::string& path) {
  std::vector<racecard::TypedRace> races;
  std::vector<book::KeptVerdicts> analyses;
  for (int n = 1; n <= 20; ++n) {
    races.push_back(book_testing::PatternRace(n));
    analyses.push_back(book_testing::AnalysisOf(races.back()));
  }
  std::vector<FormBook::RaceToKeep> keep;
  for (std::size_t i = 0; i < races.size(); ++i) {
    keep.push_back({&races[i], &analyses[i], "2024-06-15"});
  }
  FormBook::Open(path, OpenMode::kCreate).KeepRaces(keep);
}

struct BadBook {
  const char* what;
  std::function<void(const std::string& path)> make;
  int status;
  const char* says;
};

const BadBook kBadBooks[] = {
    {"a text file", [](const std::string& p) { WriteFile(p, "SEA BIRD 9/2\nLAND ROVER 3/1\n"); },
     book::kDataError, "not a form book (not an SQLite database)"},
    {"a short file", [](const std::string& p) { WriteFile(p, "SQLite format 3"); },
     book::kDataError, "not an SQLite database"},
    {"another program's database",
     [](const std::string& p) {
       Execute(p, "CREATE TABLE notes (x); INSERT INTO notes VALUES (1)");
     },
     book::kDataError, "is an SQLite database but not a TURFOMEX form book"},
    {"a book from a newer version",
     [](const std::string& p) {
       MakeBook(p);
       Execute(p, "PRAGMA user_version = 7");
     },
     book::kDataError,
     "was written by a newer TURFOMEX (book version 7; this program reads "
     "versions up to 6)"},
    {"a book with no version",
     [](const std::string& p) {
       MakeBook(p);
       Execute(p, "PRAGMA user_version = 0");
     },
     book::kDataError, "damaged form book (it has no version)"},
    {"a book with a table missing",
     [](const std::string& p) {
       MakeBook(p);
       Execute(p, "DROP TABLE finishes");
     },
     book::kDataError, "its table \"finishes\" is missing"},
    {"a version 1 book without its past races",
     [](const std::string& p) {
       MakeBook(p);
       Execute(p, "DROP TABLE past_races; PRAGMA user_version = 1");
     },
     book::kDataError, "its table \"past_races\" is missing"},
    {"a book whose schema text lost one byte of a column's name",
     [](const std::string& p) {
       MakeBook(p);
       std::string bytes = ReadFile(p);
       const std::string column = "course TEXT NOT NULL,\n  furlongs";
       const std::size_t at = bytes.find(column, bytes.find("CREATE TABLE past_races"));
       ASSERT_NE(at, std::string::npos);
       bytes[at + column.size() - 8] = '_';
       WriteFile(p, bytes);
     },
     book::kDataError,
     "is a damaged form book (its table \"past_races\" has no column \"furlongs\")"},
    {"a book damaged inside",
     [](const std::string& p) {
       MakeBook(p);
       std::string bytes = ReadFile(p);
       // Pages 3 onwards hold the races; their headers go.
       for (std::size_t at = 2 * 4096; at + 64 < bytes.size(); at += 4096) {
         bytes.replace(at, 64, 64, '\xA5');
       }
       WriteFile(p, bytes);
     },
     book::kDataError, "damaged"},
    {"a book cut short",
     [](const std::string& p) {
       MakeBook(p);
       const std::string bytes = ReadFile(p);
       WriteFile(p, bytes.substr(0, bytes.size() / 2));
     },
     book::kDataError, "damaged"},
    {"a book whose first page is damaged",
     [](const std::string& p) {
       MakeBook(p);
       std::string bytes = ReadFile(p);
       bytes.replace(100, 300, 300, '\x7F');
       WriteFile(p, bytes);
     },
     book::kDataError, "damaged"},
};

TEST(BadBook, IsRefusedWithItsNameAndStatusAndLeftAsItWas) {
  for (const BadBook& bad : kBadBooks) {
    for (OpenMode mode : kEveryMode) {
      TempDir folder;
      const std::string path = folder.Path("bad.book");
      bad.make(path);
      const std::string before = ReadFile(path);
      const Outcome outcome = TryOpen(path, mode);
      SCOPED_TRACE(std::string(bad.what) + ", mode " + std::to_string(static_cast<int>(mode)));
      EXPECT_EQ(outcome.status, bad.status) << outcome.message;
      EXPECT_EQ(outcome.message.rfind(path + ": ", 0), 0U) << outcome.message;
      EXPECT_NE(outcome.message.find(bad.says), std::string::npos) << outcome.message;
      EXPECT_TRUE(ReadFile(path) == before) << "the file was changed";
    }
  }
}

TEST(BadBook, AMissingBookIsMadeOnlyWhenAskedAndNeverInAMissingFolder) {
  TempDir folder;
  const std::string path = folder.Path("new.book");
  for (OpenMode mode : {OpenMode::kRead, OpenMode::kWrite}) {
    const Outcome outcome = TryOpen(path, mode);
    EXPECT_EQ(outcome.status, book::kNoInput);
    EXPECT_EQ(outcome.message, path + ": there is no form book here");
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  const std::string deeper = folder.Path("season/2024/new.book");
  for (OpenMode mode : kEveryMode) {
    EXPECT_NE(TryOpen(deeper, mode).status, 0);
  }
  const Outcome outcome = TryOpen(deeper, OpenMode::kCreate);
  EXPECT_EQ(outcome.status, book::kIoError);
  EXPECT_EQ(outcome.message,
            deeper + ": cannot make the book: there is no folder " + folder.Path("season/2024"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path("season")));

  EXPECT_EQ(TryOpen(folder.path(), OpenMode::kCreate).status, book::kIoError);
  EXPECT_NE(TryOpen(folder.path(), OpenMode::kRead).message.find("is a folder"), std::string::npos);
}

TEST(BadBook, AnEmptyFileOrDatabaseIsABookOnlyWhenOneIsToBeMade) {
  TempDir folder;
  const std::string empty = folder.Path("empty.book");
  WriteFile(empty, "");
  const std::string blank = folder.Path("blank.book");
  Execute(blank, "CREATE TABLE t (x); DROP TABLE t");
  ASSERT_GT(ReadFile(blank).size(), 0U);
  for (const std::string& path : {empty, blank}) {
    for (OpenMode mode : {OpenMode::kRead, OpenMode::kWrite}) {
      const Outcome outcome = TryOpen(path, mode);
      EXPECT_EQ(outcome.status, book::kDataError) << path;
      EXPECT_NE(outcome.message.find("empty"), std::string::npos) << outcome.message;
    }
    EXPECT_EQ(TryOpen(path, OpenMode::kCreate).status, 0) << path;
    EXPECT_EQ(FormBook::Open(path, OpenMode::kRead).RaceCount(), 0);
  }
}

// A program killed in the middle of making a book leaves the file with some
// of its pages written and the journal that undoes them (a hot journal). A
// connection that may only read cannot undo them, so the book once read
// "read-only" for ever after; it is rolled back and made like a new file.
TEST(BadBook, ABookLeftHalfMadeByAKilledProgramIsRolledBackAndMade) {
  TempDir folder;
  const std::string path = folder.Path("half-made.book");
  const pid_t child = ::fork();
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // A cache of one page spills the transaction's pages into the file.
    const int code = sqlite3_exec(db,
                                  "PRAGMA cache_size = 1; BEGIN; CREATE TABLE t (x);"
                                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                  "WHERE i < 2000) INSERT INTO t SELECT randomblob(200) FROM n;",
                                  nullptr, nullptr, nullptr);
    ::_exit(code == SQLITE_OK ? 0 : 1);  // killed, as it were: no commit, no close
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_GT(ReadFile(path).size(), 0U);
  ASSERT_GT(ReadFile(path + "-journal").size(), 0U);

  const Outcome outcome = TryOpen(path, OpenMode::kCreate);
  EXPECT_EQ(outcome.status, 0) << outcome.message;
  EXPECT_EQ(FormBook::Open(path, OpenMode::kRead).RaceCount(), 0);
}

// Runs open as a user who may not write the file or its folder: as root, in a
// child process that gives up root (root may write anything); otherwise here.
Outcome OpenWithoutWriteAccess(const std::string& path, OpenMode mode) {
  if (::geteuid() != 0) {
    return TryOpen(path, mode);
  }
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    return {-1, "pipe"};
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    constexpr uid_t kNobody = 65534;
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      ::_exit(125);
    }
    const Outcome outcome = TryOpen(path, mode);
    const ssize_t written = ::write(pipeEnds[1], outcome.message.data(), outcome.message.size());
    ::_exit(written < 0 ? 126 : outcome.status);
  }
  ::close(pipeEnds[1]);
  Outcome outcome;
  char chunk[512];
  for (ssize_t got; (got = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;) {
    outcome.message.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

TEST(BadBook, AReadOnlyBookIsRefusedForWritingAndStillRead) {
  TempDir folder;
  ::chmod(folder.path().c_str(), 0777);  // the journal can be kept beside it
  const std::string path = folder.Path("locked.book");
  MakeBook(path);
  ::chmod(path.c_str(), 0444);
  const std::string before = ReadFile(path);
  for (OpenMode mode : {OpenMode::kWrite, OpenMode::kCreate}) {
    const Outcome outcome = OpenWithoutWriteAccess(path, mode);
    EXPECT_EQ(outcome.status, book::kIoError) << outcome.message;
    EXPECT_EQ(outcome.message, path + ": cannot write the book: it is read-only");
  }
  EXPECT_EQ(OpenWithoutWriteAccess(path, OpenMode::kRead).status, 0)
      << OpenWithoutWriteAccess(path, OpenMode::kRead).message;
  EXPECT_TRUE(ReadFile(path) == before);
}

TEST(BadBook, ABookInAReadOnlyFolderIsRefusedForWritingAndStillRead) {
  TempDir folder;
  const std::string shelf = folder.Path("shelf");
  std::filesystem::create_directory(shelf);
  const std::string path = shelf + "/shelved.book";
  MakeBook(path);
  ::chmod(path.c_str(), 0666);
  ::chmod(folder.path().c_str(), 0755);
  ::chmod(shelf.c_str(), 0555);
  const std::string before = ReadFile(path);
  // A copy on a shelf that takes no journal is read as it stands.
  const Outcome reading = OpenWithoutWriteAccess(path, OpenMode::kRead);
  EXPECT_EQ(reading.status, 0) << reading.message;
  for (OpenMode mode : {OpenMode::kWrite, OpenMode::kCreate}) {
    const Outcome outcome = OpenWithoutWriteAccess(path, mode);
    EXPECT_EQ(outcome.status, book::kIoError) << outcome.message;
    EXPECT_EQ(outcome.message.rfind(path + ": ", 0), 0U) << outcome.message;
    EXPECT_NE(outcome.message.find("the folder " + shelf + " is read-only"), std::string::npos)
        << outcome.message;
  }
  const Outcome making = OpenWithoutWriteAccess(shelf + "/new.book", OpenMode::kCreate);
  EXPECT_EQ(making.status, book::kIoError);
  EXPECT_EQ(making.message,
            shelf + "/new.book: cannot make the book: the folder " + shelf + " is read-only");
  ::chmod(shelf.c_str(), 0755);
  EXPECT_TRUE(ReadFile(path) == before);
  EXPECT_FALSE(std::filesystem::exists(shelf + "/new.book"));
}

}  // namespace

namespace {

// The number of a process that has ended.
int64_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) {
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

TEST(BadBook, AfterAnUncleanEndTheNextWriterChecksTheWholeBook) {
  TempDir folder;
  const std::string path = folder.Path("unclean.book");
  MakeBook(path);
  // Damage that no open finds: an index that does not match its table.
  Execute(path,
          "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, "
          "'runners(horse_key)', 'runners(age)') WHERE name = 'runners_by_key'");
  // Closed cleanly: opened for writing without reading the whole file, and
  // its own row taken away again.
  EXPECT_EQ(TryOpen(path, OpenMode::kWrite).status, 0);
  {
    FormBook formBook = FormBook::Open(path, OpenMode::kWrite);
    EXPECT_FALSE(formBook.CheckWhole().empty());
  }
  // A writer that is no longer running left its row.
  Execute(path, "INSERT INTO writers (pid, opened) VALUES (" + std::to_string(EndedProcess()) +
                    ", 'then')");
  const Outcome outcome = TryOpen(path, OpenMode::kWrite);
  EXPECT_EQ(outcome.status, book::kDataError);
  EXPECT_NE(outcome.message.find("ended uncleanly"), std::string::npos) << outcome.message;
  // Read, it is still read (the check is the writers').
  EXPECT_EQ(TryOpen(path, OpenMode::kRead).status, 0);
}

TEST(BadBook, ABookClosedCleanlyLeavesNoWriterAndAnEndedOneIsCleared) {
  TempDir folder;
  const std::string path = folder.Path("clean.book");
  MakeBook(path);
  Execute(path, "INSERT INTO writers (pid, opened) VALUES (" + std::to_string(EndedProcess()) +
                    ", 'then')");
  { FormBook formBook = FormBook::Open(path, OpenMode::kWrite); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM writers", -1, &stmt, nullptr);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), 0);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

}  // namespace

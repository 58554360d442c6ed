// The book under processes that run at once or die: two writers keeping races
// in the same book at the same time, and a writer killed with SIGKILL at 200
// random moments, after each of which the book is whole and holds every race
// that was committed and nothing of a race that was not.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "book/book_error.h"
#include "book/book_fixture.h"
#include "book/form_book.h"
#include "support/files.h"

extern char** environ;

namespace {

using testing_support::TempDir;

// The writer helper, running, with its standard output and error on pipes.
class Writer {
 public:
  Writer(const std::string& book, int64_t first, int64_t count) {
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) {
      throw std::runtime_error("pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    for (int fd : {out[0], out[1], err[0], err[1]}) {
      posix_spawn_file_actions_addclose(&actions, fd);
    }
    std::string program = TURFOMEX_BOOK_WRITER;
    std::string firstText = std::to_string(first);
    std::string countText = std::to_string(count);
    std::string bookText = book;
    char* argv[] = {program.data(), bookText.data(), firstText.data(), countText.data(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) {
      throw std::runtime_error("posix_spawn");
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer() {
    if (pid_ > 0) {
      Kill();
    }
    ::close(out_);
    ::close(err_);
  }

  void Kill() {
    ::kill(pid_, SIGKILL);
    Wait();
  }
  // Waits for the end and gives the exit status, or 128 + the signal.
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // Reads standard output until a line "open" has come (or it ends).
  void WaitUntilOpen() {
    char chunk[256];
    while (read_.find("open\n") == std::string::npos) {
      const ssize_t got = ::read(out_, chunk, sizeof chunk);
      if (got <= 0) {
        return;
      }
      read_.append(chunk, static_cast<std::size_t>(got));
    }
  }
  // The lines written; call once the process has ended.
  static std::string Drain(int fd) {
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;) {
      text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
  }
  std::string Output() const { return read_ + Drain(out_); }
  std::string Errors() const { return Drain(err_); }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string read_;
};

int64_t CountLines(const std::string& text, const std::string& start = "") {
  int64_t count = 0;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    count += text.compare(at, start.size(), start) == 0 ? 1 : 0;
  }
  return count;
}

std::string IntegrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  std::string result;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      result += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
  } else {
    result = sqlite3_errmsg(db);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return result;
}

// Every race in the book is a whole pattern race, and they are the races
// first, first + 1, ... in the order kept.
void ExpectWholePatternRaces(book::FormBook& formBook, int64_t first) {
  int64_t n = first;
  formBook.ForEachRace([&](const book::KeptRace& kept) {
    const racecard::TypedRace expected = book_testing::PatternRace(n);
    EXPECT_EQ(kept.race, expected) << "race " << kept.summary.id << " is not whole";
    EXPECT_EQ(kept.analysis, book_testing::AnalysisOf(expected));
    ++n;
    return true;
  });
}

TEST(BookProcesses, TwoWritersAtOnceKeepEveryRace) {
  TempDir folder;
  const std::string path = folder.Path("shared.book");
  constexpr int64_t kEach = 150;
  {
    // Both start on a book that does not exist yet: both make it.
    Writer one(path, 1, kEach);
    Writer two(path, 100001, kEach);
    const int statusOne = one.Wait();
    const int statusTwo = two.Wait();
    EXPECT_EQ(statusOne, 0) << one.Errors();
    EXPECT_EQ(statusTwo, 0) << two.Errors();
    EXPECT_EQ(one.Errors() + two.Errors(), "");
    EXPECT_EQ(CountLines(one.Output(), "kept "), kEach);
    EXPECT_EQ(CountLines(two.Output(), "kept "), kEach);
  }
  EXPECT_EQ(IntegrityCheck(path), "ok");
  book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kRead);
  EXPECT_EQ(formBook.RaceCount(), 2 * kEach);
  int64_t seenOne = 0;
  int64_t seenTwo = 0;
  formBook.ForEachRace([&](const book::KeptRace& kept) {
    // Each writer's races are whole and in its own order, however interleaved.
    const int64_t n = std::stoll(kept.race.course.substr(5));
    const int64_t expected = n > 100000 ? 100001 + seenTwo++ : 1 + seenOne++;
    EXPECT_EQ(n, expected);
    EXPECT_EQ(kept.race, book_testing::PatternRace(n));
    return true;
  });
}

TEST(BookProcesses, AWriterKilledAtAnyMomentLeavesWholeRacesOnly) {
  constexpr int kKills = 200;
  // A fixed seed, so that a failure can be run again; TURFOMEX_CRASH_SEED
  // tries others.
  const char* seedSetting = std::getenv("TURFOMEX_CRASH_SEED");
  const unsigned seed = seedSetting != nullptr
                            ? static_cast<unsigned>(std::strtoul(seedSetting, nullptr, 10))
                            : 20260615U;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Half the kills come at any moment from the start, the book being made
  // or opened; half at any moment of the first races kept once it is open.
  std::uniform_int_distribution<int> microseconds(0, 20000);

  TempDir folder;
  const std::string path = folder.Path("killed.book");
  int64_t kept = 0;
  int64_t racesInFlight = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    std::string reported;
    {
      Writer writer(path, 1 + kept, 1000000);
      if (kill % 2 == 1) {
        writer.WaitUntilOpen();
      }
      std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
      writer.Kill();
      reported = writer.Output();
    }
    const int64_t committed = CountLines(reported, "kept ");
    if (CountLines(reported, "open") == 0) {
      // Killed before it had the book open: the book may be missing or cut
      // short while being made, but whatever there is must do as a book.
      try {
        book::FormBook made = book::FormBook::Open(path, book::OpenMode::kCreate);
        ASSERT_EQ(made.RaceCount(), kept) << "kill " << kill;
      } catch (const book::BookError& error) {
        FAIL() << "kill " << kill << ": " << error.what();
      }
    }
    ASSERT_EQ(IntegrityCheck(path), "ok") << "kill " << kill;
    book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kRead);
    const int64_t count = formBook.RaceCount();
    // The race whose commit came before the line saying so may be there too.
    ASSERT_GE(count, kept + committed) << "kill " << kill << ": a committed race is lost";
    ASSERT_LE(count, kept + committed + 1) << "kill " << kill;
    racesInFlight += count - kept - committed;
    kept = count;
  }
  book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kRead);
  ExpectWholePatternRaces(formBook, 1);
  RecordProperty("racesKept", static_cast<int>(kept));
  RecordProperty("killedBetweenCommitAndReport", static_cast<int>(racesInFlight));
}

}  // namespace

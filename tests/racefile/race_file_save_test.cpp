// Saving a race: a safe name of its own in the folder, never over another
// file, the whole file or none, and an error text instead of a throw.
#include "racefile/race_file_save.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "racefile/race_file_name.h"
#include "racefile/race_file_writer.h"
#include "support/files.h"

namespace racefile {
namespace {

namespace fs = std::filesystem;

// The date parts 5 and 7 are fixed, so each name expected for these races contains 05-07, and a
// test varies only the course and the time.
racecard::TypedRace Race(const std::string& course, const std::string& time) {
  racecard::TypedRace race{racecard::kFlat, course, 5, 7, time, 8, {}};
  race.runners.push_back({"SEA BIRD", 3, 126, 4, std::nullopt, {}});
  return race;
}

TEST(RaceFileName, KeepsOnlyWhatIsSafeInAFileName) {
  struct Case {
    const char* course;
    const char* time;
    const char* name;
  };
  // Each unsafe character becomes one underscore and runs are not joined: the seven characters of
  // the last time give seven underscores. The accented letter in CHÂTEAU is one character of
  // several bytes and still gives only one. A dot or dash is replaced just at the start of a part,
  // so "../../etc/passwd" keeps its inner dots but loses its slashes and its first dot, and can
  // neither leave the folder nor be hidden. An empty part becomes a lone underscore.
  const Case cases[] = {
      {"CATTERICK", "2.30", "CATTERICK-05-07-2.30.toml"},
      {"FONTWELL PARK", "1:45 pm", "FONTWELL_PARK-05-07-1_45_pm.toml"},
      {"../../etc/passwd", "x", "_._.._etc_passwd-05-07-x.toml"},
      {".hidden", "-rf", "_hidden-05-07-_rf.toml"},
      {"", "", "_-05-07-_.toml"},
      {"CHÂTEAU", "2.30", "CH_TEAU-05-07-2.30.toml"},
      {"A\tB\x01", "*?\"<>|\\", "A_B_-05-07-_______.toml"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RaceFileName(Race(c.course, c.time)), c.name) << c.course;
  }
}

TEST(SaveRaceFile, MakesTheFolderAndNumbersTheNamesThatAreTaken) {
  testing_support::TempDir temp;
  const std::string folder = temp.Path("races/june");
  const racecard::TypedRace race = Race("CATTERICK", "2.30");
  const std::string expected[] = {"CATTERICK-05-07-2.30.toml", "CATTERICK-05-07-2.30-2.toml",
                                  "CATTERICK-05-07-2.30-3.toml"};
  // The order matters: every pass leaves its file in place, so the next save finds one more name
  // taken. Numbering starts at 2, since the plain name counts as the first.
  for (const std::string& name : expected) {
    const SaveResult saved = SaveRaceFile(race, folder);
    ASSERT_TRUE(saved.saved()) << saved.error;
    EXPECT_EQ(saved.path, folder + "/" + name);
    EXPECT_EQ(testing_support::ReadFile(saved.path), WriteRaceFile(race));
  }
  // The first file was not touched by the later saves, and no temporary
  // file is left behind.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // A temporary file's name starts with a dot, so checking for the C of CATTERICK catches one
    // left behind.
    EXPECT_EQ(entry.path().filename().string().front(), 'C') << entry.path();
    ++files;
  }
  EXPECT_EQ(files, 3);
}

TEST(SaveRaceFile, SavesAsANewNameBesideAFileOfTheSameName) {
  testing_support::TempDir temp;
  const std::string taken = temp.Path("YORK-05-07-3.00.toml");
  testing_support::WriteFile(taken, "kept");
  const SaveResult saved = SaveRaceFile(Race("YORK", "3.00"), temp.path());
  ASSERT_TRUE(saved.saved()) << saved.error;
  EXPECT_EQ(saved.path, temp.Path("YORK-05-07-3.00-2.toml"));
  EXPECT_EQ(testing_support::ReadFile(taken), "kept");
}

TEST(SaveRaceFile, GivesAnErrorTextWhenTheFolderCannotBeUsed) {
  testing_support::TempDir temp;
  const std::string file = temp.Path("a-file");
  testing_support::WriteFile(file, "");
  // A plain file stands where a parent folder is needed, so the folder cannot be made, and the
  // error text has to name the path at fault.
  const SaveResult underFile = SaveRaceFile(Race("YORK", "3.00"), file + "/races");
  EXPECT_FALSE(underFile.saved());
  EXPECT_NE(underFile.error.find(file), std::string::npos) << underFile.error;
  EXPECT_TRUE(underFile.path.empty());

  if (::geteuid() != 0) {  // root writes in any folder
    const std::string locked = temp.Path("locked");
    fs::create_directory(locked);
    // Read and execute without write lets the save look into the folder but not create a file
    // there.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const SaveResult refused = SaveRaceFile(Race("YORK", "3.00"), locked);
    EXPECT_FALSE(refused.saved());
    EXPECT_NE(refused.error.find("cannot write in the folder"), std::string::npos);
  }
}

// Directory order is unspecified, so the names are sorted to be compared as a list. Dot files are
// included, which is how leftover temporary files show up, and they sort ahead of the capital
// letters.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RaceFileName, CarriesTheYearWhenItIsKnown) {
  racecard::TypedRace race = Race("CATTERICK", "2.30");
  // The year goes between the 05-07 part and the time; the other tests leave it unset and expect
  // no gap for it.
  race.year = 2026;
  EXPECT_EQ(RaceFileName(race), "CATTERICK-05-07-2026-2.30.toml");
}

TEST(SaveRaceFile, AFolderEndingInASlashGivesAPathWithOneSlash) {
  testing_support::TempDir temp;
  const SaveResult saved = SaveRaceFile(Race("YORK", "3.00"), temp.path() + "/");
  ASSERT_TRUE(saved.saved()) << saved.error;
  EXPECT_EQ(saved.path, temp.Path("YORK-05-07-3.00.toml"));
}

TEST(SaveRaceFile, TriesEveryNumberUpToTenThousandThenSaysEveryNameIsTaken) {
  testing_support::TempDir temp;
  testing_support::WriteFile(temp.Path("YORK-05-07-3.00.toml"), "");
  // The plain name and the numbers 2 to 9999 make 9999 files, so 10000 is the one name left to
  // find.
  for (int number = 2; number < 10000; ++number) {
    testing_support::WriteFile(temp.Path("YORK-05-07-3.00-" + std::to_string(number) + ".toml"),
                               "");
  }
  // Both ways of writing are tried: a file without a name until it is complete, and a temporary
  // file with a name.
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed);
    SaveCalls calls = SystemSaveCalls();
    calls.unnamedFile = unnamed;
    const SaveResult last = SaveRaceFile(Race("YORK", "3.00"), temp.path(), calls);
    ASSERT_TRUE(last.saved()) << last.error;
    EXPECT_EQ(last.path, temp.Path("YORK-05-07-3.00-10000.toml"));
    const SaveResult none = SaveRaceFile(Race("YORK", "3.00"), temp.path(), calls);
    EXPECT_FALSE(none.saved());
    EXPECT_EQ(none.error,
              "cannot save in " + temp.path() + ": every name for YORK-05-07-3.00.toml is taken");
    // Still 10000 entries after the refusal, so the failed save left no temporary file either.
    EXPECT_EQ(Names(temp.path()).size(), 10000u);
    // Frees number 10000 again; without this the second pass would have no name left for its first
    // save.
    fs::remove(last.path);
  }
}

// Under a name of the caller's: saved whole under that name alone, and a
// name taken refused as taken, the other file untouched and nothing left.
TEST(SaveRaceFileAs, SavesUnderTheNameGivenOrRefusesItWhenTaken) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed);
    testing_support::TempDir temp;
    SaveCalls calls = SystemSaveCalls();
    calls.unnamedFile = unnamed;
    const racecard::TypedRace race = Race("YORK", "3.00");
    // The folder "out" does not exist yet, so this save has to make it as well.
    const SaveResult saved = SaveRaceFileAs(race, temp.Path("out"), "york-race-7.toml", calls);
    ASSERT_TRUE(saved.saved()) << saved.error;
    EXPECT_FALSE(saved.taken);
    EXPECT_EQ(saved.path, temp.Path("out/york-race-7.toml"));
    EXPECT_EQ(testing_support::ReadFile(saved.path), WriteRaceFile(race));

    testing_support::WriteFile(temp.Path("out/other.toml"), "another file\n");
    const SaveResult taken = SaveRaceFileAs(race, temp.Path("out"), "other.toml", calls);
    EXPECT_FALSE(taken.saved());
    // The flag lets a caller tell a taken name from other failures without reading the error text.
    EXPECT_TRUE(taken.taken);
    EXPECT_EQ(taken.path, "");
    EXPECT_EQ(taken.error,
              "cannot save as " + temp.Path("out/other.toml") + ": " + std::strerror(EEXIST));
    EXPECT_EQ(testing_support::ReadFile(temp.Path("out/other.toml")), "another file\n");
    EXPECT_EQ(Names(temp.Path("out")),
              (std::vector<std::string>{"other.toml", "york-race-7.toml"}));
  }
}

// Calls that fail as a full or failing disk does.
ssize_t FailingWrite(int, const void*, std::size_t) {
  errno = EIO;
  return -1;
}
ssize_t WriteOneByteThenFail(int fd, const void* bytes, std::size_t count) {
  static bool wrote = false;
  // The flag flips on each call: the first writes one byte, the second fails. A save that stops at
  // the failure uses exactly two calls, so the next save starts again with the short write.
  wrote = !wrote;
  return wrote ? ::write(fd, bytes, count > 0 ? 1 : 0) : FailingWrite(fd, bytes, count);
}
ssize_t WriteNothing(int, const void*, std::size_t) {
  // Zero is not an error and sets no errno, yet repeating such a write could loop forever. The
  // save is expected to give up and report a full disk.
  return 0;
}
int FailingSync(int) {
  errno = EIO;
  return -1;
}
ssize_t CrashingWrite(int fd, const void* bytes, std::size_t count) {
  // Half of the bytes reach the file before the kill, so what is left is a partial file. SIGKILL
  // cannot be caught, so no cleanup code in the child gets to run.
  if (::write(fd, bytes, count / 2) < 0) {
    return -1;
  }
  ::kill(::getpid(), SIGKILL);
  return -1;
}

TEST(SaveRaceFile, AFailedWriteOrFlushRefusesTheSaveAndLeavesNothing) {
  struct Case {
    const char* what;
    ssize_t (*write)(int, const void*, std::size_t);
    int (*fsync)(int);
    const char* says;
  };
  const Case cases[] = {
      {"a write that fails", FailingWrite, ::fsync, "Input/output error"},
      {"a write that fails after one byte", WriteOneByteThenFail, ::fsync, "Input/output error"},
      {"a write that writes nothing", WriteNothing, ::fsync, "No space left on device"},
      {"a flush that fails", ::write, FailingSync, "Input/output error"},
  };
  for (const Case& c : cases) {
    for (const bool unnamed : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (unnamed ? ", unnamed file" : ", named file"));
      testing_support::TempDir temp;
      // The calls are passed in the order write, flush, unnamed; each case replaces at most one of
      // the two functions, so the failure can come only from that one.
      const SaveResult result =
          SaveRaceFile(Race("YORK", "3.00"), temp.path(), SaveCalls{c.write, c.fsync, unnamed});
      EXPECT_FALSE(result.saved());
      EXPECT_TRUE(result.path.empty());
      EXPECT_NE(result.error.find("cannot write"), std::string::npos) << result.error;
      EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
      EXPECT_TRUE(Names(temp.path()).empty()) << ::testing::PrintToString(Names(temp.path()));
    }
  }
}

// A save killed while it writes, in a child process: the unnamed file
// leaves nothing; the named one leaves its temporary file, which the next
// save removes (and not the temporary file of a process still running).
TEST(SaveRaceFile, ASaveKilledWhileWritingLeavesNothingForLong) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed);
    testing_support::TempDir temp;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Should the save return after all, the child leaves through _exit with status 0, so it
      // never goes on to run the remaining tests, and the parent's signal check fails.
      SaveRaceFile(Race("YORK", "3.00"), temp.path(), SaveCalls{CrashingWrite, ::fsync, unnamed});
      ::_exit(0);
    }
    int status = 0;
    // Waiting also reaps the child. Until then its process number would still exist, and its
    // temporary file could pass for that of a running process.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string left = ".turfomex-" + std::to_string(child) + "-0.tmp";
    if (unnamed) {
      EXPECT_TRUE(Names(temp.path()).empty()) << ::testing::PrintToString(Names(temp.path()));
      continue;
    }
    EXPECT_EQ(Names(temp.path()), std::vector<std::string>{left});
    // The parent of this test process is alive, so a temporary file carrying its number has to
    // survive the next save.
    const std::string running = ".turfomex-" + std::to_string(::getppid()) + "-0.tmp";
    testing_support::WriteFile(temp.Path(running), "");
    // No process number can be read from "x", so this file must be kept too.
    testing_support::WriteFile(temp.Path(".turfomex-x-0.tmp"), "");
    SaveCalls calls = SystemSaveCalls();
    // Forces the named way of writing, the one whose leftovers are being tested.
    calls.unnamedFile = false;
    const SaveResult saved = SaveRaceFile(Race("YORK", "3.00"), temp.path(), calls);
    ASSERT_TRUE(saved.saved()) << saved.error;
    EXPECT_EQ(Names(temp.path()),
              (std::vector<std::string>{".turfomex-" + std::to_string(::getppid()) + "-0.tmp",
                                        ".turfomex-x-0.tmp", "YORK-05-07-3.00.toml"}));
  }
}

}  // namespace
}  // namespace racefile

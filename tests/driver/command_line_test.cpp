// The command line: what each command takes, and every word it cannot use
// refused by name with status 2 rather than dropped; the --save folder made
// and tried before anything is shown.
#include "driver/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "status/exit_status.h"
#include "support/files.h"

namespace {

using driver::CommandLine;
using testing_support::TempDir;
using testing_support::WriteFile;

struct Parse {
  CommandLine line;
  std::string out;
  std::string err;
};

Parse ParseWords(const std::vector<std::string>& words) {
  std::vector<const char*> argv = {"turfomex"};
  for (const std::string& word : words) {
    argv.push_back(word.c_str());
  }
  std::ostringstream out;
  std::ostringstream err;
  Parse parse;
  parse.line = driver::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  parse.out = out.str();
  parse.err = err.str();
  return parse;
}

std::string Shown(const std::vector<std::string>& words) {
  std::string shown = "turfomex";
  for (const std::string& word : words) {
    shown += " " + word;
  }
  return shown;
}

class CommandLineTest : public testing::Test {
 protected:
  void SetUp() override { ::unsetenv(driver::kBookSetting); }
  TempDir dir_;
};

TEST_F(CommandLineTest, WhatACommandCannotUseIsAUsageErrorThatNamesIt) {
  const std::string race = std::string(TURFOMEX_SOURCE_DIR) + "/examples/catterick-flat-race.toml";
  const std::string folder = dir_.Path("races");
  const std::string book = dir_.Path("june.book");
  struct Case {
    std::vector<std::string> words;
    std::string named;  // the start of the message after "turfomex: "
  };
  const std::vector<Case> cases = {
      // The dialogue's options before a command.
      {{"--explain", "analyse", race},
       "--explain does not apply to analyse before its name: turfomex analyse --explain"},
      {{"--save", folder, "analyse", race}, "--save does not apply to analyse"},
      {{"--load", race, "analyse", race}, "--load does not apply to analyse"},
      {{"--book", book, "analyse", race}, "--book does not apply to analyse"},
      {{"--explain", "book", "--book", book}, "--explain does not apply to book"},
      {{"--save", folder, "results", "--book", book}, "--save does not apply to results"},
      // An option where a value belongs.
      {{"--save", "--explain"}, "--save: \"--explain\" is an option, not a value"},
      {{"--load", "--book", book}, "--load: \"--book\" is an option, not a value"},
      {{"--book", "-x"}, "--book: \"-x\" is an option, not a value"},
      {{"book", "--book", book, "export", "--json"}, "DIR is required"},
      // Unknown options, and words no command takes.
      {{"analyse", "-x"}, "unknown option -x"},
      {{"analyse", race, "-x"}, "unknown option -x"},
      {{"analyse", race, "--save", folder}, "unknown option --save"},
      {{"--colour"}, "unknown option --colour"},
      {{"race.toml"}, "unexpected argument \"race.toml\""},
      {{"book", "--book", book, "horse", "A", "export", "D"}, "unexpected argument \"export\""},
      {{"analyse"}, "analyse: FILE is required"},
      {{"results"}, "results needs the form book: --book FILE or TURFOMEX_BOOK=FILE"},
      {{"book", "horse", "A"}, "book needs the form book"},
  };
  for (const Case& c : cases) {
    const Parse parse = ParseWords(c.words);
    EXPECT_EQ(parse.line.action, CommandLine::Action::kExit) << Shown(c.words);
    EXPECT_EQ(parse.line.exitStatus, status::kUsage) << Shown(c.words);
    EXPECT_EQ(parse.err.rfind("turfomex: " + c.named, 0), 0u) << Shown(c.words) << "\n"
                                                              << parse.err;
    EXPECT_NE(parse.err.find("\nusage: turfomex "), std::string::npos) << Shown(c.words);
    EXPECT_EQ(parse.out, "") << Shown(c.words);
  }
  // Nothing was made: no folder for the refused --save, none named as an option.
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_FALSE(std::filesystem::exists("--explain"));
  EXPECT_FALSE(std::filesystem::exists(book));
}

TEST_F(CommandLineTest, EachCommandTakesItsOwnOptionsInAnyOrder) {
  const std::string book = dir_.Path("june.book");
  const Parse none = ParseWords({});
  EXPECT_EQ(none.line.action, CommandLine::Action::kDialogue);
  EXPECT_FALSE(none.line.options.book || none.line.options.save || none.line.options.loadPath ||
               none.line.options.explain);
  EXPECT_EQ(none.err, "");

  const Parse analyse = ParseWords({"analyse", "-", "--json", "a.toml", "--explain"});
  EXPECT_EQ(analyse.line.action, CommandLine::Action::kAnalyse);
  EXPECT_EQ(analyse.line.files, (std::vector<std::string>{"-", "a.toml"}));
  EXPECT_TRUE(analyse.line.json && analyse.line.explain);
  EXPECT_FALSE(analyse.line.options.explain);

  const Parse horse = ParseWords({"--book", book, "book", "horse", "SEA BIRD", "--json"});
  EXPECT_EQ(horse.line.action, CommandLine::Action::kBook);
  EXPECT_EQ(horse.line.book.action, commands::book::BookAction::kHorse);
  EXPECT_EQ(horse.line.book.horseName, "SEA BIRD");
  EXPECT_EQ(horse.line.book.bookPath, book);
  EXPECT_TRUE(horse.line.book.json);

  const Parse exporting = ParseWords({"book", "export", "out", "--book", book});
  EXPECT_EQ(exporting.line.book.action, commands::book::BookAction::kExport);
  EXPECT_EQ(exporting.line.book.exportDir, "out");

  const Parse listing = ParseWords({"book", "--book", book});
  EXPECT_EQ(listing.line.book.action, commands::book::BookAction::kList);

  const Parse results = ParseWords({"results", "--book", book});
  EXPECT_EQ(results.line.action, CommandLine::Action::kResults);
  EXPECT_EQ(results.line.book.bookPath, book);
}

TEST_F(CommandLineTest, WithNoArgumentTheBookComesFromTheEnvironmentAndTheOptionWins) {
  const std::string book = dir_.Path("june.book");
  ::setenv(driver::kBookSetting, book.c_str(), 1);
  EXPECT_EQ(ParseWords({}).line.options.book, book);
  EXPECT_EQ(ParseWords({"--book", "other.book"}).line.options.book, "other.book");
  EXPECT_EQ(ParseWords({"results"}).line.book.bookPath, book);
  ::setenv(driver::kBookSetting, "", 1);
  EXPECT_FALSE(ParseWords({}).line.options.book.has_value());
}

TEST_F(CommandLineTest, TheSaveFolderIsMadeAtStartOrTheRunRefusedWithItsStatus) {
  const std::string folder = dir_.Path("a/b/races");
  const Parse made = ParseWords({"--save", folder, "--explain"});
  EXPECT_EQ(made.line.action, CommandLine::Action::kDialogue) << made.err;
  EXPECT_EQ(made.line.options.save, folder);
  EXPECT_TRUE(made.line.options.explain);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // The writing was tried without a trace.
  EXPECT_TRUE(std::filesystem::is_empty(folder));

  WriteFile(dir_.Path("file"), "");
  for (const std::string& bad : {dir_.Path("file"), dir_.Path("file/races")}) {
    const Parse refused = ParseWords({"--save", bad});
    EXPECT_EQ(refused.line.action, CommandLine::Action::kExit) << bad;
    EXPECT_EQ(refused.line.exitStatus, status::kCannotCreate) << bad;
    EXPECT_EQ(refused.err.rfind("turfomex: --save " + bad + ": ", 0), 0u) << refused.err;
  }
}

TEST_F(CommandLineTest, ASaveFolderThatCannotBeWrittenIsStatus74) {
  std::string folder = dir_.Path("read-only");
  std::filesystem::create_directory(folder);
  ::chmod(folder.c_str(), 0500);
  if (::access(folder.c_str(), W_OK) == 0) {
    // Permissions do not hold for this user (root): /proc/sys takes no file
    // from anyone.
    folder = "/proc/sys";
    if (!std::filesystem::is_directory(folder) || ::access(folder.c_str(), W_OK | X_OK) == 0) {
      GTEST_SKIP() << "no folder here that this user cannot write";
    }
  }
  const Parse refused = ParseWords({"--save", folder});
  EXPECT_EQ(refused.line.exitStatus, status::kIoError) << refused.err;
  EXPECT_EQ(refused.err.rfind("turfomex: --save " + folder + ": races cannot be saved", 0), 0u)
      << refused.err;
  ::chmod(dir_.Path("read-only").c_str(), 0700);
}

TEST_F(CommandLineTest, ALoadFileIsReadAtStartAndARefusedOneMakesNoSaveFolder) {
  const std::string folder = dir_.Path("races");
  const Parse missing = ParseWords({"--save", folder, "--load", dir_.Path("none.toml")});
  EXPECT_EQ(missing.line.exitStatus, status::kNoInput);
  WriteFile(dir_.Path("bad.toml"), "turfomex = 2\n");
  const Parse refused = ParseWords({"--load", dir_.Path("bad.toml"), "--save", folder});
  EXPECT_EQ(refused.line.exitStatus, status::kDataError);
  EXPECT_FALSE(std::filesystem::exists(folder));

  const std::string race = std::string(TURFOMEX_SOURCE_DIR) + "/examples/catterick-flat-race.toml";
  const Parse loaded = ParseWords({"--load", race});
  EXPECT_EQ(loaded.line.action, CommandLine::Action::kDialogue);
  ASSERT_TRUE(loaded.line.options.load.has_value());
  EXPECT_EQ(loaded.line.options.loadPath, race);
}

}  // namespace

// The command line: what each command takes, and every word it cannot use
// refused by name with status 2 rather than dropped; the --save folder made
// and tried before anything is shown.
#include "driver/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "status/exit_status.h"
#include "support/files.h"

namespace {

using driver::CommandLine;
using testing_support::TempDir;
using testing_support::WriteFile;

// Runs driver::ParseCommandLine on made-up argument lists and checks which request the returned
// variant holds, what that request carries and what was written to the error stream. ParseWords
// adds the program's name, makes the call and packs the result with both streams into a Parse,
// whose getters unwrap the request a test expects. Parsing also touches the disk, since it makes
// the --save folder and reads the --load file, so the tests work on paths in a TempDir and look
// there afterwards. The book setting is process-wide state: the fixture unsets it before each
// test, and tests that need it set it themselves.
struct Parse {
  CommandLine line;
  std::string out;
  std::string err;

  // The request the line holds when it is an R; a failure, and a default
  // R, when it holds another.
  template <typename R>
  R Get() const {
    if (const R* request = std::get_if<R>(&line)) {
      return *request;
    }
    // The index is the request's place in the variant's list of alternatives. ADD_FAILURE is used
    // because the fatal assertions return without a value and cannot stand in a function that
    // returns R; the test therefore runs on with a default R, and further mismatches may follow
    // this first message.
    ADD_FAILURE() << "the command line holds request " << line.index();
    return R{};
  }
  requests::DialogueRequest Dialogue() const { return Get<requests::DialogueRequest>(); }
  requests::AnalyseRequest Analyse() const { return Get<requests::AnalyseRequest>(); }
  requests::BookRequest Book() const { return Get<requests::BookRequest>(); }
  requests::ResultsRequest Results() const { return Get<requests::ResultsRequest>(); }
  int ExitStatus() const { return Get<driver::ExitRequest>().status; }
};

// The words take places 1 and up, after the program's name in place 0. The pointers in argv borrow
// from the strings in words, so words must not change before the parse is done. No null pointer
// closes the array, which leaves the count as its only bound.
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

// For failure messages only: words are joined by single spaces without quotes, so SEA BIRD given
// as one word looks like two.
std::string Shown(const std::vector<std::string>& words) {
  std::string shown = "turfomex";
  for (const std::string& word : words) {
    shown += " " + word;
  }
  return shown;
}

class CommandLineTest : public testing::Test {
 protected:
  // A setting inherited from the shell, or left by an earlier test in the same process, would
  // supply a book. The rows that expect results and book to be refused for want of one would then
  // fail.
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
  // Position decides some of these. --explain is refused before analyse but accepted after it, as
  // the next test shows. An option is not swallowed as a missing value: in book export --json the
  // complaint is that DIR is required, not that --json is an odd folder name.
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
    EXPECT_TRUE(std::holds_alternative<driver::ExitRequest>(parse.line)) << Shown(c.words);
    EXPECT_EQ(parse.ExitStatus(), status::kUsage) << Shown(c.words);
    // rfind with start 0 can match only at the beginning, so a result of 0 means the message
    // starts with this text. The rest of the message is left free.
    EXPECT_EQ(parse.err.rfind("turfomex: " + c.named, 0), 0u) << Shown(c.words) << "\n"
                                                              << parse.err;
    // The leading line break in the searched text demands that the usage starts a new line after
    // the message.
    EXPECT_NE(parse.err.find("\nusage: turfomex "), std::string::npos) << Shown(c.words);
    EXPECT_EQ(parse.out, "") << Shown(c.words);
  }
  // Nothing was made: no folder for the refused --save, none named as an option.
  EXPECT_FALSE(std::filesystem::exists(folder));
  // This path is relative to the working directory, where a parser that took --explain as the
  // value of --save would have made its folder.
  EXPECT_FALSE(std::filesystem::exists("--explain"));
  EXPECT_FALSE(std::filesystem::exists(book));
}

TEST_F(CommandLineTest, EachCommandTakesItsOwnOptionsInAnyOrder) {
  const std::string book = dir_.Path("june.book");
  const Parse none = ParseWords({});
  EXPECT_TRUE(std::holds_alternative<requests::DialogueRequest>(none.line));
  EXPECT_FALSE(none.Dialogue().book || none.Dialogue().save || none.Dialogue().loadPath ||
               none.Dialogue().explain);
  EXPECT_EQ(none.err, "");

  // A lone dash counts as a file, not as an option, and the files keep their order although --json
  // stands between them.
  const Parse analyse = ParseWords({"analyse", "-", "--json", "a.toml", "--explain"});
  EXPECT_TRUE(std::holds_alternative<requests::AnalyseRequest>(analyse.line));
  EXPECT_EQ(analyse.Analyse().files, (std::vector<std::string>{"-", "a.toml"}));
  EXPECT_TRUE(analyse.Analyse().json && analyse.Analyse().explain);
  EXPECT_FALSE(std::holds_alternative<requests::DialogueRequest>(analyse.line));

  // Here --book comes before the command's name and is accepted, whereas the same place before
  // analyse is refused in the test above.
  const Parse horse = ParseWords({"--book", book, "book", "horse", "SEA BIRD", "--json"});
  EXPECT_TRUE(std::holds_alternative<requests::BookRequest>(horse.line));
  EXPECT_EQ(horse.Book().action, requests::BookAction::kHorse);
  EXPECT_EQ(horse.Book().horseName, "SEA BIRD");
  EXPECT_EQ(horse.Book().bookPath, book);
  EXPECT_TRUE(horse.Book().json);

  const Parse exporting = ParseWords({"book", "export", "out", "--book", book});
  EXPECT_EQ(exporting.Book().action, requests::BookAction::kExport);
  EXPECT_EQ(exporting.Book().exportDir, "out");

  // With no further word, book falls back to listing.
  const Parse listing = ParseWords({"book", "--book", book});
  EXPECT_EQ(listing.Book().action, requests::BookAction::kList);

  const Parse results = ParseWords({"results", "--book", book});
  EXPECT_TRUE(std::holds_alternative<requests::ResultsRequest>(results.line));
  EXPECT_EQ(results.Results().bookPath, book);
}

// Each command's words give that command's request, and nothing of another.
TEST_F(CommandLineTest, ImportRecordAndCardsEachGiveTheirOwnRequest) {
  const std::string book = dir_.Path("june.book");
  const Parse import = ParseWords({"import", "a.csv", "--book", book, "-"});
  const auto imported = import.Get<requests::ImportRequest>();
  EXPECT_EQ(imported.bookPath, book);
  EXPECT_EQ(imported.files, (std::vector<std::string>{"a.csv", "-"}));
  EXPECT_FALSE(imported.showProgress);

  const Parse record = ParseWords({"record", "--type", "Hurdle", "--book", book, "--from",
                                   "2024-02-29", "--fit", "--with-market", "--chart", "c.svg"});
  const auto recorded = record.Get<requests::RecordRequest>();
  EXPECT_EQ(recorded.bookPath, book);
  ASSERT_TRUE(recorded.from.has_value()) << record.err;
  // The date is packed into one number so that one comparison checks all three parts: 2024 * 10000
  // + 2 * 100 + 29 = 20240229. The day exists only in leap years, so the row also shows that 29
  // February is accepted in one.
  EXPECT_EQ(recorded.from->year * 10000 + recorded.from->month * 100 + recorded.from->day,
            20240229);
  EXPECT_FALSE(recorded.to.has_value());
  EXPECT_EQ(recorded.kind, book::RaceKind::kHurdle);
  // The two options given are on and the two not given stay off, so a flag stored in the wrong
  // field shows up.
  EXPECT_TRUE(recorded.fit && recorded.withMarket && !recorded.calibrated && !recorded.json);
  EXPECT_EQ(recorded.chartPath, "c.svg");
  EXPECT_FALSE(recorded.betsPath.has_value());

  const Parse cards = ParseWords({"cards", "--abroad", "day.json", "--out", "races"});
  const auto carded = cards.Get<requests::CardsRequest>();
  EXPECT_EQ(carded.files, (std::vector<std::string>{"day.json"}));
  EXPECT_EQ(carded.outDir, "races");
  EXPECT_TRUE(carded.abroad);
}

TEST_F(CommandLineTest, WithNoArgumentTheBookComesFromTheEnvironmentAndTheOptionWins) {
  const std::string book = dir_.Path("june.book");
  ::setenv(driver::kBookSetting, book.c_str(), 1);
  EXPECT_EQ(ParseWords({}).Dialogue().book, book);
  EXPECT_EQ(ParseWords({"--book", "other.book"}).Dialogue().book, "other.book");
  EXPECT_EQ(ParseWords({"results"}).Results().bookPath, book);
  ::setenv(driver::kBookSetting, "", 1);
  // A setting that is present but empty counts as no book, rather than as a book with an empty
  // path.
  EXPECT_FALSE(ParseWords({}).Dialogue().book.has_value());
}

// analyse's race files take form only from the book on its command line;
// its racecards from TURFOMEX_BOOK too.
TEST_F(CommandLineTest, AnalyseTakesItsBookFromTheOptionAndItsCardsBookFromTheEnvironment) {
  struct Case {
    const char* environment;  // null: unset
    std::vector<std::string> words;
    std::optional<std::string> book;
    std::optional<std::string> cardsBook;
  };
  // The fourth row is the telling one: with both sources present, the option fills book and the
  // environment still fills cardsBook, so neither replaces the other.
  const Case cases[] = {
      {nullptr, {"analyse", "a.toml"}, std::nullopt, std::nullopt},
      {"", {"analyse", "a.toml"}, std::nullopt, std::nullopt},
      {"env.book", {"analyse", "a.toml"}, std::nullopt, "env.book"},
      {"env.book", {"analyse", "--book", "own.book", "a.toml"}, "own.book", "env.book"},
      {nullptr, {"analyse", "--book", "own.book", "a.toml"}, "own.book", std::nullopt},
  };
  for (const Case& c : cases) {
    // setenv needs a real string, so null takes the other branch. Each row sets or unsets the
    // variable itself and inherits nothing from the row before.
    if (c.environment != nullptr) {
      ::setenv(driver::kBookSetting, c.environment, 1);
    } else {
      ::unsetenv(driver::kBookSetting);
    }
    const requests::AnalyseRequest request = ParseWords(c.words).Analyse();
    EXPECT_EQ(request.book, c.book) << Shown(c.words);
    EXPECT_EQ(request.cardsBook, c.cardsBook) << Shown(c.words);
  }
}

TEST_F(CommandLineTest, TheSaveFolderIsMadeAtStartOrTheRunRefusedWithItsStatus) {
  // None of the three levels exists yet, so the parent folders have to be made as well.
  const std::string folder = dir_.Path("a/b/races");
  const Parse made = ParseWords({"--save", folder, "--explain"});
  EXPECT_TRUE(std::holds_alternative<requests::DialogueRequest>(made.line)) << made.err;
  EXPECT_EQ(made.Dialogue().save, folder);
  EXPECT_TRUE(made.Dialogue().explain);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // The writing was tried without a trace.
  EXPECT_TRUE(std::filesystem::is_empty(folder));

  WriteFile(dir_.Path("file"), "");
  // The first path is a regular file and the second runs through one, so neither can become a
  // folder. Both give kCannotCreate, apart from the kIoError that the next test expects for a
  // folder that exists but takes no files.
  for (const std::string& bad : {dir_.Path("file"), dir_.Path("file/races")}) {
    const Parse refused = ParseWords({"--save", bad});
    EXPECT_TRUE(std::holds_alternative<driver::ExitRequest>(refused.line)) << bad;
    EXPECT_EQ(refused.ExitStatus(), status::kCannotCreate) << bad;
    EXPECT_EQ(refused.err.rfind("turfomex: --save " + bad + ": ", 0), 0u) << refused.err;
  }
}

TEST_F(CommandLineTest, ASaveFolderThatCannotBeWrittenIsStatus74) {
  std::string folder = dir_.Path("read-only");
  std::filesystem::create_directory(folder);
  ::chmod(folder.c_str(), 0500);
  // Mode 0500 leaves out writing, yet access still reports success for a user whom permissions do
  // not bind. The test then needs another folder, and is skipped when that one is absent or turns
  // out to be writable too.
  if (::access(folder.c_str(), W_OK) == 0) {
    // Permissions do not hold for this user (root): /proc/sys takes no file
    // from anyone.
    folder = "/proc/sys";
    if (!std::filesystem::is_directory(folder) || ::access(folder.c_str(), W_OK | X_OK) == 0) {
      GTEST_SKIP() << "no folder here that this user cannot write";
    }
  }
  const Parse refused = ParseWords({"--save", folder});
  EXPECT_EQ(refused.ExitStatus(), status::kIoError) << refused.err;
  EXPECT_EQ(refused.err.rfind("turfomex: --save " + folder + ": races cannot be saved", 0), 0u)
      << refused.err;
  ::chmod(dir_.Path("read-only").c_str(), 0700);
}

TEST_F(CommandLineTest, ALoadFileIsReadAtStartAndARefusedOneMakesNoSaveFolder) {
  const std::string folder = dir_.Path("races");
  // --save stands before --load here and after it in the second run. The single check for the
  // folder below covers both runs, so a refused race file must stop the folder from being made in
  // either order.
  const Parse missing = ParseWords({"--save", folder, "--load", dir_.Path("none.toml")});
  EXPECT_EQ(missing.ExitStatus(), status::kNoInput);
  WriteFile(dir_.Path("bad.toml"), "turfomex = 2\n");
  const Parse refused = ParseWords({"--load", dir_.Path("bad.toml"), "--save", folder});
  EXPECT_EQ(refused.ExitStatus(), status::kDataError);
  EXPECT_FALSE(std::filesystem::exists(folder));

  const std::string race = std::string(TURFOMEX_SOURCE_DIR) + "/examples/catterick-flat-race.toml";
  const Parse loaded = ParseWords({"--load", race});
  EXPECT_TRUE(std::holds_alternative<requests::DialogueRequest>(loaded.line));
  // The request carries the race already read as well as its path. The assertion is fatal, so the
  // path is compared only once the race is known to be there.
  ASSERT_TRUE(loaded.Dialogue().load.has_value());
  EXPECT_EQ(loaded.Dialogue().loadPath, race);
}

}  // namespace

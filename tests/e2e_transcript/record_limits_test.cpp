// `turfomex record` through the real binary at its edges: a range or a book
// with no races, impossible dates, the largest field, a model that cannot
// be kept, too little memory; and the properties that the order of a race's
// rows and its own result decide nothing of how it was rated.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "backtest/history_books.h"
#include "backtest/rate_history.h"
#include "book/form_book.h"
#include "calibrated/generated_book.h"
#include "support/files.h"
#include "support/run_binary.h"

namespace {

using book::BookDate;
using book::RaceKind;
using history_testing::Race;
using history_testing::Runner;
using testing_support::BinaryRun;
using testing_support::ReadFile;
using testing_support::RunBinary;
using testing_support::TempDir;

void MakeBook(const std::string& path, const std::vector<book::ImportedRace>& races) {
  book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kCreate);
  if (!races.empty()) {
    formBook.ImportRaces(races);
  }
}

// Runs the shell script with its output and errors kept in files of
// folder; as the user nobody when asked and this is root (who may write
// any file).
BinaryRun RunShell(const std::string& script, const TempDir& folder, bool asNobody = false) {
  const std::string out = folder.Path("shell.out");
  const std::string errors = folder.Path("shell.err");
  const pid_t child = ::fork();
  if (child == 0) {
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int errFd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    ::dup2(outFd, STDOUT_FILENO);
    ::dup2(errFd, STDERR_FILENO);
    constexpr uid_t kNobody = 65534;
    if (asNobody && ::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(125);
    }
    ::execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  BinaryRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.output = ReadFile(out);
  run.errors = ReadFile(errors);
  return run;
}

std::string Binary() {
  return std::string("'") + TURFOMEX_BINARY + "'";
}

nlohmann::json JsonOf(const BinaryRun& run) {
  EXPECT_EQ(run.status, 0) << run.errors;
  return nlohmann::json::parse(run.output);
}

TEST(RecordLimits, NoRacesSaySoWithNoScores) {
  TempDir folder;
  const std::string empty = folder.Path("empty.book");
  MakeBook(empty, {});
  const std::string season = folder.Path("season.book");
  MakeBook(season, history_testing::GeneratedSeason(3, 300, 60));
  struct Case {
    std::string book;
    std::vector<std::string> more;
  };
  for (const Case& c : {Case{empty, {}}, Case{season, {"--from", "2031-01-01"}},
                        Case{season, {"--to", "2024-12-31", "--type", "chase"}}}) {
    SCOPED_TRACE(c.book + (c.more.empty() ? "" : " " + c.more[0]));
    std::vector<std::string> arguments{"record", "--book", c.book};
    arguments.insert(arguments.end(), c.more.begin(), c.more.end());
    const BinaryRun text = RunBinary("", {}, arguments);
    ASSERT_EQ(text.status, 0) << text.errors;
    EXPECT_EQ(text.output.substr(0, text.output.find('\n', 40) + 1),
              "The method's record\n-------------------\nRaces counted        0\n")
        << text.output;
    EXPECT_NE(text.output.find("\nNo races rated: no selections, calibration or scores.\n"),
              std::string::npos)
        << text.output;
    for (const char* table : {"Selections", "Calibration", "Brier", "0.0000"}) {
      EXPECT_EQ(text.output.find(table), std::string::npos) << table << "\n" << text.output;
    }
    arguments.push_back("--calibrated");
    const BinaryRun calibrated = RunBinary("", {}, arguments);
    EXPECT_EQ(calibrated.output, text.output);
    arguments.push_back("--json");
    const nlohmann::json json = JsonOf(RunBinary("", {}, arguments));
    EXPECT_EQ(json["races"], 0);
    EXPECT_TRUE(json["brier"]["forecast"].is_null()) << json["brier"];
    EXPECT_TRUE(json["brier"]["market"].is_null());
    EXPECT_TRUE(json["log_loss"]["forecast"].is_null());
    EXPECT_TRUE(json["calibrated"].is_null());
  }
  // A book with races keeps its scores.
  const nlohmann::json some = JsonOf(RunBinary("", {}, {"record", "--book", season, "--json"}));
  EXPECT_GT(some["races"].get<int>(), 0);
  EXPECT_GT(some["brier"]["forecast"].get<double>(), 0.0);
}

TEST(RecordLimits, AnImpossibleDateIsAUsageErrorNamingItsOption) {
  TempDir folder;
  const std::string path = folder.Path("form.book");
  MakeBook(path, {});
  struct Case {
    const char* option;
    const char* date;
    const char* why;
  };
  for (const Case& c : {
           Case{"--from", "2025-02-30", "(2025-02 has 28 days)"},
           Case{"--to", "2023-02-29", "(2023-02 has 28 days)"},
           Case{"--to", "2100-02-29", "(2100-02 has 28 days)"},
           Case{"--from", "2025-04-31", "(2025-04 has 30 days)"},
           Case{"--from", "2025-13-01", "(YYYY-MM-DD)"},
           Case{"--to", "2025-00-10", "(YYYY-MM-DD)"},
           Case{"--from", "2025-01-00", "(YYYY-MM-DD)"},
           Case{"--to", "2025-1-10", "(YYYY-MM-DD)"},
       }) {
    const BinaryRun run = RunBinary("", {}, {"record", "--book", path, c.option, c.date});
    EXPECT_EQ(run.status, 2) << c.date;
    EXPECT_NE(run.errors.find(std::string("record: ") + c.option + " \"" + c.date +
                              "\" is not a date " + c.why),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(run.output, "");
  }
  // The last day of February in a leap year is a day.
  for (const char* day : {"2024-02-29", "2000-02-29"}) {
    EXPECT_EQ(RunBinary("", {}, {"record", "--book", path, "--to", day}).status, 0) << day;
  }
}

// A field of 40 (the largest run) is rated whole; one of 41 is left out.
TEST(RecordLimits, TheLargestFieldIsRatedWhole) {
  TempDir folder;
  const std::string path = folder.Path("form.book");
  std::vector<book::ImportedRace> races;
  for (const int size : {40, 41}) {
    const std::string course = size == 40 ? "AINTREE" : "NEWBURY";
    std::vector<book::ImportedRun> earlier;
    std::vector<book::ImportedRun> field;
    for (int i = 0; i < size; ++i) {
      const std::string name = course + " Runner " + std::to_string(i);
      earlier.push_back(
          Runner(name, static_cast<int16_t>(i + 1), {static_cast<int16_t>(2 + i), 1}));
      // The winner is the last on the card, the longest-priced.
      field.push_back(
          Runner(name, static_cast<int16_t>(size - i), {static_cast<int16_t>(4 + i), 1}));
      field.back().cardNumber = static_cast<int16_t>(i + 1);
    }
    races.push_back(Race({2025, 3, 1}, course, "14:00", RaceKind::kFlat, earlier));
    races.push_back(Race({2025, 4, 5}, course, "16:15", RaceKind::kChase, field));
  }
  MakeBook(path, races);
  const nlohmann::json record =
      JsonOf(RunBinary("", {}, {"record", "--book", path, "--json", "--type", "chase"}));
  EXPECT_EQ(record["races"], 1);
  EXPECT_EQ(record["left_out"], (nlohmann::json{{"more than 40 runners", 1}}));
  // Every one of the 40 runners is in a band of the calibration.
  int banded = 0;
  for (const nlohmann::json& band : record["calibration"]) {
    banded += band["runners"].get<int>();
  }
  EXPECT_EQ(banded, 40);
  EXPECT_EQ(record["selections"][0]["bets"], 1);
}

// --fit keeps the model it fits, so a book it cannot write ends the run
// with 74 and says no model was kept; --calibrated only reads the book,
// whether or not it could write it.
TEST(RecordLimits, AModelIsKeptOrTheRunSaysItWasNot) {
  TempDir folder;
  ::chmod(folder.path().c_str(), 0777);  // a reader may keep the book's journal beside it
  const std::string path = folder.Path("results.book");
  MakeBook(path, calibrated_test::BookRaces(800, 33));
  ::chmod(path.c_str(), 0644);

  // Writable: --calibrated keeps nothing; --fit keeps the model.
  const std::string before = ReadFile(path);
  const BinaryRun calibrated = RunBinary("", {}, {"record", "--book", path, "--calibrated"});
  ASSERT_EQ(calibrated.status, 0) << calibrated.errors;
  EXPECT_NE(calibrated.output.find("Calibration of the calibrated price"), std::string::npos);
  {
    book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kRead);
    EXPECT_FALSE(formBook.LatestModel("method").has_value());
  }
  EXPECT_TRUE(ReadFile(path) == before);

  // Read-only: --fit refuses, having kept nothing; --calibrated reads.
  ::chmod(path.c_str(), 0444);
  const std::string script = Binary() + " record --book '" + path + "' ";
  const BinaryRun fit = RunShell(script + "--fit", folder, true);
  EXPECT_EQ(fit.status, 74) << fit.errors;
  EXPECT_EQ(fit.output, "");
  EXPECT_NE(fit.errors.find(path + ": cannot write the book"), std::string::npos) << fit.errors;
  EXPECT_NE(fit.errors.find("turfomex: record: --fit: no model was kept in the book\n"),
            std::string::npos)
      << fit.errors;
  const BinaryRun readOnly = RunShell(script + "--calibrated", folder, true);
  EXPECT_EQ(readOnly.status, 0) << readOnly.errors;
  EXPECT_EQ(readOnly.output, calibrated.output);
  EXPECT_TRUE(ReadFile(path) == before);

  ::chmod(path.c_str(), 0644);
  const BinaryRun kept = RunBinary("", {}, {"record", "--book", path, "--fit"});
  ASSERT_EQ(kept.status, 0) << kept.errors;
  EXPECT_NE(kept.output.find("The book's model: fitted now on "), std::string::npos);
  book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kRead);
  EXPECT_TRUE(formBook.LatestModel("method").has_value());
}

// Under a small address space (a shell's `ulimit -v`), the record ends with
// a message and 74, or succeeds; never an uncaught exception.
#if defined(__SANITIZE_ADDRESS__)
#define RECORD_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RECORD_TEST_ADDRESS_SANITIZER 1
#endif
#endif

TEST(RecordLimits, OutOfMemoryIsAMessageAndAStatus) {
#if defined(RECORD_TEST_ADDRESS_SANITIZER)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#else
  TempDir folder;
  const std::string path = folder.Path("form.book");
  MakeBook(path, history_testing::GeneratedSeason(5, 3000, 400));
  const std::string record = Binary() + " record --book '" + path + "'";
  // However little memory there is, a message and a status, or the record;
  // with least of all, the message.
  for (const char* limit : {"200000", "120000", "40000", "30000", "20000"}) {
    const BinaryRun run =
        RunShell(std::string("ulimit -v ") + limit + " && exec " + record, folder);
    EXPECT_TRUE(run.status == 0 || run.status == 74) << limit << ": " << run.status << run.errors;
    if (run.status == 74) {
      EXPECT_NE(run.errors.find("out of memory"), std::string::npos) << run.errors;
      EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
      EXPECT_EQ(run.output, "");
    } else {
      EXPECT_NE(run.output.find("Races counted"), std::string::npos);
    }
    if (std::string(limit) == "20000") {
      EXPECT_EQ(run.status, 74) << run.errors;
    }
  }
#endif
}

// The same results with the rows of every race in another order: the same
// record, byte for byte, with and without the calibrated price.
TEST(RecordProperty, TheOrderOfARacesRowsChangesNothing) {
  TempDir folder;
  std::vector<book::ImportedRace> races = calibrated_test::BookRaces(1200, 41);
  const std::string inOrder = folder.Path("in-order.book");
  MakeBook(inOrder, races);
  std::mt19937 random(17);
  for (book::ImportedRace& race : races) {
    std::shuffle(race.runs.begin(), race.runs.end(), random);
  }
  const std::string shuffled = folder.Path("shuffled.book");
  MakeBook(shuffled, races);
  for (const std::vector<std::string>& more :
       {std::vector<std::string>{}, {"--calibrated", "--json"}}) {
    std::vector<std::string> a{"record", "--book", inOrder};
    std::vector<std::string> b{"record", "--book", shuffled};
    a.insert(a.end(), more.begin(), more.end());
    b.insert(b.end(), more.begin(), more.end());
    const BinaryRun first = RunBinary("", {}, a);
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_NE(first.output.find("top-rated"), std::string::npos);
    EXPECT_EQ(RunBinary("", {}, b).output, first.output);
  }
}

// A race's own result decides nothing of how it was rated: with the
// placings of the last day's races shuffled among their runners, every one
// of them is ranked as before; and with every race's placings shuffled (form
// that tells nothing), the top-rated wins as often as a random runner,
// within three standard errors.
TEST(RecordProperty, ARacesResultDecidesNothingBeforeTheOff) {
  TempDir folder;
  const std::vector<book::ImportedRace> races = history_testing::GeneratedSeason(23, 2400, 300);
  const auto shuffled = [&](bool lastDayOnly) {
    std::vector<book::ImportedRace> out = races;
    std::mt19937 random(29);
    for (book::ImportedRace& race : out) {
      if (lastDayOnly && !(race.Date() == out.back().Date())) {
        continue;
      }
      std::vector<int16_t> placings;
      for (const book::ImportedRun& run : race.runs) {
        placings.push_back(run.placing);
      }
      std::shuffle(placings.begin(), placings.end(), random);
      for (std::size_t i = 0; i < placings.size(); ++i) {
        race.runs[i].placing = placings[i];
        race.runs[i].finished = placings[i] > 0;
      }
    }
    return out;
  };
  const auto lastDay = [&](const std::string& name, const std::vector<book::ImportedRace>& book) {
    const std::string path = folder.Path(name);
    MakeBook(path, book);
    book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kRead);
    std::map<std::string, int64_t> leftOut;
    backtest::Filter filter;
    filter.from = races.back().Date();
    std::vector<std::vector<std::string>> ranked;
    for (const backtest::RaceOutcome& race : backtest::RateHistory(formBook, filter, leftOut, 3)) {
      std::vector<std::string>& names = ranked.emplace_back();
      for (const analysis::RankedRunner& runner : race.analysis.runners) {
        names.push_back(runner.verdict.name);
      }
    }
    return ranked;
  };
  const std::vector<std::vector<std::string>> asRun = lastDay("as-run.book", races);
  ASSERT_GE(asRun.size(), 2U);
  EXPECT_EQ(lastDay("last-day-shuffled.book", shuffled(true)), asRun);

  const std::string noise = folder.Path("noise.book");
  MakeBook(noise, shuffled(false));
  const nlohmann::json record = JsonOf(RunBinary("", {}, {"record", "--book", noise, "--json"}));
  ASSERT_EQ(record["selections"][0]["name"], "top-rated");
  ASSERT_EQ(record["selections"][4]["name"], "random runner");
  const double bets = record["selections"][0]["bets"].get<double>();
  ASSERT_GT(bets, 1000.0);
  const double top = record["selections"][0]["strike"].get<double>() / 100.0;
  const double randomRunner = record["selections"][4]["strike"].get<double>() / 100.0;
  const double error = std::sqrt(randomRunner * (1.0 - randomRunner) / bets);
  EXPECT_LT(std::abs(top - randomRunner), 3.0 * error) << top << " against " << randomRunner;
}

}  // namespace

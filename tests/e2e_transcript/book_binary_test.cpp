// The form book's commands through the real binary: `book` (the option or
// TURFOMEX_BOOK naming the book), `book export` whose files `analyse` reads,
// `results` typed on standard input, a bad book's message and status, and a
// race saved with --save beside the book named with the year the book keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "book/book_error.h"
#include "book/book_fixture.h"
#include "book/form_book.h"
#include "support/files.h"
#include "support/imported_run.h"
#include "support/run_binary.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunBinary;
using testing_support::TempDir;

class BookBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kCreate);
    for (int n = 2; n <= 3; ++n) {
      const racecard::TypedRace race = book_testing::PatternRace(n);
      formBook.KeepRace(race, book_testing::AnalysisOf(race), "2024-06-15");
    }
  }

  // Members are initialised in the order they are declared, so the folder must stay above the path
  // built from it.
  TempDir folder;
  std::string path = folder.Path("form.book");
};

TEST_F(BookBinaryTest, TheOptionOrTheEnvironmentNamesTheBook) {
  const auto listed = RunBinary("", {}, {"book", "--book", path});
  EXPECT_EQ(listed.status, 0) << listed.errors;
  EXPECT_EQ(listed.output.rfind(path + ": 7 horses, 2 races\n", 0), 0U) << listed.output;

  const auto fromEnvironment = RunBinary("", {{"TURFOMEX_BOOK", path}}, {"book", "--json"});
  EXPECT_EQ(fromEnvironment.status, 0) << fromEnvironment.errors;
  // Nine lines agree with one for each of the 7 horses and 2 races.
  EXPECT_EQ(std::count(fromEnvironment.output.begin(), fromEnvironment.output.end(), '\n'), 9);

  // The option wins over the environment.
  const auto both = RunBinary("", {{"TURFOMEX_BOOK", folder.Path("other.book")}},
                              {"book", "horse", "HORSE 3-4", "--book", path, "--json"});
  // other.book is never created, so the horse can only have come from the book the option names.
  EXPECT_EQ(both.status, 0) << both.errors;
  EXPECT_NE(both.output.find("\"horse\":\"HORSE 3-4\""), std::string::npos) << both.output;

  // An empty TURFOMEX_BOOK counts as no book at all.
  const auto none = RunBinary("", {{"TURFOMEX_BOOK", ""}}, {"book"});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.errors.rfind("turfomex: book needs the form book: --book FILE or "
                              "TURFOMEX_BOOK=FILE\nusage: turfomex",
                              0),
            0U)
      << none.errors;
}

// Imported horses are counted and listed with the kept ones, one line a
// horse: a horse of the files that a kept runner's name answers to is that
// runner, whatever case and suffix the files give its name.
TEST_F(BookBinaryTest, TheListingCountsImportedHorsesOneLineAHorse) {
  {
    book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kWrite);
    formBook.ImportRaces(
        {testing_support::ImportedRun({2024, 5, 2}, "AYR", 1, "Horse 3-4 (GB)", "34"),
         testing_support::ImportedRun({2024, 5, 20}, "YORK", 2, "HORSE 3-4 (GB)", "34"),
         testing_support::ImportedRun({2024, 5, 20}, "YORK", 1, "Sea Bird (FR)")});
  }
  const auto listed = RunBinary("", {}, {"book", "--book", path});
  ASSERT_EQ(listed.status, 0) << listed.errors;
  EXPECT_EQ(listed.output.rfind(path + ": 8 horses, 2 races, 3 imported runs\n\nHorses:\n", 0), 0U)
      << listed.output;
  EXPECT_NE(
      listed.output.find("\n  HORSE 3-3 (1 race)\n  HORSE 3-4 (GB) (1 race, 2 imported runs)\n"),
      std::string::npos)
      << listed.output;
  EXPECT_NE(listed.output.find("\n  Sea Bird (FR) (1 imported run)\n\nRaces, newest first:\n"),
            std::string::npos)
      << listed.output;

  // JSON Lines: a line a horse, then a line a race.
  const auto json = RunBinary("", {}, {"book", "--book", path, "--json"});
  ASSERT_EQ(json.status, 0) << json.errors;
  EXPECT_EQ(std::count(json.output.begin(), json.output.end(), '\n'), 10);
  EXPECT_NE(json.output.find(R"j({"horse":"HORSE 3-4 (GB)","id":"34","imported":2,)j"
                             R"j("lastRun":"2024-05-20","races":1})j"),
            std::string::npos)
      << json.output;
  EXPECT_NE(json.output.find(R"({"horse":"HORSE 2-1","races":1})"), std::string::npos);

  // The horse's own listing: its kept race, its imported runs and what the
  // book offers, each with its date.
  const auto horse = RunBinary("", {}, {"book", "--book", path, "horse", "horse 3-4"});
  ASSERT_EQ(horse.status, 0) << horse.errors;
  EXPECT_EQ(
      horse.output.rfind("horse 3-4: 1 race kept and 2 imported runs in the form book, newest "
                         "first\n\nrace 2: RACE 3 ",
                         0),
      0U)
      << horse.output;
  EXPECT_NE(
      horse.output.find("\n\nImported runs of HORSE 3-4 (GB), newest first:\n"
                        "  20/5/2024 YORK, 10 furlongs, prize 6000, Good/Soft, placed 2, SP 7/2\n"
                        "  2/5/2024 AYR, 10 furlongs, prize 6000, Good/Soft, placed 1, SP 7/2\n"
                        "\nNext time the book offers 3 past races:\n"
                        "  1. 20/5/2024 YORK, "),
      std::string::npos)
      << horse.output;
}

TEST_F(BookBinaryTest, ExportedRacesAreRaceFilesThatAnalyseReads) {
  const std::string dir = folder.Path("exported");
  const auto exported = RunBinary("", {}, {"book", "--book", path, "export", dir});
  EXPECT_EQ(exported.status, 0) << exported.errors;
  std::vector<std::string> files;
  // The order of a directory's entries is not specified, so the checks on the analysis search for
  // text and do not rely on which race comes first.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    files.push_back(entry.path().string());
  }
  ASSERT_EQ(files.size(), 2U) << exported.output;
  std::vector<std::string> arguments{"analyse", "--json"};
  arguments.insert(arguments.end(), files.begin(), files.end());
  const auto analysed = RunBinary("", {}, arguments);
  EXPECT_EQ(analysed.status, 0) << analysed.errors;
  EXPECT_NE(analysed.output.find("\"course\":\"RACE 2\""), std::string::npos) << analysed.output;
  EXPECT_NE(analysed.output.find("\"name\":\"HORSE 3-4\""), std::string::npos);
}

TEST_F(BookBinaryTest, AResultTypedOnStandardInputIsRecorded) {
  // RACE 3 (4/4) is listed first, RACE 2 (3/3, 3 runners) after it, each by
  // its number in the book: RACE 2 is race 1.
  const std::string answers =
      "1\n3\n12000\n"
      "1\n2\n1\n"
      "-1\n"
      "0\n20\n1\n"
      "N\nN\n";
  const auto run = RunBinary(answers, {}, {"results", "--book", path});
  EXPECT_EQ(run.status, 0) << run.errors << run.output;
  EXPECT_NE(run.output.find("The result of RACE 2 2.30 on 3/3 is in the form book."),
            std::string::npos)
      << run.output;
  book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kRead);
  // The answers in order: 3 is the going and 12000 the value; 1, 2, 1 is first place at 2/1; -1
  // asks for no price and leaves the flag false; 0, 20, 1 is no placing at 20/1.
  const book::RaceResult expected{
      3, 12000, {{true, 1, {2, 1}}, {false, 0, {}}, {true, 0, {20, 1}}}};
  EXPECT_EQ(formBook.Race(1)->result, expected);
  EXPECT_EQ(formBook.RecallForm("HORSE 2-1").at(0).course, "RACE 2");
  // HORSE 2-2 was entered with -1, so this race adds no run for it and its first recalled race is
  // still REDCAR.
  EXPECT_EQ(formBook.RecallForm("HORSE 2-2").at(0).course, "REDCAR");
}

TEST(BookBinary, ABadBookGivesItsMessageAndStatusAndIsLeftAsItWas) {
  TempDir folder;
  const std::string notes = folder.Path("notes.txt");
  testing_support::WriteFile(notes, "SEA BIRD 9/2\n");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"book", "--book", notes},
        std::vector<std::string>{"results", "--book", notes}}) {
    const auto run = RunBinary("1\n", {}, arguments);
    EXPECT_EQ(run.status, book::kDataError) << arguments[0];
    EXPECT_EQ(run.errors, notes + ": is not a form book (not an SQLite database)\n");
    EXPECT_EQ(testing_support::ReadFile(notes), "SEA BIRD 9/2\n");
  }
  const std::string missing = folder.Path("missing.book");
  const auto run = RunBinary("", {}, {"results", "--book", missing});
  EXPECT_EQ(run.status, book::kNoInput);
  EXPECT_EQ(run.errors, missing + ": there is no form book here\n");
  // SQLite can create a missing file when it opens one, so a refused command must be shown to
  // leave nothing behind.
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// A race saved while the form book keeps it has the year the book gives it,
// in its file's name and its date: a race typed today the year the book
// reckons from today, a race loaded from a file with a year that year.
TEST(BookBinary, ARaceSavedBesideTheBookKeepsItsYear) {
  const std::string example = std::string(TURFOMEX_SOURCE_DIR) + "/examples/";
  std::string dated = ReadFile(example + "catterick-flat-race.toml");
  const std::string undated = "day = 15\nmonth = 6\n";
  ASSERT_NE(dated.find(undated), std::string::npos);
  dated.replace(dated.find(undated), undated.size(), "date = 2024-06-15\n");
  // The loaded race: both reviews declined, each past race's review and the
  // further-race question declined, NO FORM without a race, printed, then no
  // more races.
  const std::string loadedAnswers = "N\n\nY\nY\nN\nN\nN\nN\nN\nN\nN\nY\nY\n\nN\n";
  struct Case {
    const char* what;
    bool load;
    int16_t year;  // 0: the year the book gives a race typed today
  };
  for (const Case& c : {Case{"typed", false, 0}, Case{"loaded", true, 2024}}) {
    SCOPED_TRACE(c.what);
    TempDir temp;
    const std::string races = temp.Path("races");
    const std::string path = temp.Path("form.book");
    std::vector<std::string> arguments = {"--book", path, "--save", races};
    std::string answers = ReadFile(example + "catterick-flat-race.txt");
    if (c.load) {
      testing_support::WriteFile(temp.Path("dated.toml"), dated);
      arguments.insert(arguments.end(), {"--load", temp.Path("dated.toml")});
      answers = loadedAnswers;
    }
    const auto run = RunBinary(answers, {{"TURFOMEX_PRINTER", temp.Path("lpt1")}}, arguments);
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    const std::vector<book::RaceSummary> kept =
        book::FormBook::Open(path, book::OpenMode::kRead).Races();
    ASSERT_EQ(kept.size(), 1U);
    const int16_t year = kept[0].year;
    EXPECT_GE(year, 2024);
    if (c.year != 0) {
      EXPECT_EQ(year, c.year);
    }
    const std::string name = "CATTERICK-15-06-" + std::to_string(year) + "-2.30.toml";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(races)) {
      files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files, std::vector<std::string>{name});
    EXPECT_NE(run.output.find("The race is saved in the race file\n" + races + "/" + name),
              std::string::npos)
        << run.output;
    EXPECT_NE(ReadFile(races + "/" + name).find("date = " + std::to_string(year) + "-06-15\n"),
              std::string::npos);
  }
}

}  // namespace

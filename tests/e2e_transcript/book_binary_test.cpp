// The form book's commands through the real binary: `book` (the option or
// TURFOMEX_BOOK naming the book), `book export` whose files `analyse` reads,
// `results` typed on standard input, and a bad book's message and status.
#include <gtest/gtest.h>

#include <filesystem>

#include "book/book_error.h"
#include "book/book_fixture.h"
#include "book/form_book.h"
#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunBinary;
using testing_support::TempDir;

// Writes a small form book through the library, runs the program on that file as a separate
// process, and checks what it prints, its status and, for a recorded result, the book read back
// through the library. SetUp makes a new book in a new temporary folder for each fixture test, so
// a test may change its book without touching another's. The last test does without the fixture
// because it needs a file that is not a book and a path with nothing there.
class BookBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The book is a local object, so it is gone when SetUp returns and this process no longer has
    // it open when the program starts.
    book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kCreate);
    // Race 2 has 3 runners and race 3 has 4, which gives the 7 horses and 2 races that the listing
    // is expected to count.
    for (int n = 2; n <= 3; ++n) {
      const racecard::RaceRecord race = book_testing::PatternRace(n);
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

}  // namespace

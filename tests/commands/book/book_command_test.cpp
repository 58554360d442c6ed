// The book's listing commands as a user and a script see them: the text and
// the JSON Lines of `book`, `book horse NAME` and `book export DIR`, and
// what they say and give for a book that cannot be read.
#include "commands/book/book_command.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "book/book_error.h"
#include "book/book_fixture.h"
#include "book/form_book.h"
#include "support/files.h"

namespace {

using book_testing::PastRace;
using bookcli::BookAction;
using bookcli::BookCommand;
using testing_support::TempDir;

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

CommandRun RunCommand(const BookCommand& command, const bookcli::RaceFileWriter& writer = {}) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = bookcli::RunBookCommand(command, out, err, writer);
  return {status, out.str(), err.str()};
}

std::vector<nlohmann::json> JsonLines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(nlohmann::json::parse(line));
  }
  return lines;
}

class BookCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kCreate);
    racecard::RaceRecord york;
    york.course = "YORK";
    york.day = 15;
    york.month = 6;
    york.time = "2.30";
    york.furlongs = 8;
    racecard::RunnerRecord seaBird;
    seaBird.name = "SEA BIRD";
    seaBird.age = 3;
    seaBird.weightPounds = 9 * 14;
    seaBird.draw = 4;
    seaBird.price = racecard::Odds{9, 2};
    seaBird.form = {PastRace("REDCAR", 1, 1, 6), PastRace("RIPON", 2)};
    racecard::RunnerRecord landRover;
    landRover.name = "LAND ROVER";
    landRover.age = 4;
    landRover.weightPounds = 8 * 14 + 11;
    york.runners = {seaBird, landRover};
    book::RaceAnalysis analysis = book_testing::AnalysisOf(york);
    analysis.runners[1].hasRecord = false;
    analysis.runners[1].forecast = "";
    analysis.runners[1].going = "";
    const int64_t first = formBook.KeepRace(york, analysis, "2024-06-15");
    formBook.RecordResult(first, {3, 5000, {{true, 1, {2, 1}}, {false, 0, {}}}});

    racecard::RaceRecord ascot = york;
    ascot.course = "ASCOT";
    ascot.day = 20;
    ascot.type = racecard::kHurdle;
    ascot.runners = {seaBird};
    formBook.KeepRace(ascot, book_testing::AnalysisOf(ascot), "2024-06-19");
  }

  TempDir folder;
  std::string path = folder.Path("form.book");
};

TEST_F(BookCommandTest, ListsHorsesAndRacesAsText) {
  const CommandRun run = RunCommand({path, BookAction::kList, "", "", false});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, path +
                         ": 2 horses, 2 races\n"
                         "\n"
                         "Horses:\n"
                         "  LAND ROVER (1 race)\n"
                         "  SEA BIRD (2 races)\n"
                         "\n"
                         "Races, newest first:\n"
                         "  race 2: ASCOT 2.30 on 20/6/2024, hurdle, 8 furlongs, 1 runner; "
                         "kept 2024-06-19; no result yet\n"
                         "  race 1: YORK 2.30 on 15/6/2024, flat, 8 furlongs, 2 runners; "
                         "kept 2024-06-15; result recorded\n");
}

TEST_F(BookCommandTest, ListsHorsesAndRacesAsJsonLines) {
  const CommandRun run = RunCommand({path, BookAction::kList, "", "", true});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<nlohmann::json> lines = JsonLines(run.out);
  ASSERT_EQ(lines.size(), 4U);
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"horse": "LAND ROVER", "races": 1})"));
  EXPECT_EQ(lines[1]["horse"], "SEA BIRD");
  EXPECT_EQ(lines[3], nlohmann::json::parse(R"({"race": 1, "type": "flat", "course": "YORK",
      "day": 15, "month": 6, "year": 2024, "time": "2.30", "furlongs": 8, "runners": 2,
      "analysed": "2024-06-15", "result": true})"));
  EXPECT_EQ(lines[2]["race"], 2);
  EXPECT_EQ(lines[2]["result"], false);
}

TEST_F(BookCommandTest, ShowsAHorsesRacesAndTheFormOfferedNextTime) {
  const CommandRun run = RunCommand({path, BookAction::kHorse, "SEA BIRD", "", false});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "SEA BIRD: 2 races in the form book, newest first\n"
            "\n"
            "race 2: ASCOT 2.30 on 20/6/2024, hurdle, 8 furlongs\n"
            "  age 3, weight 9-0, draw 4, price 9/2\n"
            "  rated 100, 1st of 1 in the analysis, forecast 5/2, going Good\n"
            "  no result yet\n"
            "  form: 1/6 REDCAR, 8 furlongs, prize 5000, Good, placed 1, SP 5/2\n"
            "  form: RIPON, 8 furlongs, prize 5000, Good, placed 2, SP 5/2\n"
            "\n"
            "race 1: YORK 2.30 on 15/6/2024, flat, 8 furlongs\n"
            "  age 3, weight 9-0, draw 4, price 9/2\n"
            "  rated 100, 1st of 2 in the analysis, forecast 5/2, going Good\n"
            "  result: 1st, SP 2/1\n"
            "  form: 1/6 REDCAR, 8 furlongs, prize 5000, Good, placed 1, SP 5/2\n"
            "  form: RIPON, 8 furlongs, prize 5000, Good, placed 2, SP 5/2\n"
            "\n"
            // York was run after the last race of the form typed for Ascot.
            "Next time the book offers 3 past races:\n"
            "  1. 15/6 YORK, 8 furlongs, prize 5000, Good, placed 1, SP 2/1\n"
            "  2. REDCAR, 8 furlongs, prize 5000, Good, placed 1, SP 5/2\n"
            "  3. RIPON, 8 furlongs, prize 5000, Good, placed 2, SP 5/2\n");

  const CommandRun other = RunCommand({path, BookAction::kHorse, "LAND ROVER", "", true});
  const std::vector<nlohmann::json> lines = JsonLines(other.out);
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"race": 1, "type": "flat", "course": "YORK",
      "day": 15, "month": 6, "year": 2024, "time": "2.30", "furlongs": 8,
      "analysed": "2024-06-15", "horse": "LAND ROVER", "age": 4, "weight": "8-11", "draw": 0,
      "rating": 99, "position": 2, "record": false, "forecast": "", "going": "",
      "result": {"ran": false}, "form": []})"));

  const CommandRun unknown = RunCommand({path, BookAction::kHorse, "Sea Bird", "", false});
  EXPECT_EQ(unknown.status, 0);
  EXPECT_EQ(unknown.out, path + ": no horse named \"Sea Bird\"\n");
  EXPECT_EQ(RunCommand({path, BookAction::kHorse, "Sea Bird", "", true}).out, "");
}

TEST_F(BookCommandTest, ExportsEveryKeptRaceThroughTheRaceFileWriter) {
  std::vector<racecard::RaceRecord> written;
  const std::string dir = folder.Path("exported/june");
  const bookcli::RaceFileWriter writer = [&](const racecard::RaceRecord& race,
                                             const std::string& into) {
    written.push_back(race);
    return bookcli::WrittenFile{into + "/" + race.course + ".toml", ""};
  };
  const CommandRun run = RunCommand({path, BookAction::kExport, "", dir, false}, writer);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "race 1: " + dir + "/YORK.toml\nrace 2: " + dir + "/ASCOT.toml\n" +
                         "2 races written into " + dir + "\n");
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kRead);
  ASSERT_EQ(written.size(), 2U);
  EXPECT_EQ(written[0], formBook.Race(1)->race);
  EXPECT_EQ(written[1], formBook.Race(2)->race);

  const CommandRun json = RunCommand({path, BookAction::kExport, "", dir, true}, writer);
  EXPECT_EQ(JsonLines(json.out).at(1),
            nlohmann::json::parse(R"({"race": 2, "file": ")" + dir + R"(/ASCOT.toml"})"));

  int calls = 0;
  const CommandRun failed =
      RunCommand({path, BookAction::kExport, "", dir, false},
                 [&](const racecard::RaceRecord&, const std::string&) {
                   ++calls;
                   return bookcli::WrittenFile{"", dir + "/YORK.toml: disk full"};
                 });
  EXPECT_EQ(failed.status, book::kIoError);
  EXPECT_EQ(failed.err, dir + "/YORK.toml: disk full\n");
  EXPECT_EQ(calls, 1) << "went on after a file could not be written";

  testing_support::WriteFile(folder.Path("plain"), "x");
  const CommandRun notAFolder =
      RunCommand({path, BookAction::kExport, "", folder.Path("plain"), false}, writer);
  EXPECT_EQ(notAFolder.status, book::kIoError);
  EXPECT_EQ(notAFolder.err.rfind(folder.Path("plain") + ": cannot make the folder", 0), 0U)
      << notAFolder.err;
}

TEST(BookCommand, ABookThatCannotBeReadGivesItsMessageAndStatus) {
  TempDir folder;
  const std::string missing = folder.Path("missing.book");
  const CommandRun none = RunCommand({missing, BookAction::kList, "", "", false});
  EXPECT_EQ(none.status, book::kNoInput);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, missing + ": there is no form book here\n");
  EXPECT_FALSE(std::filesystem::exists(missing));

  const std::string text = folder.Path("notes.txt");
  testing_support::WriteFile(text, "not a book at all, just some notes about horses\n");
  for (BookAction action : {BookAction::kList, BookAction::kHorse, BookAction::kExport}) {
    const CommandRun run = RunCommand({text, action, "SEA BIRD", folder.Path("out"), true});
    EXPECT_EQ(run.status, book::kDataError);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, text + ": is not a form book (not an SQLite database)\n");
  }
}

TEST(BookCommand, TheOptionNamesTheBookBeforeTheEnvironment) {
  EXPECT_EQ(bookcli::ChooseBookPath("a.book", "b.book"), "a.book");
  EXPECT_EQ(bookcli::ChooseBookPath("", "b.book"), "b.book");
  EXPECT_EQ(bookcli::ChooseBookPath("", ""), "");
  EXPECT_EQ(bookcli::ChooseBookPath("", nullptr), "");
}

}  // namespace

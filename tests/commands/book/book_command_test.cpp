// The book's listing commands as a user and a script see them: the text and
// the JSON Lines of `book`, `book horse NAME` and `book export DIR`, and
// what they say and give for a book that cannot be read.
#include "commands/book/book_command.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <utility>

#include "book/book_error.h"
#include "book/book_fixture.h"
#include "book/form_book.h"
#include "support/files.h"

namespace {

using book_testing::PastRace;
using requests::BookAction;
using requests::BookRequest;
using testing_support::TempDir;

// Runs the book command in process on a real book file in a temporary folder and compares its
// status, output and errors. A BookRequest is filled in the order book path, action, horse name,
// export folder, JSON or not. The fixture writes its book through FormBook directly, so the
// listings are checked against data set here, and some tests reopen that file to read it, add to
// it or damage it. Export can be given a writer that keeps the races in memory; with none, the
// command writes the files to disk.
struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

// The two streams are kept apart so that a test can tell that an error left nothing on out. An
// empty writer leaves the command to its own way of writing race files.
CommandRun RunCommand(const BookRequest& command,
                      const commands::book::RaceFileWriter& writer = {}) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = commands::book::RunBookCommand(command, out, err, writer);
  return {status, out.str(), err.str()};
}

// Each line is parsed by itself, so a blank line, a line of plain text or one object spread over
// several lines throws here and fails the test.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(nlohmann::json::parse(line));
  }
  return lines;
}

// A book of two races: race 1 at York with its result, race 2 at Ascot without one. SEA BIRD is in
// both, LAND ROVER only at York, where it did not run. The numbers follow the order in which SetUp
// keeps the races, and the tests name them, so a race added here must come last.
class BookCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kCreate);
    racecard::TypedRace york;
    york.course = "YORK";
    york.day = 15;
    york.month = 6;
    york.time = "2.30";
    york.furlongs = 8;
    racecard::TypedRunner seaBird;
    seaBird.name = "SEA BIRD";
    seaBird.age = 3;
    seaBird.weightPounds = 9 * 14;
    seaBird.draw = 4;
    seaBird.price = race::Price{9, 2};
    // REDCAR has a day, 1 June, and RIPON none. The tests below need both kinds: the book can date
    // the first when it offers it, and must offer the second without a date.
    seaBird.form = {PastRace("REDCAR", 1, 1, 6), PastRace("RIPON", 2)};
    racecard::TypedRunner landRover;
    landRover.name = "LAND ROVER";
    landRover.age = 4;
    landRover.weightPounds = 8 * 14 + 11;
    york.runners = {seaBird, landRover};
    book::KeptVerdicts analysis = book_testing::AnalysisOf(york);
    // LAND ROVER has no form, so its verdict is made one without a record. The horse's JSON must
    // then give null for forecast and going where the book holds empty text.
    analysis.runners[1].hasPastRace = false;
    analysis.runners[1].forecast = "";
    analysis.runners[1].going = "";
    // No year is set on the race. The 2024 in the listings comes from this day of analysis.
    const int64_t first = formBook.KeepRace(york, analysis, "2024-06-15");
    // The result is the going, the prize and then one entry for each runner in card order: SEA
    // BIRD ran, came 1st and started at 2/1; LAND ROVER did not run, so its placing and price mean
    // nothing.
    formBook.KeepResult(first, {3, 5000, {{true, 1, {2, 1}}, {false, 0, {}}}});

    // The copy carries over York's month, time and distance, and SEA BIRD with the same typed
    // form, so the book holds that form twice. It is kept on the 19th for a race on the 20th and
    // gets no result.
    racecard::TypedRace ascot = york;
    ascot.course = "ASCOT";
    ascot.day = 20;
    ascot.type = racecard::kHurdle;
    ascot.runners = {seaBird};
    formBook.KeepRace(ascot, book_testing::AnalysisOf(ascot), "2024-06-19");
  }

  // folder must be declared before path: members are made in the order of declaration, and path is
  // built from folder.
  TempDir folder;
  std::string path = folder.Path("form.book");
};

TEST_F(BookCommandTest, ListsHorsesAndRacesAsText) {
  // LAND ROVER comes first by name though SEA BIRD was kept first. It counts one race although it
  // did not run, since what is counted is its place on the kept card.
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
  // Two horses and then two races, newest first as in the text, with no line for the totals. York
  // is therefore the last line. Parsed objects are compared, so the order of keys within a line is
  // not checked.
  ASSERT_EQ(lines.size(), 4U);
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"horse": "LAND ROVER", "races": 1})"));
  EXPECT_EQ(lines[1]["horse"], "SEA BIRD");
  EXPECT_EQ(lines[3], nlohmann::json::parse(R"({"race": 1, "type": "flat", "course": "YORK",
      "day": 15, "month": 6, "year": 2024, "time": "2.30", "furlongs": 8, "runners": 2,
      "analysed": "2024-06-15", "result": {"going": "Good", "prize": 5000}})"));
  EXPECT_EQ(lines[2]["race"], 2);
  EXPECT_EQ(lines[2]["result"], nullptr);
}

TEST_F(BookCommandTest, ShowsAHorsesRacesAndTheFormOfferedNextTime) {
  // Both races hold the same two typed past races, and York adds its own result, five entries in
  // all. The offer has three, because REDCAR and RIPON are each offered once. RIPON, without a
  // date, comes last.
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
            // York was run after the last race of the form typed for Ascot;
            // each race with the day it was run, where the book knows it.
            "Next time the book offers 3 past races:\n"
            "  1. 15/6/2024 YORK, 8 furlongs, prize 5000, Good, placed 1, SP 2/1\n"
            "  2. 1/6/2024 REDCAR, 8 furlongs, prize 5000, Good, placed 1, SP 5/2\n"
            "  3. RIPON, 8 furlongs, prize 5000, Good, placed 2, SP 5/2\n");

  // Any letter case, with or without a country suffix, is the same horse.
  for (const char* same : {"Sea Bird", "sea bird (GB)"}) {
    const CommandRun again = RunCommand({path, BookAction::kHorse, same, "", false});
    EXPECT_EQ(again.status, 0) << same;
    // The name before the first colon is left out of the comparison; from there on the text must
    // be the same.
    EXPECT_EQ(again.out.substr(again.out.find(':')), run.out.substr(run.out.find(':'))) << same;
  }

  // A non-runner, with no record: JSON null where there is nothing, as
  // analyse writes it, and the result the same object as in the listing.
  const CommandRun other = RunCommand({path, BookAction::kHorse, "LAND ROVER", "", true});
  const std::vector<nlohmann::json> lines = JsonLines(other.out);
  // One line for the kept race and one for the offer, which is written even when its list is
  // empty. The draw that was not set on this runner comes out as 0, not as null.
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"race": 1, "type": "flat", "course": "YORK",
      "day": 15, "month": 6, "year": 2024, "time": "2.30", "furlongs": 8,
      "analysed": "2024-06-15", "horse": "LAND ROVER", "age": 4, "weight": "8-11", "draw": 0,
      "rating": 99, "position": 2, "record": false, "forecast": null, "going": null,
      "result": {"going": "Good", "prize": 5000, "ran": false}, "form": []})"));
  EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"horse": "LAND ROVER", "offered": []})"));
  EXPECT_NE(RunCommand({path, BookAction::kHorse, "LAND ROVER", "", false})
                .out.find("  result: did not run\n"),
            std::string::npos);

  // What the book offers next is the last JSON line, each race with its
  // date where known and where it came from.
  const std::vector<nlohmann::json> seaBird =
      JsonLines(RunCommand({path, BookAction::kHorse, "SEA BIRD", "", true}).out);
  ASSERT_EQ(seaBird.size(), 3U);
  EXPECT_EQ(seaBird[0]["result"], nullptr);
  EXPECT_EQ(seaBird[1]["result"],
            nlohmann::json::parse(R"({"going": "Good", "prize": 5000, "ran": true,
                "placing": 1, "sp": "2/1"})"));
  // The date key is left out, not null, where the day is unknown, as for RIPON. source tells a
  // race taken from a recorded result from one typed as form.
  EXPECT_EQ(seaBird[2], nlohmann::json::parse(R"({"horse": "SEA BIRD", "offered": [
      {"course": "YORK", "day": 15, "month": 6, "furlongs": 8, "prize": 5000, "going": "Good",
       "placing": 1, "sp": "2/1", "date": "2024-06-15", "source": "result"},
      {"course": "REDCAR", "furlongs": 8, "prize": 5000, "going": "Good", "placing": 1,
       "sp": "5/2", "date": "2024-06-01", "source": "typed"},
      {"course": "RIPON", "furlongs": 8, "prize": 5000, "going": "Good", "placing": 2,
       "sp": "5/2", "source": "typed"}]})"));

  // A horse the book does not know: its message and status 1, as text or JSON.
  for (bool json : {false, true}) {
    // SEA BIRDS is a kept name with one letter more, so a match on the beginning of a name would
    // show up here. With JSON asked for, the message is still plain text on err.
    const CommandRun unknown = RunCommand({path, BookAction::kHorse, "SEA BIRDS", "", json});
    EXPECT_EQ(unknown.status, commands::book::kNoSuchHorse);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, path + ": no horse named \"SEA BIRDS\"\n");
  }
}

TEST_F(BookCommandTest, ListingsSayOneInTheSingularAndAnEmptyBookHasNoHeadings) {
  const std::string empty = folder.Path("empty.book");
  // Opening with kCreate is enough to leave a valid book on disk, and the unnamed object closes it
  // again before the command runs.
  book::FormBook::Open(empty, book::OpenMode::kCreate);
  EXPECT_EQ(RunCommand({empty, BookAction::kList, "", "", false}).out,
            empty + ": 0 horses, 0 races\n");

  const std::string one = folder.Path("one.book");
  {
    book::FormBook formBook = book::FormBook::Open(one, book::OpenMode::kCreate);
    // Race 1 is read back from the fixture's book and cut to one runner with one past race, so
    // each count comes to 1. Its result is not kept in the new book; with it, York itself would be
    // offered too and the last count would be 2.
    racecard::TypedRace race = book::FormBook::Open(path, book::OpenMode::kRead).Race(1)->race;
    race.runners.resize(1);
    race.runners[0].form.resize(1);
    formBook.KeepRace(race, book_testing::AnalysisOf(race), "2024-06-15");
  }
  const CommandRun listing = RunCommand({one, BookAction::kList, "", "", false});
  EXPECT_NE(listing.out.find(": 1 horse, 1 race\n"), std::string::npos) << listing.out;
  EXPECT_NE(listing.out.find("  SEA BIRD (1 race)\n"), std::string::npos) << listing.out;
  EXPECT_NE(listing.out.find(", 1 runner; kept"), std::string::npos) << listing.out;
  const CommandRun horse = RunCommand({one, BookAction::kHorse, "SEA BIRD", "", false});
  EXPECT_NE(horse.out.find("SEA BIRD: 1 race in the form book"), std::string::npos) << horse.out;
  EXPECT_NE(horse.out.find("Next time the book offers 1 past race:\n"), std::string::npos)
      << horse.out;
  // The newline before the 1 shows that the total stands on a line of its own, after the line for
  // the race.
  const CommandRun exported = RunCommand({one, BookAction::kExport, "", folder.Path("one"), false});
  EXPECT_NE(exported.out.find("\n1 race written into "), std::string::npos) << exported.out;
}

TEST_F(BookCommandTest, OutputThatCannotBeWrittenIsStatus74WithAMessage) {
  for (BookAction action : {BookAction::kList, BookAction::kHorse, BookAction::kCheck}) {
    // /dev/full can be opened, but writes to it fail as on a full disk. Short output first sits in
    // the stream's buffer, so the failure may show only when the stream is flushed, and the
    // command has to flush before it settles its status.
    std::ofstream full("/dev/full");
    std::ostringstream err;
    const int status =
        commands::book::RunBookCommand({path, action, "SEA BIRD", "", false}, full, err);
    EXPECT_EQ(status, book::kIoError);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos) << err.str();
  }
}

TEST_F(BookCommandTest, CheckReadsTheWholeBook) {
  const CommandRun sound = RunCommand({path, BookAction::kCheck, "", "", false});
  EXPECT_EQ(sound.status, 0) << sound.err;
  EXPECT_EQ(sound.out, path + ": the form book is sound (2 races, 0 imported runs)\n");
  // An index that no longer matches its table passes every open but not the
  // whole-file check.
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // writable_schema lets the UPDATE change the stored definition of the index: it now claims to
    // be on age, while its entries still hold horse_key. The command opens the file on a new
    // connection, which reads the changed definition.
    sqlite3_exec(db,
                 "PRAGMA writable_schema = ON;"
                 "UPDATE sqlite_schema SET sql = replace(sql, 'runners(horse_key)', "
                 "'runners(age)') WHERE name = 'runners_by_key';",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  const CommandRun damaged = RunCommand({path, BookAction::kCheck, "", "", false});
  EXPECT_EQ(damaged.status, book::kDataError);
  // Only the beginning of the message is compared, up to the bracket; the detail inside it is left
  // open.
  EXPECT_EQ(damaged.err.rfind(path + ": is a damaged form book (", 0), 0U) << damaged.err;
}

TEST_F(BookCommandTest, ExportsEveryKeptRaceThroughTheRaceFileWriter) {
  std::vector<std::pair<racecard::TypedRace, std::optional<race::RaceResult>>> written;
  const std::string dir = folder.Path("exported/june");
  std::vector<std::string> taken;  // names another file has
  // Stands in for the disk. It holds taken by reference, so a name added later is refused by the
  // same writer. The three values it returns are the file written, the message, and whether the
  // name was taken: true makes the command try another name, while a message with false ends the
  // export.
  const commands::book::RaceFileWriter writer = [&](const racecard::TypedRace& race,
                                                    const std::optional<race::RaceResult>& result,
                                                    const std::string& file) {
    if (std::find(taken.begin(), taken.end(), file) != taken.end()) {
      return commands::book::WrittenFile{"", file + ": taken", true};
    }
    written.emplace_back(race, result);
    return commands::book::WrittenFile{file, "", false};
  };
  // A folder named with its slash: no "//" in the names.
  const CommandRun run = RunCommand({path, BookAction::kExport, "", dir + "/", false}, writer);
  // Export goes by race number, York first, where the listing puts the newest race first.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "race 1: " + dir + "/YORK-15-06-2024-2.30.toml\nrace 2: " + dir +
                         "/ASCOT-20-06-2024-2.30.toml\n" + "2 races written into " + dir + "/\n");
  // The writer makes no files, so it is the command that made this folder and its parent.
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kRead);
  ASSERT_EQ(written.size(), 2U);
  // Each race whole, with its year and its recorded result.
  racecard::TypedRace york = formBook.Race(1)->race;
  // The race was kept without a year, and the export adds the one the book worked out. It is set
  // here so that the whole races can be compared.
  york.year = 2024;
  EXPECT_EQ(written[0].first, york);
  EXPECT_EQ(written[0].second, (race::RaceResult{3, 5000, {{true, 1, {2, 1}}, {false, 0, {}}}}));
  racecard::TypedRace ascot = formBook.Race(2)->race;
  ascot.year = 2024;
  EXPECT_EQ(written[1].first, ascot);
  EXPECT_EQ(written[1].second, std::nullopt);

  // A name taken: the race's number in the book makes it free, at once.
  taken = {dir + "/ASCOT-20-06-2024-2.30.toml"};
  const CommandRun json = RunCommand({path, BookAction::kExport, "", dir, true}, writer);
  EXPECT_EQ(JsonLines(json.out).at(1),
            nlohmann::json::parse(R"({"race": 2, "file": ")" + dir +
                                  R"(/ASCOT-20-06-2024-2.30-race-2.toml"})"));

  int calls = 0;
  // The last value is false: the name is not the trouble, so another name would not help. The book
  // has two races, yet the writer is called once.
  const CommandRun failed = RunCommand(
      {path, BookAction::kExport, "", dir, false},
      [&](const racecard::TypedRace&, const std::optional<race::RaceResult>&, const std::string&) {
        ++calls;
        return commands::book::WrittenFile{"", dir + "/YORK.toml: disk full", false};
      });
  EXPECT_EQ(failed.status, book::kIoError);
  EXPECT_EQ(failed.err, dir + "/YORK.toml: disk full\n");
  EXPECT_EQ(calls, 1) << "went on after a file could not be written";

  // A plain file stands where the folder should be, so the folder cannot be made. What follows the
  // fixed words of the message is not compared.
  testing_support::WriteFile(folder.Path("plain"), "x");
  const CommandRun notAFolder =
      RunCommand({path, BookAction::kExport, "", folder.Path("plain"), false}, writer);
  EXPECT_EQ(notAFolder.status, book::kIoError);
  EXPECT_EQ(notAFolder.err.rfind(folder.Path("plain") + ": cannot make the folder", 0), 0U)
      << notAFolder.err;
}

TEST_F(BookCommandTest, ExportedFilesOfOneRaceInManyYearsTakeNoWalk) {
  // The same course, day and time in three years, and the same race twice.
  {
    book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kWrite);
    const racecard::TypedRace york = formBook.Race(1)->race;
    // These become races 3, 4 and 5. The year comes from the day each is kept, so 3 and 4 get
    // names of their own, while 5 has the same name as 4 and takes its number.
    for (const char* on : {"2022-06-15", "2023-06-15", "2023-06-15"}) {
      formBook.KeepRace(york, book_testing::AnalysisOf(york), on);
    }
  }
  const std::string dir = folder.Path("years");
  // With no writer given, real files are written and the clash of names is met on disk.
  const CommandRun run = RunCommand({path, BookAction::kExport, "", dir, false});
  EXPECT_EQ(run.status, 0) << run.err;
  for (const char* name : {"YORK-15-06-2024-2.30.toml", "YORK-15-06-2022-2.30.toml",
                           "YORK-15-06-2023-2.30.toml", "YORK-15-06-2023-2.30-race-5.toml"}) {
    EXPECT_TRUE(std::filesystem::exists(dir + "/" + name)) << name << "\n" << run.out;
  }
}

TEST(BookCommand, ABookThatCannotBeReadGivesItsMessageAndStatus) {
  TempDir folder;
  const std::string missing = folder.Path("missing.book");
  const CommandRun none = RunCommand({missing, BookAction::kList, "", "", false});
  EXPECT_EQ(none.status, book::kNoInput);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "turfomex: " + missing + ": there is no form book here\n");
  // SQLite by default makes a missing file when it opens one, so a listing must ask for reading
  // only, or a mistyped path would leave an empty book behind.
  EXPECT_FALSE(std::filesystem::exists(missing));

  const std::string text = folder.Path("notes.txt");
  testing_support::WriteFile(text, "not a book at all, just some notes about horses\n");
  for (BookAction action : {BookAction::kList, BookAction::kHorse, BookAction::kExport}) {
    // One request serves all three actions, so it carries both a horse and a folder. JSON is asked
    // for, yet the error is plain text on err and out stays empty.
    const CommandRun run = RunCommand({text, action, "SEA BIRD", folder.Path("out"), true});
    EXPECT_EQ(run.status, book::kDataError);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "turfomex: " + text + ": is not a form book (not an SQLite database)\n");
  }
}

// The second argument may be null, which is what getenv gives for a variable that is not set. Null
// and empty text both count as no choice, and the result is then an empty path.
TEST(BookCommand, TheOptionNamesTheBookBeforeTheEnvironment) {
  EXPECT_EQ(requests::ChooseBookPath("a.book", "b.book"), "a.book");
  EXPECT_EQ(requests::ChooseBookPath("", "b.book"), "b.book");
  EXPECT_EQ(requests::ChooseBookPath("", ""), "");
  EXPECT_EQ(requests::ChooseBookPath("", nullptr), "");
}

}  // namespace

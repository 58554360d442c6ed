// The form book's storage: a new book's schema, races kept and read back,
// the form recalled for a horse and its order once results are recorded,
// values that look like SQL, and the upgrade of a version 1 book.
#include "book/form_book.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "book/book_error.h"
#include "book/book_fixture.h"
#include "book/schema.h"
#include "support/files.h"

namespace {

using book::FormBook;
using book::OpenMode;
using book_testing::PastRace;
using testing_support::TempDir;

// Runs a query on the book's file with a connection of its own: the rows
// joined by "|", their columns by blanks.
std::string Query(const std::string& path, const std::string& sql) {
  // A connection apart from formBook's sees what has been committed to the file, not what formBook
  // may hold in memory, and being read-only it cannot change the book under test.
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  std::string result;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      // The bar goes in once there is text before it, so rows "a" and "b" give "a|b" with no bar
      // at either end.
      result += result.empty() ? "" : "|";
      for (int column = 0; column < sqlite3_column_count(stmt); ++column) {
        // SQLite gives a null pointer for an SQL NULL, which must not be appended to a
        // std::string; the word NULL stands in for it.
        const unsigned char* text = sqlite3_column_text(stmt, column);
        result += column == 0 ? "" : " ";
        result += text != nullptr ? reinterpret_cast<const char*>(text) : "NULL";
      }
    }
  } else {
    // A query that cannot be prepared gives its error as the result, so the caller's comparison
    // fails and shows the reason. The message belongs to the connection and has to be copied
    // before the close.
    result = std::string("error: ") + sqlite3_errmsg(db);
  }
  // The statement goes first: sqlite3_close refuses to close a connection that still has one.
  // Finalizing a null statement, as after a failed prepare, does nothing.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return result;
}

racecard::TypedRunner Runner(const std::string& name, std::vector<racecard::TypedPastRace> form) {
  racecard::TypedRunner runner;
  runner.name = name;
  runner.age = 4;
  // Nine stone two, which is 128 pounds.
  runner.weightPounds = 9 * 14 + 2;
  runner.draw = 3;
  runner.form = std::move(form);
  return runner;
}

// The type and the runners' prices keep their defaults unless a test sets them. The 10 furlongs
// matter later: a recorded result is recalled as a past race over the card's distance.
racecard::TypedRace Race(const std::string& course, int16_t day, int16_t month,
                         std::vector<racecard::TypedRunner> runners) {
  racecard::TypedRace race;
  race.course = course;
  race.day = day;
  race.month = month;
  race.time = "2.30";
  race.furlongs = 10;
  race.runners = std::move(runners);
  return race;
}

// Going 4 and prize 7500 are fixed here so that tests can look for them in the past race that
// RecallForm makes of the result. The finishes go in card order, one for each runner.
book::RaceResult Result(std::vector<book::Finish> finishes) {
  return {4, 7500, std::move(finishes)};
}

// A runner that took part, at odds of 3/1.
book::Finish Placed(int16_t placing) {
  return {true, placing, {3, 1}};
}

// A non-runner still needs its entry, since a result must have as many finishes as the race has
// runners.
const book::Finish kNonRunner{false, 0, {}};

// Gives each test a new book in a folder of its own. The order of the members matters: path is
// made from folder and formBook from path, and as they are destroyed in reverse, the book goes
// before its folder does.
class FormBookTest : public ::testing::Test {
 protected:
  TempDir folder;
  std::string path = folder.Path("form.book");
  FormBook formBook = FormBook::Open(path, OpenMode::kCreate);

  // Keeps a race with verdicts made to fit it and returns its id. The day of analysis matters as
  // well as the card's day and month, because the year of the race is worked out from it.
  int64_t Keep(const racecard::TypedRace& race, const std::string& on = "2024-06-15") {
    return formBook.KeepRace(race, book_testing::AnalysisOf(race), on);
  }
};

TEST_F(FormBookTest, ANewBookIsAVersionedWalBookWithItsTables) {
  EXPECT_EQ(Query(path, "PRAGMA user_version"), std::to_string(book::kSchemaVersion));
  EXPECT_EQ(Query(path, "PRAGMA application_id"), std::to_string(book::kApplicationId));
  EXPECT_EQ(Query(path, "PRAGMA journal_mode"), "wal");
  // Sorted by name, so the order in which the tables are created does not matter; a table added to
  // the schema has to be added here too.
  EXPECT_EQ(Query(path, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"),
            "finishes|horse_aliases|imported_horses|imported_runs|models|past_races|races|results|"
            "runners|"
            "writers");
  // The horse is looked up by its key through an index, in the kept races
  // and the imported runs alike.
  for (const char* table : {"runners", "imported_runs"}) {
    // EXPLAIN QUERY PLAN describes how SQLite would run the query without running it, so empty
    // tables will do. A scan of the whole table would name neither an index nor the horse_key
    // condition.
    const std::string plan = Query(
        path, std::string("EXPLAIN QUERY PLAN SELECT * FROM ") + table + " WHERE horse_key = 'X'");
    EXPECT_NE(plan.find("USING INDEX"), std::string::npos) << plan;
    EXPECT_NE(plan.find("(horse_key=?)"), std::string::npos) << plan;
  }
  EXPECT_EQ(formBook.RaceCount(), 0);
  // Opened again, it is the same book and nothing is made afresh.
  const int64_t id = Keep(book_testing::PatternRace(3));
  // A second FormBook on the same file while the first is still open. If kCreate made the tables
  // afresh, the race just kept would be gone.
  FormBook again = FormBook::Open(path, OpenMode::kCreate);
  EXPECT_EQ(again.RaceCount(), 1);
  EXPECT_TRUE(again.Race(id).has_value());
}

TEST_F(FormBookTest, AKeptRaceReadsBackAsKept) {
  // The values are chosen to be easy to lose: a blank at the end of a course, a placing of 0, a
  // letter outside ASCII, a runner with no form, one with a price and one without.
  racecard::TypedRace race =
      Race("NEWTON ABBOT", 2, 9,
           {Runner("SEA BIRD", {PastRace("REDCAR", 1, 1, 6), PastRace("Cartmel ", 0)}),
            Runner("ÉCLAIR DU MATIN", {})});
  race.type = racecard::kChase;
  race.runners[0].price = race::Price{9, 2};
  // A draw of 0 and an empty forecast must come back as they are, not as missing values or
  // defaults.
  race.runners[1].draw = 0;
  book::KeptVerdicts analysis = book_testing::AnalysisOf(race);
  analysis.runners[1].forecast = "";
  const int64_t id = formBook.KeepRace(race, analysis, "2024-08-30");

  const std::optional<book::KeptRace> kept = formBook.Race(id);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->race, race);
  EXPECT_EQ(kept->analysis, analysis);
  EXPECT_EQ(kept->summary.analysedOn, "2024-08-30");
  EXPECT_EQ(kept->summary.year, 2024);
  EXPECT_EQ(kept->summary.runnerCount, 2);
  EXPECT_FALSE(kept->summary.hasResult);
  EXPECT_FALSE(kept->result.has_value());
  // An id that is not in the book gives an empty optional, not an error.
  EXPECT_FALSE(formBook.Race(id + 1).has_value());
}

TEST_F(FormBookTest, ARaceThatCannotBeKeptLeavesNothingBehind) {
  racecard::TypedRace race = Race("YORK", 1, 5, {Runner("A", {}), Runner("B", {})});
  book::KeptVerdicts analysis = book_testing::AnalysisOf(race);
  // Two runners but one verdict: the two lists must be of the same length.
  analysis.runners.pop_back();
  try {
    formBook.KeepRace(race, analysis, "2024-05-01");
    FAIL() << "kept a race with a verdict missing";
  } catch (const book::BookError& error) {
    EXPECT_EQ(error.status(), book::kDataError);
    // The message has to name the book's file.
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos);
  }
  // Three past races for a runner are accepted elsewhere in these tests; a fourth makes the race
  // one that cannot be kept.
  race.runners[1].form.assign(4, PastRace("YORK", 1));
  EXPECT_THROW(formBook.KeepRace(race, book_testing::AnalysisOf(race), "2024-05-01"),
               book::BookError);
  EXPECT_THROW(Keep(Race("YORK", 1, 5, {}), "1 May 2024"), book::BookError);
  EXPECT_EQ(formBook.RaceCount(), 0);
  // The runners are counted as well as the races, since a race given up halfway could leave rows
  // in one table and not in the other.
  EXPECT_EQ(Query(path, "SELECT count(*) FROM runners"), "0");
}

TEST_F(FormBookTest, RecallOffersTheNewestRunsByNameInAnyCase) {
  Keep(Race("YORK", 1, 5, {Runner("SEA BIRD", {PastRace("OLD", 1, 1, 4)})}), "2024-05-01");
  Keep(Race("ASCOT", 20, 6,
            {Runner("SEA BIRD",
                    {PastRace("REDCAR", 2, 10, 6), PastRace("YORK", 3), PastRace("RIPON", 4)})}),
       "2024-06-19");
  // Kept later but run earlier: not the newest form.
  Keep(Race("THIRSK", 12, 6, {Runner("SEA BIRD", {PastRace("STALE", 1, 1, 6)})}), "2024-06-20");

  // The Ascot race of 20 June supplies the form. The Thirsk race was kept a day later but run on
  // 12 June, so the day of the race decides and not the order of keeping.
  const std::vector<racecard::TypedPastRace> form = formBook.RecallForm("SEA BIRD");
  ASSERT_EQ(form.size(), 3U);
  EXPECT_EQ(form[0], PastRace("REDCAR", 2, 10, 6));
  EXPECT_EQ(form[1], PastRace("YORK", 3));
  EXPECT_EQ(form[2], PastRace("RIPON", 4));
  // Case, extra blanks and a country in brackets make no difference to which horse is meant.
  for (const char* same : {"Sea Bird", "SEA BIRD ", "sea  bird", "Sea Bird (GB)"}) {
    EXPECT_EQ(formBook.RecallForm(same), form) << same;
  }
  // The whole name has to match: a shorter or longer one is another horse, and an empty one finds
  // nothing.
  for (const char* other : {"SEA", "SEA BIRDS", ""}) {
    EXPECT_TRUE(formBook.RecallForm(other).empty()) << other;
  }
}

TEST_F(FormBookTest, ResultsRecordedSinceComeFirstAndAreNotOfferedTwice) {
  const int64_t ascot = Keep(Race("ASCOT", 20, 6,
                                  {Runner("SEA BIRD", {PastRace("REDCAR", 2, 10, 6),
                                                       PastRace("YORK", 3), PastRace("RIPON", 4)}),
                                   Runner("LAND ROVER", {PastRace("WARWICK", 1, 2, 6)})}),
                             "2024-06-19");
  // The finishes follow the card, so SEA BIRD won and LAND ROVER did not run.
  formBook.KeepResult(ascot, Result({Placed(1), kNonRunner}));

  std::vector<racecard::TypedPastRace> form = formBook.RecallForm("SEA BIRD");
  // No more than three runs are offered: the Ascot result comes in at the top and RIPON, the
  // oldest, drops out.
  ASSERT_EQ(form.size(), 3U);
  // The result: the card's date, course and distance, the result's going,
  // prize, placing and price.
  const racecard::TypedPastRace fromResult{20, 6, "ASCOT", 10, 7500, 4, 1, {3, 1}};
  EXPECT_EQ(form[0], fromResult);
  EXPECT_EQ(form[1], PastRace("REDCAR", 2));  // its date goes: only the last race has one
  EXPECT_EQ(form[2], PastRace("YORK", 3));
  // A non-runner's result is no race of its.
  EXPECT_EQ(formBook.RecallForm("LAND ROVER"),
            std::vector<racecard::TypedPastRace>{PastRace("WARWICK", 1, 2, 6)});

  // The next race takes the offered form; its result then comes before it,
  // and the Ascot race, already in that form, is not offered again.
  std::vector<racecard::TypedPastRace> taken = form;
  const int64_t newbury = Keep(Race("NEWBURY", 2, 7, {Runner("SEA BIRD", taken)}), "2024-07-01");
  // The runner took part but has placing 0, which is a valid finish, unlike a non-runner's.
  formBook.KeepResult(newbury, {2, 9000, {{true, 0, {10, 1}}}});
  form = formBook.RecallForm("SEA BIRD");
  // Newbury's result, then the form typed for Newbury: Ascot and REDCAR, with YORK dropped. Were
  // the Ascot result offered as well as its copy in that form, it would push REDCAR out.
  ASSERT_EQ(form.size(), 3U);
  const racecard::TypedPastRace fell{2, 7, "NEWBURY", 10, 9000, 2, 0, {10, 1}};
  EXPECT_EQ(form[0], fell);
  // Ascot had its date while it was the last race; in second place it is expected with 0/0.
  racecard::TypedPastRace ascotUndated = fromResult;
  ascotUndated.day = ascotUndated.month = 0;
  EXPECT_EQ(form[1], ascotUndated);
  EXPECT_EQ(form[2], PastRace("REDCAR", 2));
}

TEST_F(FormBookTest, AResultOfARaceKeptBeforeTheNewestFormStillComesFirstWhenRunAfterIt) {
  // Saturday's race analysed first, Friday's after it; Friday's result is
  // newer than Saturday's form, which was typed before Friday.
  Keep(Race("YORK", 22, 6, {Runner("SEA BIRD", {PastRace("REDCAR", 2, 1, 6)})}), "2024-06-20");
  const int64_t friday = Keep(
      Race("THIRSK", 21, 6, {Runner("SEA BIRD", {PastRace("REDCAR", 2, 1, 6)})}), "2024-06-20");
  formBook.KeepResult(friday, Result({Placed(3)}));
  const std::vector<racecard::TypedPastRace> form = formBook.RecallForm("SEA BIRD");
  // Thirsk's result and one REDCAR, although REDCAR stands in the form of both cards. The York
  // race has no result, so it adds no run of its own.
  ASSERT_EQ(form.size(), 2U);
  EXPECT_EQ(form[0].course, "THIRSK");
  EXPECT_EQ(form[0].day, 21);
  EXPECT_EQ(form[1], PastRace("REDCAR", 2));
}

TEST_F(FormBookTest, RacesSortByTheYearTheyAreRunAcrossTheNewYear) {
  const int64_t december = Keep(Race("KEMPTON", 28, 12, {Runner("A", {})}), "2024-12-27");
  // Analysed before New Year, run after it.
  const int64_t january = Keep(Race("CHELTENHAM", 2, 1, {Runner("A", {})}), "2024-12-30");
  // Analysed after the race, from the paper.
  const int64_t november = Keep(Race("ASCOT", 30, 11, {Runner("A", {})}), "2025-01-03");
  std::vector<int64_t> order;
  for (const book::RaceSummary& race : formBook.RacesWithoutResult()) {
    order.push_back(race.id);
  }
  // Newest first: 2 January 2025, 28 December 2024, 30 November 2024. Sorting by month and day
  // alone would put January last, and sorting by the order of keeping would put November first.
  EXPECT_EQ(order, (std::vector<int64_t>{january, december, november}));
  // The year is the one that brings the race near its day of analysis: 2 January analysed on 30
  // December 2024 falls in 2025, and 30 November analysed on 3 January 2025 falls in 2024.
  EXPECT_EQ(formBook.Race(january)->summary.year, 2025);
  EXPECT_EQ(formBook.Race(november)->summary.year, 2024);

  formBook.KeepResult(december, Result({Placed(2)}));
  formBook.KeepResult(january, Result({Placed(1)}));
  const std::vector<racecard::TypedPastRace> form = formBook.RecallForm("A");
  // The horse had no form typed in, so both runs come from the recorded results, the later race
  // first.
  ASSERT_EQ(form.size(), 2U);
  EXPECT_EQ(form[0].course, "CHELTENHAM");
  EXPECT_EQ(form[1].course, "KEMPTON");
}

TEST_F(FormBookTest, ARecordedResultLeavesTheListAndCannotBeRecordedAgain) {
  const int64_t first = Keep(Race("YORK", 1, 5, {Runner("A", {}), Runner("B", {})}));
  const int64_t second = Keep(Race("YORK", 2, 5, {Runner("C", {})}));
  ASSERT_EQ(formBook.RacesWithoutResult().size(), 2U);
  // The list runs from the newest race back, so 2 May stands before 1 May.
  EXPECT_EQ(formBook.RacesWithoutResult()[0].id, second);

  struct Case {
    const char* what;
    int64_t race;
    book::RaceResult result;
  };
  // The race called second has one runner, so the cases with a single finish for it have the right
  // number and are refused for the one value named. The race called first has two runners, which
  // makes one finish too few.
  const Case refused[] = {
      {"no such race", second + 5, Result({Placed(1)})},
      {"a finish too few", first, Result({Placed(1)})},
      {"a finish too many", second, Result({Placed(1), Placed(2)})},
      {"going out of range", second, {7, 100, {Placed(1)}}},
      {"negative placing", second, Result({Placed(-2)})},
      {"odds of nothing", second, Result({{true, 1, {0, 0}}})},
      {"negative odds", second, Result({{true, 1, {-1, 2}}})},
  };
  // Caught by hand, not with EXPECT_THROW, so that the error's status can be checked; ADD_FAILURE
  // lets the remaining cases run.
  for (const Case& c : refused) {
    try {
      formBook.KeepResult(c.race, c.result);
      ADD_FAILURE() << c.what << ": recorded";
    } catch (const book::BookError& error) {
      EXPECT_EQ(error.status(), book::kDataError) << c.what;
    }
  }
  // The two counts are joined as text, so "00" means that neither table has a row left by a
  // refused result.
  EXPECT_EQ(
      Query(path, "SELECT count(*) FROM results") + Query(path, "SELECT count(*) FROM finishes"),
      "00");

  formBook.KeepResult(first, Result({Placed(2), kNonRunner}));
  ASSERT_EQ(formBook.RacesWithoutResult().size(), 1U);
  EXPECT_EQ(formBook.RacesWithoutResult()[0].id, second);
  EXPECT_EQ(formBook.Race(first)->result, Result({Placed(2), kNonRunner}));
  // This result would be accepted for a race without one; it is refused because the race already
  // has its own, which must stay unchanged.
  EXPECT_THROW(formBook.KeepResult(first, Result({Placed(1), Placed(2)})), book::BookError);
  EXPECT_EQ(formBook.Race(first)->result, Result({Placed(2), kNonRunner}));
}

TEST_F(FormBookTest, ValuesThatLookLikeSqlAreKeptAsTheyAre) {
  const std::string horse = "'); DROP TABLE races; --";
  const std::string course = "YORK\"; DELETE FROM runners; --";
  // Pasted into a statement, these texts would close the quotation and run as SQL. The table still
  // being there, with one race whose values match exactly, shows that they were handled as plain
  // values.
  const int64_t id = Keep(Race(course, 1, 5, {Runner(horse, {PastRace("x' OR '1'='1", 1, 1, 4)})}));
  EXPECT_EQ(Query(path, "SELECT count(*) FROM races"), "1");
  EXPECT_EQ(formBook.Race(id)->race.course, course);
  EXPECT_EQ(formBook.RecallForm(horse),
            std::vector<racecard::TypedPastRace>{PastRace("x' OR '1'='1", 1, 1, 4)});
  ASSERT_EQ(formBook.Horses().size(), 1U);
  EXPECT_EQ(formBook.Horses()[0].name, horse);
  EXPECT_EQ(formBook.HorseRuns(horse).size(), 1U);
  // As part of a statement this would match any horse; as a name it matches none.
  EXPECT_TRUE(formBook.RecallForm("' OR 1=1 --").empty());
}

TEST_F(FormBookTest, AHorsesRunsAreNewestFirstWithTheirResults) {
  const int64_t may =
      Keep(Race("YORK", 1, 5, {Runner("A", {PastRace("RIPON", 1, 1, 4)}), Runner("B", {})}));
  // A is second on this card and first on the May one, so the checks below also show that its
  // verdict and finish are picked by its own place on the card.
  const int64_t june = Keep(Race("ASCOT", 1, 6, {Runner("B", {}), Runner("A", {})}));
  formBook.KeepResult(may, Result({Placed(1), Placed(2)}));
  const std::vector<book::HorseRun> runs = formBook.HorseRuns("A");
  ASSERT_EQ(runs.size(), 2U);
  EXPECT_EQ(runs[0].race.id, june);
  // June has no result yet: the run is listed all the same, with an empty finish.
  EXPECT_FALSE(runs[0].finish.has_value());
  // AnalysisOf numbers the positions in card order, hence 2 for the second runner.
  EXPECT_EQ(runs[0].verdict.position, 2);
  EXPECT_EQ(runs[1].race.id, may);
  EXPECT_EQ(runs[1].finish, Placed(1));
  EXPECT_EQ(runs[1].runner.form, std::vector<racecard::TypedPastRace>{PastRace("RIPON", 1, 1, 4)});

  const std::vector<book::HorseSummary> horses = formBook.Horses();
  ASSERT_EQ(horses.size(), 2U);
  EXPECT_EQ(horses[0].name, "A");
  EXPECT_EQ(horses[0].races, 2);
}

// A book as version 1 of the program made it: no year, no results.
constexpr const char* kVersion1Book = R"sql(
CREATE TABLE races (id INTEGER PRIMARY KEY, analysed_on TEXT NOT NULL,
  race_type INTEGER NOT NULL, course TEXT NOT NULL, day INTEGER NOT NULL,
  month INTEGER NOT NULL, time TEXT NOT NULL, furlongs INTEGER NOT NULL);
CREATE TABLE runners (race_id INTEGER NOT NULL REFERENCES races(id), card INTEGER NOT NULL,
  name TEXT NOT NULL, age INTEGER NOT NULL, weight INTEGER NOT NULL, draw INTEGER NOT NULL,
  price_numerator INTEGER, price_denominator INTEGER, rating INTEGER NOT NULL,
  position INTEGER NOT NULL, forecast TEXT NOT NULL, going TEXT NOT NULL,
  has_record INTEGER NOT NULL, PRIMARY KEY (race_id, card)) WITHOUT ROWID;
CREATE INDEX runners_by_name ON runners(name);
CREATE TABLE past_races (race_id INTEGER NOT NULL, card INTEGER NOT NULL,
  number INTEGER NOT NULL, day INTEGER NOT NULL, month INTEGER NOT NULL,
  course TEXT NOT NULL, furlongs INTEGER NOT NULL, prize INTEGER NOT NULL,
  going INTEGER NOT NULL, placing INTEGER NOT NULL, sp_numerator INTEGER NOT NULL,
  sp_denominator INTEGER NOT NULL, PRIMARY KEY (race_id, card, number),
  FOREIGN KEY (race_id, card) REFERENCES runners(race_id, card)) WITHOUT ROWID;
INSERT INTO races VALUES (1, '2024-12-30', 0, 'KEMPTON', 2, 1, '1.15', 8);
INSERT INTO runners VALUES (1, 1, 'SEA BIRD', 4, 128, 2, 9, 2, 41, 1, '5/2', 'Good', 1);
INSERT INTO past_races VALUES (1, 1, 1, 20, 12, 'LINGFIELD', 8, 3000, 3, 1, 2, 1);
PRAGMA application_id = 1413893464;
PRAGMA user_version = 1;
)sql";

// Writes a book with plain SQLite, without FormBook, so that the file has the old layout. It
// returns void because the ASSERT macros need that; a failed one leaves this function alone, and
// the calling test goes on.
void MakeBook(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  // The message and the connection are released before the code is checked, so a failure leaks
  // neither.
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(code, SQLITE_OK);
}

TEST(FormBookUpgrade, AVersion1BookIsUpgradedWithItsRaces) {
  // A book opened just to be read is upgraded too. Each mode gets a new folder and a new version 1
  // file, since the first opening would leave the next mode nothing to upgrade.
  for (OpenMode mode : {OpenMode::kRead, OpenMode::kWrite, OpenMode::kCreate}) {
    TempDir folder;
    const std::string path = folder.Path("old.book");
    MakeBook(path, kVersion1Book);
    FormBook formBook = FormBook::Open(path, mode);
    EXPECT_EQ(Query(path, "PRAGMA user_version"), std::to_string(book::kSchemaVersion));
    ASSERT_EQ(formBook.RaceCount(), 1);
    // The year comes from the day of analysis: run in the new year.
    EXPECT_EQ(formBook.Race(1)->summary.year, 2025);
    // The old runner can be recalled by name, although its version 1 row had no horse_key.
    EXPECT_EQ(formBook.RecallForm("SEA BIRD").at(0).course, "LINGFIELD");
    EXPECT_EQ(formBook.Race(1)->race.runners.at(0).price, (race::Price{9, 2}));
  }
  TempDir folder;
  const std::string path = folder.Path("old.book");
  MakeBook(path, kVersion1Book);
  {
    // The inner block ends this FormBook before the file is opened again, so the result is read
    // back from the book and not from the object that wrote it.
    FormBook formBook = FormBook::Open(path, OpenMode::kWrite);
    formBook.KeepResult(1, {3, 4000, {{true, 1, {2, 1}}}});
  }
  // KEMPTON was run on 2 January 2025 and LINGFIELD on 20 December, so the new result takes first
  // place from the form typed in version 1.
  EXPECT_EQ(FormBook::Open(path, OpenMode::kRead).RecallForm("SEA BIRD").at(0).course, "KEMPTON");
}

TEST(FormBookUpgrade, AnUpgradeThatFailsLeavesTheBookAsItWas) {
  TempDir folder;
  const std::string path = folder.Path("old.book");
  // The column is plain text, so version 1 accepts this row; the upgrade fails on it because it
  // needs a day of analysis to work out the race's year. The good race before it must not be left
  // half upgraded.
  MakeBook(path, std::string(kVersion1Book) +
                     "INSERT INTO races VALUES (2, 'last Tuesday', 0, 'YORK', 1, 1, '2.00', 8);");
  // The whole file is compared byte for byte, so even a switch of journal mode, which SQLite
  // records in the file's header, would show.
  const std::string before = testing_support::ReadFile(path);
  try {
    FormBook::Open(path, OpenMode::kCreate);
    FAIL() << "upgraded a book with a day of analysis that cannot be read";
  } catch (const book::BookError& error) {
    EXPECT_EQ(error.status(), book::kDataError);
    // The error must quote the value that could not be read, so that the user can find the row.
    EXPECT_NE(std::string(error.what()).find("last Tuesday"), std::string::npos) << error.what();
  }
  EXPECT_EQ(testing_support::ReadFile(path), before);
  // This goes through SQLite, which would also read changes waiting in a write-ahead log beside
  // the book; the comparison of the main file alone would miss those.
  EXPECT_EQ(Query(path, "PRAGMA user_version"), "1");
}

}  // namespace

// A runner's verdict as the book stores it: the forecast and the going as
// numbers, read back as the very texts kept; and a book of the version that
// kept them as texts, upgraded in one transaction without losing one, shown
// by the book's listings byte for byte as a book that kept them as numbers.
#include "book/stored_verdict.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "book/book_error.h"
#include "book/book_fixture.h"
#include "book/form_book.h"
#include "book/schema.h"
#include "commands/book/book_command.h"
#include "form/going.h"
#include "report/forecast.h"
#include "support/files.h"

namespace {

using book::FormBook;
using book::OpenMode;
using book::StoredVerdict;

TEST(StoredVerdict, AForecastIsItsTwoNumbersAndAGoingItsCodeAndNothingElse) {
  // The last two fields hold the numbers expected, and are looked at when the verdict is storable.
  // The refused cases leave them empty.
  struct Case {
    const char* forecast;
    const char* going;
    bool stored;
    std::optional<race::Price> odds;
    std::optional<int16_t> code;
  };
  // Both texts must be storable for the verdict to be stored. An empty text is accepted and means
  // none, while "05/2" is refused, for its numbers would read back as "5/2", which is not the text
  // kept. A going must match its full name in spelling and case, so "good" is refused though
  // "Good" is not.
  for (const Case& c : {
           Case{"5/2", "Good to Soft", true, race::Price{5, 2}, 4},
           Case{"10/11", "Firm", true, race::Price{10, 11}, 1},
           Case{"50/1", "", true, race::Price{50, 1}, std::nullopt},
           Case{"", "", true, std::nullopt, std::nullopt},
           Case{"", "Heavy", true, std::nullopt, 6},
           Case{" 5/2", "Good", false, {}, {}},
           Case{"5/2 ", "Good", false, {}, {}},
           Case{"05/2", "Good", false, {}, {}},
           Case{"5/0", "Good", false, {}, {}},
           Case{"5-2", "Good", false, {}, {}},
           Case{"Evens", "Good", false, {}, {}},
           Case{"99999/1", "Good", false, {}, {}},
           Case{"5/2", "Good/Soft", false, {}, {}},
           Case{"5/2", "good", false, {}, {}},
       }) {
    StoredVerdict stored;
    ASSERT_EQ(book::StoreVerdict(c.forecast, c.going, stored), c.stored)
        << c.forecast << " " << c.going;
    if (c.stored) {
      EXPECT_EQ(stored.forecast, c.odds) << c.forecast;
      EXPECT_EQ(stored.goingCode, c.code) << c.going;
      // The way back is checked as well: an absent forecast or going must become the empty text
      // again.
      EXPECT_EQ(book::ForecastText(stored.forecast), c.forecast);
      EXPECT_EQ(book::GoingText(stored.goingCode), c.going);
    }
  }
}

racecard::TypedRace OneRunnerRace(const std::string& name) {
  racecard::TypedRace race;
  race.course = "YORK";
  race.day = 15;
  race.month = 6;
  race.time = "2.30";
  race.furlongs = 8;
  racecard::TypedRunner runner;
  runner.name = name;
  runner.age = 4;
  runner.weightPounds = 126;
  runner.form = {book_testing::PastRace("REDCAR", 1, 1, 5)};
  race.runners.push_back(runner);
  return race;
}

// Goes through a whole KeepRace and Race, where the test above calls the conversion alone, so the
// writing and reading of the columns is covered too.
TEST(StoredVerdict, EveryForecastTheReportGivesAndEveryGoingIsKeptAndReadBackAsIt) {
  testing_support::TempDir folder;
  FormBook formBook = FormBook::Open(folder.Path("form.book"), OpenMode::kCreate);
  std::vector<std::string> forecasts;
  // Ratings from 0 to 240 are tried against 240, and each different text is collected once, in the
  // order it first appears.
  for (int16_t rating = 0; rating <= 240; ++rating) {
    const std::string text(report::PlainText(report::ForecastOf(rating, 240)));
    if (std::find(forecasts.begin(), forecasts.end(), text) == forecasts.end()) {
      forecasts.push_back(text);
    }
  }
  // A guard on the loop below: if the report gave a handful of forecasts, few verdicts would be
  // tried.
  EXPECT_GE(forecasts.size(), 20U);
  for (std::size_t i = 0; i < forecasts.size(); ++i) {
    const racecard::TypedRace race = OneRunnerRace("HORSE " + std::to_string(i));
    book::KeptVerdicts analysis = book_testing::AnalysisOf(race);
    analysis.runners[0].forecast = forecasts[i];
    // The remainder starts the goings again when they run out, so they are all used as long as
    // there are no more of them than forecasts.
    analysis.runners[0].going = std::string(form::kGoings[i % form::kGoings.size()].fullName);
    const int64_t id = formBook.KeepRace(race, analysis, "2024-06-15");
    EXPECT_EQ(formBook.Race(id)->analysis, analysis) << forecasts[i];
  }
}

TEST(StoredVerdict, AVerdictTheBookCannotStoreIsRefusedAndNothingKept) {
  testing_support::TempDir folder;
  FormBook formBook = FormBook::Open(folder.Path("form.book"), OpenMode::kCreate);
  const racecard::TypedRace race = OneRunnerRace("SEA BIRD");
  // Each pair has one bad half: "Evens" beside a good going, then "Dead" beside a good price.
  // Either alone must be enough to refuse the race.
  for (const auto& [forecast, going] : {std::pair{"Evens", "Good"}, std::pair{"5/2", "Dead"}}) {
    book::KeptVerdicts analysis = book_testing::AnalysisOf(race);
    analysis.runners[0].forecast = forecast;
    analysis.runners[0].going = going;
    try {
      formBook.KeepRace(race, analysis, "2024-06-15");
      FAIL() << "kept " << forecast << ", " << going;
    } catch (const book::BookError& error) {
      EXPECT_EQ(error.status(), book::kDataError);
      // The message must quote both texts, as in "Evens", "Good", so that the user can find the
      // verdict at fault.
      EXPECT_NE(std::string(error.what()).find(std::string("\"") + forecast + "\", \"" + going),
                std::string::npos)
          << error.what();
    }
  }
  // Counted after both refusals, so a race row written before its verdict was refused would show
  // here.
  EXPECT_EQ(formBook.RaceCount(), 0);
}

// A race as the book of the version before kept it, verdicts as texts.
constexpr const char* kVersion5Race = R"sql(
INSERT INTO races (analysed_on, race_type, course, day, month, time, furlongs, year)
  VALUES ('2024-06-15', 0, 'YORK', 15, 6, '2.30', 8, 2024);
INSERT INTO runners (race_id, card, name, age, weight, draw, price_numerator, price_denominator,
  rating, position, forecast, going, has_record, horse_key) VALUES
  (1, 1, 'SEA BIRD', 3, 126, 4, 9, 2, 41, 1, '5/2', 'Good to Soft', 1, 'SEA BIRD'),
  (1, 2, 'LAND ROVER', 4, 123, 2, NULL, NULL, 12, 2, '50/1', '', 1, 'LAND ROVER'),
  (1, 3, 'NO FORM', 3, 120, 0, 5, 1, 0, 3, '', '', 0, 'NO FORM');
INSERT INTO past_races (race_id, card, number, day, month, course, furlongs, prize, going,
  placing, sp_numerator, sp_denominator) VALUES
  (1, 1, 1, 1, 5, 'REDCAR', 6, 3000, 3, 1, 2, 1),
  (1, 2, 1, 0, 0, 'RIPON', 8, 2000, 5, 4, 10, 1);
INSERT INTO results (race_id, going, prize) VALUES (1, 4, 5000);
INSERT INTO finishes (race_id, card, ran, placing, sp_numerator, sp_denominator) VALUES
  (1, 1, 1, 1, 5, 2), (1, 2, 1, 2, 50, 1), (1, 3, 0, 0, 0, 0);
)sql";

// The same race kept by this version.
void KeepTheSameRace(FormBook& formBook) {
  // This must agree value for value with the rows of kVersion5Race, because the upgrade test
  // compares the two books. A change to one needs the same change to the other.
  racecard::TypedRace race;
  race.course = "YORK";
  race.day = 15;
  race.month = 6;
  race.year = 2024;
  race.time = "2.30";
  race.furlongs = 8;
  // The price is left unset here and filled in below for two runners. LAND ROVER keeps none,
  // matching the NULL prices in its row.
  const auto runner = [](const char* name, int16_t age, int16_t weight, int16_t draw) {
    racecard::TypedRunner r;
    r.name = name;
    r.age = age;
    r.weightPounds = weight;
    r.draw = draw;
    return r;
  };
  race.runners = {runner("SEA BIRD", 3, 126, 4), runner("LAND ROVER", 4, 123, 2),
                  runner("NO FORM", 3, 120, 0)};
  race.runners[0].price = race::Price{9, 2};
  race.runners[2].price = race::Price{5, 1};
  race.runners[0].form = {book_testing::PastRace("REDCAR", 1, 1, 5)};
  race.runners[0].form[0].furlongs = 6;
  race.runners[0].form[0].prize = 3000;
  race.runners[0].form[0].going = 3;
  race.runners[0].form[0].startingPrice = {2, 1};
  // No day or month is given, which matches the 0 and 0 of the RIPON row.
  racecard::TypedPastRace ripon = book_testing::PastRace("RIPON", 4);
  ripon.furlongs = 8;
  ripon.prize = 2000;
  ripon.going = 5;
  ripon.startingPrice = {10, 1};
  race.runners[1].form = {ripon};
  // One verdict for each runner, in card order. NO FORM has a rating of 0, no forecast, no going
  // and no record.
  const book::KeptVerdicts analysis{
      {{41, 1, "5/2", "Good to Soft", true}, {12, 2, "50/1", "", true}, {0, 3, "", "", false}}};
  const int64_t id = formBook.KeepRace(race, analysis, "2024-06-15");
  formBook.KeepResult(id, {4, 5000, {{true, 1, {5, 2}}, {true, 2, {50, 1}}, {false, 0, {0, 0}}}});
}

// The schema is built from nothing up to version 5 and no further, so the runners table still has
// its text columns when the rows go in. The caller passes the rows so that a test can spoil one of
// them.
void MakeVersion5Book(const std::string& path, const std::string& rows) {
  book::Connection db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  db.Execute("BEGIN");
  book::UpgradeSchema(db, 0, 5);
  db.Execute(rows.c_str());
  db.Execute("COMMIT");
}

// Runs the book command as a user would and returns what it printed. It uses EXPECT because ASSERT
// cannot be used in a function that returns a value. What was written to err is added to the
// failure message.
std::string Shown(const std::string& path, requests::BookAction action, const std::string& horse,
                  bool json) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(commands::book::RunBookCommand({path, action, horse, "", json}, out, err, {}), 0)
      << err.str();
  // The book's own name aside.
  std::string shown = out.str();
  // The two books compared have different paths, which would make their listings differ. The
  // search starts over after each replacement until no path is left.
  for (std::size_t at = shown.find(path); at != std::string::npos; at = shown.find(path)) {
    shown.replace(at, path.size(), "BOOK");
  }
  return shown;
}

TEST(StoredVerdictUpgrade, AVersion5BookLosesNoVerdictAndShowsWhatItShowedBefore) {
  testing_support::TempDir folder;
  const std::string old = folder.Path("old.book");
  MakeVersion5Book(old, kVersion5Race);
  const std::string kept = folder.Path("kept.book");
  {
    FormBook formBook = FormBook::Open(kept, OpenMode::kCreate);
    KeepTheSameRace(formBook);
  }
  {
    // This is the first time the version 5 file is opened as a FormBook, and it is for reading, so
    // a reader too must be given its verdicts.
    FormBook upgraded = FormBook::Open(old, OpenMode::kRead);
    FormBook made = FormBook::Open(kept, OpenMode::kRead);
    // The race has id 1 in both books, being the first row of each, and the old book's runners and
    // results refer to it by that number.
    const std::optional<book::KeptRace> was = upgraded.Race(1);
    const std::optional<book::KeptRace> is = made.Race(1);
    ASSERT_TRUE(was.has_value());
    ASSERT_TRUE(is.has_value());
    EXPECT_EQ(was->analysis, is->analysis);
    // Comparing the books with each other would miss a mistake made in both, so one verdict is
    // also checked against its literal texts.
    EXPECT_EQ(was->analysis.runners[0].forecast, "5/2");
    EXPECT_EQ(was->analysis.runners[0].going, "Good to Soft");
    EXPECT_EQ(was->race, is->race);
    EXPECT_EQ(was->result, is->result);
  }
  for (const bool json : {false, true}) {
    EXPECT_EQ(Shown(old, requests::BookAction::kList, "", json),
              Shown(kept, requests::BookAction::kList, "", json));
    // One name is asked for in lower case, though both books hold it in capitals.
    for (const char* horse : {"SEA BIRD", "land rover", "NO FORM"}) {
      const std::string shown = Shown(old, requests::BookAction::kHorse, horse, json);
      EXPECT_EQ(shown, Shown(kept, requests::BookAction::kHorse, horse, json)) << horse;
    }
  }
  EXPECT_NE(Shown(old, requests::BookAction::kHorse, "SEA BIRD", false).find("5/2"),
            std::string::npos);
  // Numbers, and no texts left beside them.
  book::Connection db(old, SQLITE_OPEN_READONLY);
  // Joining with NULL gives NULL in SQL, so coalesce shows a missing forecast as "-". LAND ROVER's
  // empty going has become NULL and gives "50/1 - integer", and NO FORM, with neither, gives "- -
  // null".
  book::Statement select = db.Prepare(
      "SELECT coalesce(forecast_numerator || '/' || forecast_denominator, '-') AS forecast,"
      " coalesce(going_code, '-') AS going, typeof(forecast_numerator) AS type"
      " FROM runners ORDER BY card");
  std::string stored;
  while (select.Step()) {
    stored += select.Text(select.Column("forecast")) + " " + select.Text(select.Column("going")) +
              " " + select.Text(select.Column("type")) + "; ";
  }
  EXPECT_EQ(stored, "5/2 4 integer; 50/1 - integer; - - null; ");
  // The table's own column list is asked, since the old text columns must be gone and not merely
  // unused.
  EXPECT_EQ(db.QueryInt("SELECT count(*) FROM pragma_table_info('runners')"
                        " WHERE name IN ('forecast', 'going')"),
            0);
  EXPECT_EQ(db.QueryInt("PRAGMA user_version"), book::kSchemaVersion);
}

TEST(StoredVerdictUpgrade, AVerdictThatIsNoPriceRefusesTheUpgradeAndLeavesTheBookAsItWas) {
  testing_support::TempDir folder;
  const std::string path = folder.Path("old.book");
  std::string rows = kVersion5Race;
  // Six characters are replaced, the quotes included. The row before it holds a verdict that can
  // be converted, so an upgrade that kept its work up to the failure would leave the book changed.
  rows.replace(rows.find("'50/1'"), 6, "'Evens'");
  MakeVersion5Book(path, rows);
  // Read once MakeVersion5Book has returned, with its rows committed.
  const std::string before = testing_support::ReadFile(path);
  try {
    FormBook::Open(path, OpenMode::kWrite);
    FAIL() << "upgraded a verdict of Evens";
  } catch (const book::BookError& error) {
    EXPECT_EQ(error.status(), book::kDataError);
    EXPECT_NE(std::string(error.what()).find("race 1 has a verdict that is not a forecast price"),
              std::string::npos)
        << error.what();
    EXPECT_NE(std::string(error.what()).find("\"Evens\""), std::string::npos) << error.what();
  }
  // The whole file is compared byte by byte, so a changed version number or a half-converted table
  // would show as well as a lost verdict.
  EXPECT_EQ(testing_support::ReadFile(path), before);
}

}  // namespace

// The import of results as real files give them: rows in finishing order,
// one race in two files and two layouts, with ids and without, names in two
// cases and with country suffixes, results corrected later. The book keeps
// each race and run once, reads races back in card order whatever the order
// imported, and knows a horse by its id across spellings, else by its key.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "book/form_book.h"
#include "horse/horse_key.h"
#include "support/files.h"

namespace {

using book::BookDate;
using book::FormBook;
using book::ImportedRace;
using book::ImportedRun;
using book::OpenMode;

struct Runner {
  const char* name;
  int16_t placing;
  int16_t card;  // 0: the file gives none
  int16_t draw;
  const char* id = "";
};

// A race at NEWMARKET on 2026-05-02 at 14:30, its runners in the order given.
ImportedRace Race(const std::vector<Runner>& runners, const std::string& raceId = "") {
  ImportedRace race;
  race.SetDate({2026, 5, 2});
  race.course = "NEWMARKET";
  race.offMinutes = 14 * 60 + 30;
  race.furlongs = 8;
  race.going = 3;
  race.value = 9000;
  race.fieldSize = static_cast<int16_t>(runners.size());
  race.raceId = raceId;
  for (const Runner& r : runners) {
    ImportedRun run;
    run.placing = r.placing;
    run.cardNumber = r.card;
    run.draw = r.draw;
    run.startingPrice = {static_cast<int16_t>(2 + r.placing), 1};
    run.age = 4;
    run.weightPounds = 128;
    run.horseId = r.id;
    run.horseName = r.name;
    run.horseKey = horse::HorseKey(r.name);
    race.runs.push_back(run);
  }
  return race;
}

class FormImport : public ::testing::Test {
 protected:
  FormImport() : formBook(FormBook::Open(dir.Path("form.book"), OpenMode::kCreate)) {}

  std::vector<ImportedRace> ReadBack() {
    std::vector<ImportedRace> races;
    formBook.ForEachResultRace([&](const ImportedRace& race) {
      races.push_back(race);
      return true;
    });
    return races;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const ImportedRace& race : ReadBack()) {
      for (const ImportedRun& run : race.runs) {
        names.push_back(run.horseName);
      }
    }
    return names;
  }

  testing_support::TempDir dir;
  FormBook formBook;
};

TEST_F(FormImport, ARaceReadsBackInCardOrderWhateverTheOrderItsRowsCameIn) {
  struct Case {
    const char* what;
    std::vector<Runner> finishingOrder;
    std::vector<std::string> card;
  };
  const std::vector<Case> cases = {
      {"card numbers",
       {{"Zeta (GB)", 1, 4, 2}, {"Alpha (IRE)", 2, 2, 5}, {"Mid (FR)", 0, 1, 1}, {"Kay", 3, 3, 4}},
       {"Mid (FR)", "Alpha (IRE)", "Kay", "Zeta (GB)"}},
      // Without card numbers, the draw; without a draw, the horse's key.
      {"draws",
       {{"Zeta (GB)", 1, 0, 3}, {"Alpha (IRE)", 2, 0, 1}, {"Kay", 3, 0, 2}},
       {"Alpha (IRE)", "Kay", "Zeta (GB)"}},
      {"neither",
       {{"Zeta (GB)", 1, 0, 0}, {"alpha (IRE)", 2, 0, 0}, {"Kay", 3, 0, 0}, {"BETA", 4, 0, 0}},
       {"alpha (IRE)", "BETA", "Kay", "Zeta (GB)"}},
  };
  std::mt19937 random(22);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::vector<std::string>> seen;
    std::vector<Runner> rows = c.finishingOrder;
    for (int shuffle = 0; shuffle < 4; ++shuffle) {
      testing_support::TempDir folder;
      FormBook fresh = FormBook::Open(folder.Path("form.book"), OpenMode::kCreate);
      fresh.ImportRaces({Race(rows)});
      std::vector<ImportedRace> read;
      fresh.ForEachResultRace([&](const ImportedRace& race) {
        read.push_back(race);
        return true;
      });
      ASSERT_EQ(read.size(), 1U);
      std::vector<std::string> names;
      for (const ImportedRun& run : read[0].runs) {
        names.push_back(run.horseName);
      }
      EXPECT_EQ(names, c.card);
      std::shuffle(rows.begin(), rows.end(), random);
    }
  }
}

TEST_F(FormImport, OneRaceFromTwoFilesWithIdsAndWithoutIsKeptOnce) {
  // The data set's rows: no ids, names in capitals without suffixes.
  const book::ImportSummary first = formBook.ImportRaces(
      {Race({{"PIC D'ORHY", 1, 0, 2}, {"SEA BIRD", 2, 0, 1}, {"KAY", 3, 0, 3}})});
  EXPECT_EQ(first.added, 3);
  // The scraper's: the race's id, card numbers, the horses' ids, names as
  // the racecard spells them.
  const book::ImportSummary second =
      formBook.ImportRaces({Race({{"Pic D'orhy (FR)", 1, 3, 2, "801"},
                                  {"Sea Bird (FRANCE)", 2, 1, 1, "802"},
                                  {"Kay", 3, 2, 3, "803"}},
                                 "R77")});
  EXPECT_EQ(second.added, 0);
  EXPECT_EQ(second.changed, 3);
  EXPECT_EQ(formBook.ImportedRunCount(), 3);
  const std::vector<ImportedRace> races = ReadBack();
  ASSERT_EQ(races.size(), 1U);
  EXPECT_EQ(races[0].raceId, "R77");
  ASSERT_EQ(races[0].runs.size(), 3U);
  EXPECT_EQ(races[0].runs[0].horseId, "802");
  EXPECT_EQ(races[0].runs[0].cardNumber, 1);

  // Either file again, or the first again after the second, adds nothing
  // and takes away nothing the book knows.
  for (const ImportedRace& again :
       {Race({{"PIC D'ORHY", 1, 0, 2}, {"SEA BIRD", 2, 0, 1}, {"KAY", 3, 0, 3}}),
        Race({{"Pic D'orhy (FR)", 1, 3, 2, "801"},
              {"Sea Bird (FRANCE)", 2, 1, 1, "802"},
              {"Kay", 3, 2, 3, "803"}},
             "R77")}) {
    const book::ImportSummary summary = formBook.ImportRaces({again});
    EXPECT_EQ(summary.added, 0);
    EXPECT_EQ(formBook.ImportedRunCount(), 3);
  }
  EXPECT_EQ(ReadBack()[0].runs[0].horseId, "802");
  EXPECT_EQ(ReadBack()[0].raceId, "R77");
  // The scraper's file once more, as it was: every run as the book has it.
  const book::ImportSummary same =
      formBook.ImportRaces({Race({{"Pic D'orhy (FR)", 1, 3, 2, "801"},
                                  {"Sea Bird (FRANCE)", 2, 1, 1, "802"},
                                  {"Kay", 3, 2, 3, "803"}},
                                 "R77")});
  EXPECT_EQ(same.alreadyThere, 3);
  EXPECT_EQ(same.changed, 0);

  // Two horses of one name in one race, told apart by their ids, stay two.
  formBook.ImportRaces(
      {Race({{"Twin (GB)", 1, 1, 1, "901"}, {"Twin (IRE)", 2, 2, 2, "902"}}, "R78")});
  EXPECT_EQ(formBook.ImportedRunCount(), 5);
}

TEST_F(FormImport, ACorrectedResultReplacesTheRunsItChangesAndCountsThem) {
  const std::vector<Runner> result = {
      {"Able", 1, 1, 1, "1"}, {"Baker", 2, 2, 2, "2"}, {"Charlie", 3, 3, 3, "3"}};
  formBook.ImportRaces({Race(result, "R9")});

  // The stewards reverse first and second.
  std::vector<Runner> reversed = result;
  std::swap(reversed[0].placing, reversed[1].placing);
  book::ImportSummary summary = formBook.ImportRaces({Race(reversed, "R9")});
  EXPECT_EQ(summary.changed, 2);
  EXPECT_EQ(summary.alreadyThere, 1);
  EXPECT_EQ(summary.added, 0);
  std::vector<ImportedRace> races = ReadBack();
  ASSERT_EQ(races.size(), 1U);
  EXPECT_EQ(races[0].runs[0].placing, 2);
  EXPECT_EQ(races[0].runs[1].placing, 1);

  // A starting price corrected: one run.
  ImportedRace price = Race(reversed, "R9");
  price.runs[2].startingPrice = {33, 1};
  summary = formBook.ImportRaces({price});
  EXPECT_EQ(summary.changed, 1);
  EXPECT_EQ(summary.alreadyThere, 2);

  // The off time corrected, the race id the same: the race moves, whole.
  ImportedRace later = price;
  later.offMinutes = 14 * 60 + 35;
  summary = formBook.ImportRaces({later});
  EXPECT_EQ(summary.changed, 3);
  EXPECT_EQ(formBook.ImportedRunCount(), 3);
  races = ReadBack();
  ASSERT_EQ(races.size(), 1U);
  EXPECT_EQ(races[0].offMinutes, 14 * 60 + 35);
  EXPECT_EQ(races[0].runs[2].startingPrice, (race::Price{33, 1}));

  // A file without ids that has the race at the corrected off, and then the
  // race of that id corrected to it: one race still.
  ImportedRace withoutIds = Race({{"Able", 2, 0, 1}, {"Baker", 1, 0, 2}, {"Charlie", 3, 0, 3}});
  withoutIds.offMinutes = 14 * 60 + 40;
  EXPECT_EQ(formBook.ImportRaces({withoutIds}).added, 3);
  ImportedRace corrected = later;
  corrected.offMinutes = 14 * 60 + 40;
  summary = formBook.ImportRaces({corrected});
  EXPECT_EQ(summary.added, 0);
  EXPECT_EQ(formBook.ImportedRunCount(), 3);
  races = ReadBack();
  ASSERT_EQ(races.size(), 1U);
  EXPECT_EQ(races[0].raceId, "R9");
  EXPECT_EQ(races[0].runs[0].horseId, "1");
}

TEST_F(FormImport, NamesInAnyCaseOrWithASuffixAreOneHorseAndAnIdIsOneHorseUnderEverySpelling) {
  // Known by name alone: one horse, whatever the case or suffix.
  ImportedRace first = Race({{"Pic D'Orhy", 1, 1, 1}, {"Other", 2, 2, 2}});
  ImportedRace second = Race({{"Pic D'orhy (FR)", 3, 1, 1}, {"Other", 1, 2, 2}});
  second.SetDate({2026, 6, 1});
  // Known by id: one horse under two spellings, and another of its name.
  ImportedRace third = Race({{"Sea Bird (FRANCE)", 1, 1, 1, "55"}, {"Other", 2, 2, 2}});
  third.SetDate({2026, 6, 10});
  ImportedRace fourth = Race({{"Seabird", 2, 1, 1, "55"}, {"Other", 1, 2, 2}});
  fourth.SetDate({2026, 6, 15});
  ImportedRace fifth = Race({{"Sea Bird (IRE)", 1, 1, 1, "56"}, {"Other", 2, 2, 2}});
  fifth.SetDate({2026, 6, 20});
  formBook.ImportRaces({first, second, third, fourth, fifth});
  const book::FormIndex index = formBook.ReadFormIndex();
  const BookDate before{2026, 7, 1};

  struct Case {
    const char* typed;
    std::size_t runs;
    std::size_t candidates;
  };
  for (const Case& c : {Case{"PIC D'ORHY", 2, 0}, Case{"pic d'orhy (FR)", 2, 0},
                        Case{"SEABIRD", 2, 0}, Case{"Sea Bird", 1, 2}}) {
    SCOPED_TRACE(c.typed);
    const book::RecalledForm recalled = formBook.RecallForm(c.typed, before);
    EXPECT_EQ(recalled.runs.size(), c.runs);
    EXPECT_EQ(recalled.candidates.size(), c.candidates);
    const book::RecalledForm indexed = index.Recall(c.typed, before);
    EXPECT_EQ(indexed.runs.size(), recalled.runs.size());
    EXPECT_EQ(indexed.candidates.size(), recalled.candidates.size());
    for (std::size_t i = 0; i < std::min(indexed.runs.size(), recalled.runs.size()); ++i) {
      EXPECT_EQ(indexed.runs[i].race, recalled.runs[i].race);
      EXPECT_EQ(indexed.runs[i].date, recalled.runs[i].date);
    }
  }
  // SEA BIRD: the horse of id 55 (both its spellings) or 56, never a mix;
  // 56 ran last.
  const book::RecalledForm seaBird = formBook.RecallForm("SEA BIRD", before);
  ASSERT_EQ(seaBird.candidates.size(), 2U);
  EXPECT_EQ(seaBird.candidates[0].horse, "id:56");
  EXPECT_EQ(seaBird.runs.size(), 1U);
  const book::RecalledForm chosen = formBook.RecallForm("SEA BIRD", before, false, "id:55");
  EXPECT_EQ(chosen.runs.size(), 2U);
  EXPECT_EQ(index.Recall("SEA BIRD", before, false, "id:55").runs.size(), 2U);
  EXPECT_EQ(book::HorseIdentity("", "Pic D'orhy (FR)"), "name:PIC D'ORHY");
}

// Files of two layouts number horses and races in series of their own: a
// race of both is one race, its runs matched by key, and the horse is one
// horse under both ids, in the races imported before the two met and after.
TEST_F(FormImport, IdsOfTwoSeriesAreOneHorseOnceARaceOfBothShowsIt) {
  ImportedRace spring = Race({{"Sea Bird", 1, 1, 1, "H5"}, {"Other", 2, 2, 2, "H6"}}, "D1");
  spring.SetDate({2026, 4, 1});
  ImportedRace mayScraper =
      Race({{"Sea Bird (FR)", 2, 1, 1, "1005"}, {"Other", 1, 2, 2, "1006"}}, "77001");
  ImportedRace mayDataSet = Race({{"SEA BIRD", 2, 1, 1, "H5"}, {"OTHER", 1, 2, 2, "H6"}}, "D2");
  ImportedRace june = Race({{"Sea Bird", 3, 1, 1, "H5"}, {"Other", 1, 2, 2, "H6"}}, "D3");
  june.SetDate({2026, 6, 1});
  formBook.ImportRaces({spring, mayScraper});
  const book::ImportSummary both = formBook.ImportRaces({mayDataSet, june});
  EXPECT_EQ(both.added, 2);
  EXPECT_EQ(both.alreadyThere, 2);
  EXPECT_EQ(formBook.ImportedRunCount(), 6);
  const BookDate before{2026, 7, 1};
  const book::RecalledForm recalled = formBook.RecallForm("SEA BIRD", before);
  EXPECT_EQ(recalled.runs.size(), 3U);
  EXPECT_TRUE(recalled.candidates.empty());
  EXPECT_EQ(formBook.ReadFormIndex().Recall("Sea Bird", before).runs.size(), 3U);
  // The race keeps the id the book knew it by.
  const std::vector<ImportedRace> races = ReadBack();
  ASSERT_EQ(races.size(), 3U);
  EXPECT_EQ(races[1].raceId, "77001");
}

TEST_F(FormImport, AnImportedRunReadsBackWithItsRaceIdCardNumberAndDoubtfulKind) {
  ImportedRace race = Race({{"Fell Over (FR)", 0, 7, 3, "42"}}, "R1");
  race.kind = book::RaceKind::kHurdle;
  race.doubtfulKind = true;
  race.runs[0].finished = false;
  formBook.ImportRaces({race});
  const std::vector<ImportedRace> read = ReadBack();
  ASSERT_EQ(read.size(), 1U);
  EXPECT_EQ(read[0], race);
}

// What the book keeps no column for (the file's line, the name's suffix,
// the prize, the stewards' and the declarations' marks) is not kept, and a
// second file that gives it otherwise corrects nothing; a run kept without
// a price reads back without one, and the off reads back as it was kept.
TEST_F(FormImport, WhatTheBookHasNoColumnForIsNotKeptAndChangesNothing) {
  ImportedRace race = Race({{"Able (GB)", 1, 1, 1, "1"}, {"Baker (IRE)", 2, 2, 2, "2"}}, "R7");
  race.offMinutes = 21 * 60 + 5;
  race.runs[1].startingPrice.reset();
  ImportedRace asKept = race;
  for (std::size_t i = 0; i < race.runs.size(); ++i) {
    ImportedRun& run = race.runs[i];
    run.line = static_cast<int64_t>(2 + i);
    run.suffix = i == 0 ? "GB" : "IRE";
    run.prize = i == 0 ? 5000 : 1200;
    run.disqualified = i == 1;
    run.nonRunner = i == 1;
  }
  const book::ImportSummary first = formBook.ImportRaces({race});
  EXPECT_EQ(first.added, 2);
  std::vector<ImportedRace> read = ReadBack();
  ASSERT_EQ(read.size(), 1U);
  EXPECT_EQ(read[0], asKept);
  EXPECT_FALSE(read[0].runs[1].startingPrice.has_value());

  // The race again from a file that has its rows elsewhere and no prizes.
  for (ImportedRun& run : race.runs) {
    run.line += 40;
    run.prize = 0;
    run.disqualified = false;
  }
  const book::ImportSummary again = formBook.ImportRaces({race});
  EXPECT_EQ(again.alreadyThere, 2);
  EXPECT_EQ(again.changed, 0);
  read = ReadBack();
  ASSERT_EQ(read.size(), 1U);
  EXPECT_EQ(read[0], asKept);
}

// The off is kept on the 24-hour clock, "HH:MM", as the recall reads it,
// and reads back as the minutes it was kept at.
TEST(FormImportOff, TheOffIsKeptOnTheTwentyFourHourClock) {
  const struct {
    int16_t minutes;
    const char* text;
  } cases[] = {{0, "00:00"}, {11 * 60 + 5, "11:05"}, {12 * 60, "12:00"}, {21 * 60 + 45, "21:45"}};
  for (const auto& c : cases) {
    testing_support::TempDir folder;
    const std::string path = folder.Path("form.book");
    ImportedRace race = Race({{"Able", 1, 1, 1}});
    race.offMinutes = c.minutes;
    {
      FormBook formBook = FormBook::Open(path, OpenMode::kCreate);
      formBook.ImportRaces({race});
      formBook.ForEachResultRace([&](const ImportedRace& read) {
        EXPECT_EQ(read.offMinutes, c.minutes) << c.text;
        return true;
      });
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::string kept;
    sqlite3_exec(
        db, "SELECT off_time FROM imported_runs",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
          return 0;
        },
        &kept, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(kept, c.text) << c.minutes;
  }
}

// The official rating, the beaten distance and the class read back; a file
// that leaves them out (a second file of the race, of a layout without them)
// takes nothing away, and one that gives them otherwise corrects the runs.
TEST_F(FormImport, TheFiguresAFileGivesAreKeptAndAFileWithoutThemTakesNothingAway) {
  const std::vector<Runner> runners = {
      {"Able", 1, 1, 1, "1"}, {"Baker", 2, 2, 2, "2"}, {"Charlie", 3, 3, 3, "3"}};
  ImportedRace full = Race(runners, "R5");
  full.raceClass = 4;
  const int16_t ratings[] = {84, 80, 0};
  const int16_t beaten[] = {0, 15, -1};
  for (std::size_t i = 0; i < full.runs.size(); ++i) {
    full.runs[i].officialRating = ratings[i];
    full.runs[i].beatenTenths = beaten[i];
  }
  formBook.ImportRaces({full});
  std::vector<ImportedRace> read = ReadBack();
  ASSERT_EQ(read.size(), 1U);
  EXPECT_EQ(read[0], full);

  // The race again from a file without the figures, nor the race id.
  const book::ImportSummary bare = formBook.ImportRaces({Race(runners)});
  EXPECT_EQ(bare.alreadyThere, 3);
  EXPECT_EQ(bare.changed, 0);
  read = ReadBack();
  ASSERT_EQ(read.size(), 1U);
  EXPECT_EQ(read[0], full);

  // A file that has Charlie's figures, and Baker beaten further.
  ImportedRace more = full;
  more.runs[1].beatenTenths = 20;
  more.runs[2].officialRating = 77;
  more.runs[2].beatenTenths = 30;
  const book::ImportSummary corrected = formBook.ImportRaces({more});
  EXPECT_EQ(corrected.changed, 2);
  EXPECT_EQ(corrected.alreadyThere, 1);
  read = ReadBack();
  ASSERT_EQ(read.size(), 1U);
  EXPECT_EQ(read[0], more);
}

// A book of version 4 with the copies an import of that version made: one
// race from three files, the horse spelt in two cases and once by its id.
TEST(FormImportUpgrade, AVersion4BookKeepsEachRunOnceAndEveryHorseByItsKey) {
  testing_support::TempDir dir;
  const std::string path = dir.Path("old.book");
  FormBook::Open(path, OpenMode::kCreate);
  const char* const kBackToVersion4 = R"sql(
DROP INDEX imported_runs_by_race;
DROP INDEX imported_runs_by_race_id;
DROP TABLE imported_horses;
ALTER TABLE imported_runs DROP COLUMN race_id;
ALTER TABLE imported_runs DROP COLUMN card_number;
ALTER TABLE imported_runs DROP COLUMN doubtful_kind;
CREATE UNIQUE INDEX imported_runs_once ON imported_runs(year, month, day, off_time, course, horse);
PRAGMA user_version = 4;
)sql";
  const auto quoted = [](const std::string& text) {
    std::string sql = "'";
    for (const char c : text) {
      sql += c == '\'' ? std::string("''") : std::string(1, c);
    }
    return sql + "'";
  };
  const auto run = [&](const std::string& horse, const std::string& id, const std::string& name,
                       int placing, const std::string& course) {
    return "INSERT INTO imported_runs (year, month, day, off_time, course, horse, surface, country,"
           " british, kind, furlongs, going, value, field_size, placing, finished, dead_heat,"
           " sp_numerator, sp_denominator, age, weight, draw, horse_id, horse_name, horse_key)"
           " VALUES (2025, 4, 3, '15:10', " +
           quoted(course) + ", " + quoted(horse) + ", 0, 'GB', 1, 1, 16, 4, 5000, 3, " +
           std::to_string(placing) + ", 1, 0, 2, 1, 6, 150, 0, " + quoted(id) + ", " +
           quoted(name) + ", " + quoted(horse::HorseKey(name)) + ");";
  };
  std::string sql = kBackToVersion4;
  sql += run("name:Pic D'Orhy", "", "Pic D'Orhy", 1, "KELSO");
  sql += run("name:Pic D'orhy", "", "Pic D'orhy", 1, "KELSO");
  sql += run("id:31", "31", "Pic D'Orhy (FR)", 1, "KELSO");
  sql += run("name:Sea Bird (FRANCE)", "", "Sea Bird (FRANCE)", 2, "KELSO");
  sql += run("name:SEA BIRD", "", "SEA BIRD", 2, "KELSO");
  sql += run("name:Kay", "", "Kay", 3, "KELSO");
  sql += run("name:Pic D'orhy", "", "Pic D'orhy", 2, "PERTH");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  sqlite3_close(db);
  ASSERT_EQ(code, SQLITE_OK) << (error != nullptr ? error : "");

  FormBook formBook = FormBook::Open(path, OpenMode::kWrite);
  EXPECT_EQ(formBook.ImportedRunCount(), 4);
  std::vector<std::string> kelso;
  formBook.ForEachResultRace([&](const ImportedRace& race) {
    if (race.course == "KELSO") {
      for (const ImportedRun& r : race.runs) {
        kelso.push_back(r.horseName + "/" + r.horseId);
      }
    }
    return true;
  });
  EXPECT_EQ(kelso, (std::vector<std::string>{"Kay/", "Pic D'Orhy (FR)/31", "Sea Bird (FRANCE)/"}));
  // The horse with the id ran at KELSO; the one known by name alone, at
  // PERTH the same day, is a second horse of the name.
  const book::RecalledForm recalled = formBook.RecallForm("PIC D'ORHY", {2025, 5, 1});
  EXPECT_EQ(recalled.candidates.size(), 2U);
  const book::RecalledForm seaBird = formBook.RecallForm("sea bird", {2025, 5, 1});
  EXPECT_EQ(seaBird.runs.size(), 1U);
  EXPECT_EQ(seaBird.candidates.size(), 0U);
  // Importing the race again, as a file of this version reads it, adds nothing.
  ImportedRace again;
  again.SetDate({2025, 4, 3});
  again.course = "KELSO";
  again.offMinutes = 15 * 60 + 10;
  ImportedRun kay;
  kay.horseName = "KAY";
  again.runs.push_back(kay);
  EXPECT_EQ(formBook.ImportRaces({again}).added, 0);
}

}  // namespace

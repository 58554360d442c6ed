// The form book's chance models: the latest of each kind read back whole,
// older ones and other kinds left as they were, the results stamp moving as
// results are imported or recorded, and a version 3 book given the table.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "book/form_book.h"
#include "book/schema.h"
#include "support/files.h"

namespace {

using book::FormBook;
using book::OpenMode;
using book::StoredModel;
using testing_support::TempDir;

// The fittedOn stamp follows the number of races, so 600 races give {5400, 3}. The fittedAt date
// is the same for all models made here, so the latest of a kind cannot be told by that date.
StoredModel Model(const std::string& kind, int32_t races, const std::string& text) {
  StoredModel model;
  model.kind = kind;
  model.firstRace = {2024, 1, 6};
  model.lastRace = {2024, 12, 28};
  model.races = races;
  model.fittedOn = {races * 9LL, 3};
  model.fittedAt = "2025-01-02";
  model.text = text;
  return model;
}

// The horse's name also serves as its key, so callers must pass a name already in the form of a
// key, such as "SEA BIRD". Two races made with different days are different runs of the same
// horse.
book::ImportedRace OneRace(int16_t day, const std::string& horse) {
  book::ImportedRace race;
  race.SetDate({2024, 3, day});
  race.course = "YORK";
  race.offMinutes = 14 * 60 + 0;
  race.furlongs = 8;
  race.going = 3;
  race.fieldSize = 1;
  book::ImportedRun run;
  run.placing = 1;
  run.startingPrice = {2, 1};
  run.age = 4;
  run.weightPounds = 130;
  run.horseName = horse;
  run.horseKey = horse;
  race.runs.push_back(run);
  return race;
}

TEST(FormBookModels, TheLatestOfEachKindIsReadBackWhole) {
  TempDir folder;
  const std::string path = folder.Path("models.book");
  {
    // This book is closed at the end of the block, before the file is opened again for reading, so
    // what is read back must come from the file and not from memory.
    FormBook formBook = FormBook::Open(path, OpenMode::kCreate);
    EXPECT_FALSE(formBook.LatestModel("method").has_value());
    formBook.SaveModel(Model("method", 600, R"({"first": 1})"));
    // The single quotes in the text would end an SQL string early if the text were pasted into a
    // statement, so they show that it is stored as given.
    formBook.SaveModel(Model("with market", 700, R"({"market": 'quoted'})"));
    // This is the last model saved of any kind. The one for "with market" must still be found
    // behind it, and the first "method" model must give way to it.
    formBook.SaveModel(Model("method", 800, R"({"second": 2})"));
  }
  FormBook formBook = FormBook::Open(path, OpenMode::kRead);
  // An empty optional is unequal to any model, so this fails both when nothing is found and when a
  // single field differs.
  EXPECT_EQ(formBook.LatestModel("method"), Model("method", 800, R"({"second": 2})"));
  EXPECT_EQ(formBook.LatestModel("with market"),
            Model("with market", 700, R"({"market": 'quoted'})"));
  EXPECT_FALSE(formBook.LatestModel("other").has_value());
}

TEST(FormBookModels, TheResultsStampMovesWithEveryResultAdded) {
  TempDir folder;
  FormBook formBook = FormBook::Open(folder.Path("stamp.book"), OpenMode::kCreate);
  const book::ResultsStamp empty = formBook.Results();
  EXPECT_EQ(empty, (book::ResultsStamp{0, 0}));
  formBook.ImportRaces({OneRace(1, "SEA BIRD")});
  const book::ResultsStamp one = formBook.Results();
  // What the stamp holds after an import is left open. The promise is that it differs once a
  // result has been added.
  EXPECT_NE(one, empty);
  // The same run again adds nothing, and the stamp stays.
  formBook.ImportRaces({OneRace(1, "SEA BIRD")});
  EXPECT_EQ(formBook.Results(), one);
  formBook.ImportRaces({OneRace(2, "SEA BIRD")});
  EXPECT_NE(formBook.Results(), one);
}

TEST(FormBookModels, AVersion3BookGetsTheTableOnOpening) {
  TempDir folder;
  const std::string path = folder.Path("old.book");
  { FormBook formBook = FormBook::Open(path, OpenMode::kCreate); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // The book is made at the current version and then taken back by hand: the table goes and the
  // version number is set to 3. The other tables stay as they were created.
  ASSERT_EQ(
      sqlite3_exec(db, "DROP TABLE models; PRAGMA user_version = 3", nullptr, nullptr, nullptr),
      SQLITE_OK);
  // The plain connection is closed before the book is opened, so no second connection to the file
  // is open during the upgrade.
  sqlite3_close(db);
  FormBook formBook = FormBook::Open(path, OpenMode::kWrite);
  formBook.SaveModel(Model("method", 500, "{}"));
  EXPECT_EQ(formBook.LatestModel("method")->races, 500);
}

}  // namespace

#include "book/schema.h"

#include <string>
#include <vector>

#include "book/book_date.h"

namespace book {

namespace {

// The first draft of the book: no year and no results.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE races (
  id INTEGER PRIMARY KEY,
  analysed_on TEXT NOT NULL,
  race_type INTEGER NOT NULL,
  course TEXT NOT NULL,
  day INTEGER NOT NULL,
  month INTEGER NOT NULL,
  time TEXT NOT NULL,
  furlongs INTEGER NOT NULL
);
CREATE TABLE runners (
  race_id INTEGER NOT NULL REFERENCES races(id),
  card INTEGER NOT NULL,
  name TEXT NOT NULL,
  age INTEGER NOT NULL,
  weight INTEGER NOT NULL,
  draw INTEGER NOT NULL,
  price_numerator INTEGER,
  price_denominator INTEGER,
  rating INTEGER NOT NULL,
  position INTEGER NOT NULL,
  forecast TEXT NOT NULL,
  going TEXT NOT NULL,
  has_record INTEGER NOT NULL,
  PRIMARY KEY (race_id, card)
) WITHOUT ROWID;
CREATE INDEX runners_by_name ON runners(name);
CREATE TABLE past_races (
  race_id INTEGER NOT NULL,
  card INTEGER NOT NULL,
  number INTEGER NOT NULL,
  day INTEGER NOT NULL,
  month INTEGER NOT NULL,
  course TEXT NOT NULL,
  furlongs INTEGER NOT NULL,
  prize INTEGER NOT NULL,
  going INTEGER NOT NULL,
  placing INTEGER NOT NULL,
  sp_numerator INTEGER NOT NULL,
  sp_denominator INTEGER NOT NULL,
  PRIMARY KEY (race_id, card, number),
  FOREIGN KEY (race_id, card) REFERENCES runners(race_id, card)
) WITHOUT ROWID;
)sql";

constexpr const char* kVersion2 = R"sql(
ALTER TABLE races ADD COLUMN year INTEGER NOT NULL DEFAULT 0;
CREATE INDEX races_by_date ON races(year, month, day, id);
CREATE TABLE results (
  race_id INTEGER PRIMARY KEY REFERENCES races(id),
  going INTEGER NOT NULL,
  prize INTEGER NOT NULL
);
CREATE TABLE finishes (
  race_id INTEGER NOT NULL REFERENCES results(race_id),
  card INTEGER NOT NULL,
  ran INTEGER NOT NULL,
  placing INTEGER NOT NULL,
  sp_numerator INTEGER NOT NULL,
  sp_denominator INTEGER NOT NULL,
  PRIMARY KEY (race_id, card),
  FOREIGN KEY (race_id, card) REFERENCES runners(race_id, card)
) WITHOUT ROWID;
)sql";

// Version 1 kept no year: each race's year comes from its day of analysis.
void FillRaceYears(Connection& db) {
  struct Dated {
    int64_t id;
    int16_t year;
  };
  std::vector<Dated> years;
  Statement select = db.Prepare("SELECT id, day, month, analysed_on FROM races");
  while (select.Step()) {
    BookDate analysed;
    if (!ParseDate(select.Text(3), analysed)) {
      throw BookError(kDataError, db.path() + ": race " + std::to_string(select.Int(0)) +
                                      " has no day of analysis that can be read: \"" +
                                      select.Text(3) + "\"");
    }
    years.push_back({select.Int(0), RaceYear(select.Int16(1), select.Int16(2), analysed)});
  }
  Statement update = db.Prepare("UPDATE races SET year = ?1 WHERE id = ?2");
  for (const Dated& dated : years) {
    update.Bind(1, int64_t{dated.year}).Bind(2, dated.id).Run();
  }
}

}  // namespace

void UpgradeSchema(Connection& db, int64_t fromVersion) {
  if (fromVersion < 1) {
    db.Execute(kVersion1);
  }
  if (fromVersion < 2) {
    db.Execute(kVersion2);
    FillRaceYears(db);
  }
  // Pragmas take no bound parameters; both values are the program's own.
  db.Execute(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
  db.Execute(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
}

const char* MissingTable(Connection& db, int64_t version) {
  static constexpr const char* kTables[] = {"races", "runners", "past_races", "results",
                                            "finishes"};
  const std::size_t count = version >= 2 ? 5 : 3;
  Statement exists =
      db.Prepare("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?1");
  for (std::size_t i = 0; i < count; ++i) {
    exists.Bind(1, std::string_view(kTables[i]));
    const bool found = exists.Step() && exists.Int(0) == 1;
    exists.Reset();
    if (!found) {
      return kTables[i];
    }
  }
  return nullptr;
}

}  // namespace book

/*
 * Brings a form book's tables from one schema version to a later one, and checks that a book has
 * the tables and columns its version should have. UpgradeSchema runs the steps between the two
 * versions in rising order, as each builds on tables and columns made before it. Where a step must
 * also convert kept rows, a helper reads them all into memory first and writes them back after, so
 * no table is changed while it is being read. A row that can't be converted throws BookError,
 * which leaves the undoing to the caller's transaction. SchemaFault changes nothing: it compares
 * the book with the list in UsedColumns, where each table and column carries the version that
 * brought it.
 */
#include "book/schema.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "book/book_date.h"
#include "book/runs_of_horse.h"
#include "book/stored_verdict.h"
#include "horse/horse_key.h"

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

// Races already in the book get year 0 here, as SQLite wants a default for a NOT NULL column added
// to a table; they keep it until version 3's step works the years out. A finish refers both to its
// race's results row and to its runner, so it belongs to a race that has a result and to a card
// number that was kept.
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

// The empty default of horse_key only lets the column be added; FillHorseKeys must follow to give
// the kept runners their real keys. The unique index allows one run for a horse as spelt in horse
// at one day, off time and course. MergeImportedRuns has to respect it, since it runs while the
// index still stands.
constexpr const char* kVersion3 = R"sql(
ALTER TABLE runners ADD COLUMN horse_key TEXT NOT NULL DEFAULT '';
CREATE INDEX runners_by_key ON runners(horse_key);
CREATE TABLE imported_runs (
  id INTEGER PRIMARY KEY,
  year INTEGER NOT NULL,
  month INTEGER NOT NULL,
  day INTEGER NOT NULL,
  off_time TEXT NOT NULL,
  course TEXT NOT NULL,
  horse TEXT NOT NULL,
  surface INTEGER NOT NULL,
  country TEXT NOT NULL,
  british INTEGER NOT NULL,
  kind INTEGER NOT NULL,
  furlongs INTEGER NOT NULL,
  going INTEGER NOT NULL,
  value INTEGER NOT NULL,
  field_size INTEGER NOT NULL,
  placing INTEGER NOT NULL,
  finished INTEGER NOT NULL,
  dead_heat INTEGER NOT NULL,
  sp_numerator INTEGER NOT NULL,
  sp_denominator INTEGER NOT NULL,
  age INTEGER NOT NULL,
  weight INTEGER NOT NULL,
  draw INTEGER NOT NULL,
  horse_id TEXT NOT NULL,
  horse_name TEXT NOT NULL,
  horse_key TEXT NOT NULL
);
CREATE UNIQUE INDEX imported_runs_once ON imported_runs(year, month, day, off_time, course, horse);
CREATE INDEX imported_runs_by_horse ON imported_runs(horse_key, year, month, day);
CREATE TABLE writers (
  id INTEGER PRIMARY KEY,
  pid INTEGER NOT NULL,
  opened TEXT NOT NULL
);
)sql";

// A model's text is kept with counts and race names copied into its own row, with no reference to
// other tables, so deleting races or runs doesn't touch it. The index holds the models of one kind
// together in order of id, so the newest of a kind is found without reading the rest.
constexpr const char* kVersion4 = R"sql(
CREATE TABLE models (
  id INTEGER PRIMARY KEY,
  kind TEXT NOT NULL,
  first_race TEXT NOT NULL,
  last_race TEXT NOT NULL,
  races INTEGER NOT NULL,
  imported_runs INTEGER NOT NULL,
  recorded_results INTEGER NOT NULL,
  fitted_at TEXT NOT NULL,
  model TEXT NOT NULL
);
CREATE INDEX models_by_kind ON models(kind, id);
)sql";

// A race is its file's race id where one was given, else its day, off time
// and course; a horse is its id, else its key (see HorseIdentity). The runs
// of a race are found by either, the horses of a key by the index by horse
// key (made again with the horse in it), and the keys each horse has run
// under in imported_horses.
// (A column is added only where missing: a book whose version was set back
// by hand may have it.)
constexpr std::pair<const char*, const char*> kVersion5Columns[] = {
    {"race_id", "ALTER TABLE imported_runs ADD COLUMN race_id TEXT NOT NULL DEFAULT ''"},
    {"card_number", "ALTER TABLE imported_runs ADD COLUMN card_number INTEGER NOT NULL DEFAULT 0"},
    {"doubtful_kind",
     "ALTER TABLE imported_runs ADD COLUMN doubtful_kind INTEGER NOT NULL DEFAULT 0"},
    {"official_rating",
     "ALTER TABLE imported_runs ADD COLUMN official_rating INTEGER NOT NULL DEFAULT 0"},
    {"beaten_tenths",
     "ALTER TABLE imported_runs ADD COLUMN beaten_tenths INTEGER NOT NULL DEFAULT -1"},
    {"race_class", "ALTER TABLE imported_runs ADD COLUMN race_class INTEGER NOT NULL DEFAULT 0"},
};
// Run after kVersion5Columns, since two of the indexes name race_id. The IF EXISTS and IF NOT
// EXISTS let it pass over a book that has some of this already. imported_runs_by_race_id leaves
// out runs without a race id, so SQLite can use it only for a query whose conditions rule out an
// empty race_id. The index by horse is dropped here but made by kMakeRunsByHorseKey.
constexpr const char* kVersion5 = R"sql(
DROP INDEX IF EXISTS imported_runs_once;
DROP INDEX IF EXISTS imported_runs_by_horse;
CREATE INDEX IF NOT EXISTS imported_runs_by_race
  ON imported_runs(year, month, day, off_time, course, race_id);
CREATE INDEX IF NOT EXISTS imported_runs_by_race_id ON imported_runs(race_id) WHERE race_id <> '';
CREATE TABLE IF NOT EXISTS imported_horses (
  horse TEXT NOT NULL,
  horse_key TEXT NOT NULL,
  PRIMARY KEY (horse, horse_key)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS imported_horses_by_key ON imported_horses(horse_key);
CREATE TABLE IF NOT EXISTS horse_aliases (
  alias TEXT PRIMARY KEY,
  horse_id TEXT NOT NULL
) WITHOUT ROWID;
)sql";

// Version 6's columns of a verdict's numbers (each added only where missing,
// as version 5's).
constexpr std::pair<const char*, const char*> kVersion6Columns[] = {
    {"forecast_numerator", "ALTER TABLE runners ADD COLUMN forecast_numerator INTEGER"},
    {"forecast_denominator", "ALTER TABLE runners ADD COLUMN forecast_denominator INTEGER"},
    {"going_code", "ALTER TABLE runners ADD COLUMN going_code INTEGER"},
};

bool HasColumn(Connection& db, std::string_view table, std::string_view column) {
  Statement has = db.Prepare("SELECT count(*) AS found FROM pragma_table_info(?1) WHERE name = ?2");
  has.Bind(1, table).Bind(2, column);
  return has.Step() && has.Int(has.Column("found")) != 0;
}

// Each kept runner's horse key, from its name.
void FillHorseKeys(Connection& db) {
  struct Keyed {
    int64_t race;
    int64_t card;
    std::string key;
  };
  // Collected whole before the first update: SQLite doesn't define what a running select sees of
  // rows changed under it.
  std::vector<Keyed> keys;
  Statement select = db.Prepare("SELECT race_id, card, name FROM runners");
  const int race = select.Column("race_id");
  const int card = select.Column("card");
  const int name = select.Column("name");
  while (select.Step()) {
    keys.push_back({select.Int(race), select.Int(card), horse::HorseKey(select.Text(name))});
  }
  Statement update =
      db.Prepare("UPDATE runners SET horse_key = ?1 WHERE race_id = ?2 AND card = ?3");
  for (const Keyed& keyed : keys) {
    update.Bind(1, keyed.key).Bind(2, keyed.race).Bind(3, keyed.card).Run();
  }
}

// Version 1 kept no year: each race's year comes from its day of analysis.
void FillRaceYears(Connection& db) {
  struct Dated {
    int64_t id;
    int16_t year;
  };
  std::vector<Dated> years;
  Statement select = db.Prepare("SELECT id, day, month, analysed_on FROM races");
  const int id = select.Column("id");
  const int day = select.Column("day");
  const int month = select.Column("month");
  const int analysedOn = select.Column("analysed_on");
  while (select.Step()) {
    BookDate analysed;
    if (!ParseDate(select.Text(analysedOn), analysed)) {
      // Thrown while still reading, so no year has been written by then, though the horse keys of
      // the same step have been.
      throw BookError(kDataError, db.path() + ": race " + std::to_string(select.Int(id)) +
                                      " has no day of analysis that can be read: \"" +
                                      select.Text(analysedOn) + "\"");
    }
    // The race itself has only a day and month, so the year hangs on the analysis date. Under
    // version 3's rule in schema.h, a race of 2 January analysed on 30 December 2023 can be in
    // 2024, 3 days on, but one of 20 January can't, as that would be 21 days on.
    years.push_back({select.Int(id), RaceYear(select.Int16(day), select.Int16(month), analysed)});
  }
  Statement update = db.Prepare("UPDATE races SET year = ?1 WHERE id = ?2");
  for (const Dated& dated : years) {
    update.Bind(1, int64_t{dated.year}).Bind(2, dated.id).Run();
  }
}

// Books before version 5 knew a horse without an id by its name as the file
// spelt it, so one race imported from two files, or two layouts, or with ids
// and without, was kept two or three times. Each run is given the identity
// and key of this version, and the copies of one run (the same day, off time
// and course; the same id where both have one, else the same key) become
// one: the copy with an id, else the first imported.
void MergeImportedRuns(Connection& db) {
  // horseId is as stored, while key and identity are worked out afresh; changed says that the
  // stored horse or horse_key differs from them and the row needs writing.
  struct Row {
    int64_t id;
    std::string horseId;
    std::string key;
    std::string identity;
    bool changed;
  };
  // Both lists are only filled during the read and acted on after it. renamed holds whole rows,
  // not pointers, because settle empties race each time.
  std::vector<int64_t> copies;
  std::vector<Row> renamed;
  std::vector<Row> race;
  // Sorts out the runs gathered for one day, off time and course, then empties race for the next.
  // With nothing gathered it does nothing, which the call before the first row relies on.
  const auto settle = [&] {
    // Those with an id first: a copy without one is a copy of theirs.
    std::stable_sort(race.begin(), race.end(), [](const Row& a, const Row& b) {
      // The sort must be stable: rows arrive in order of id, and keeping that order within each
      // half is what makes the first imported copy the one that stays.
      return !a.horseId.empty() && b.horseId.empty();
    });
    std::vector<const Row*> kept;
    for (const Row& row : race) {
      // Take three runs with key K: the first without an id, then one with id 7 and one with id 9.
      // Sorted, they stand 7, 9, none. 7 is kept; 9 is compared with it by id, differs, and is
      // kept too, so two horses of one name stay apart; the run without an id is compared by key,
      // matches 7 and is a copy.
      const bool copy = std::any_of(kept.begin(), kept.end(), [&](const Row* k) {
        return !row.horseId.empty() && !k->horseId.empty() ? row.horseId == k->horseId
                                                           : row.key == k->key;
      });
      if (copy) {
        copies.push_back(row.id);
        continue;
      }
      kept.push_back(&row);
      // Reached by kept rows alone: a copy is about to be deleted, so its new identity is of no
      // use.
      if (row.changed) {
        renamed.push_back(row);
      }
    }
    race.clear();
  };
  {
    // Only version 3's columns are named, as version 5's aren't added yet. The order brings the
    // runs of one race together, which the grouping below depends on, and puts the earliest
    // imported first within it. The enclosing block ends the select before the deletes and updates
    // begin.
    Statement select = db.Prepare(
        "SELECT id, year, month, day, off_time, course, horse, horse_id, horse_name, horse_key"
        " FROM imported_runs ORDER BY year, month, day, off_time, course, id");
    struct Columns {
      int id, year, month, day, offTime, course, horse, horseId, horseName, horseKey;
      explicit Columns(const Statement& row)
          : id(row.Column("id")),
            year(row.Column("year")),
            month(row.Column("month")),
            day(row.Column("day")),
            offTime(row.Column("off_time")),
            course(row.Column("course")),
            horse(row.Column("horse")),
            horseId(row.Column("horse_id")),
            horseName(row.Column("horse_name")),
            horseKey(row.Column("horse_key")) {}
    };
    const Columns at(select);
    // Values no real date has, so the first row counts as a new race.
    int64_t year = -1;
    int64_t month = -1;
    int64_t day = -1;
    std::string offTime;
    std::string course;
    while (select.Step()) {
      // Any of the five values differing closes the race gathered so far. Off time and course are
      // compared as text, exactly as stored, so a course spelt two ways makes two races.
      if (select.Int(at.year) != year || select.Int(at.month) != month ||
          select.Int(at.day) != day || select.Text(at.offTime) != offTime ||
          select.Text(at.course) != course) {
        settle();
        year = select.Int(at.year);
        month = select.Int(at.month);
        day = select.Int(at.day);
        offTime = select.Text(at.offTime);
        course = select.Text(at.course);
      }
      const std::string horseName = select.Text(at.horseName);
      // The key comes from the stored name, not the stored key, so that old rows follow today's
      // rules. The identity is left empty for the next line, which needs the row's own horseId.
      Row row{select.Int(at.id), select.Text(at.horseId), horse::HorseKey(horseName), {}, false};
      row.identity = HorseIdentity(row.horseId, horseName);
      row.changed = row.identity != select.Text(at.horse) || row.key != select.Text(at.horseKey);
      race.push_back(std::move(row));
    }
    // The last race has no later row to close it; without this call its copies would stay and its
    // runs keep their old identities.
    settle();
  }
  // The copies must go before the renaming. Two spellings of one horse can share a new identity,
  // and giving it to the kept run while its copy still holds it would break the unique index
  // imported_runs_once.
  Statement remove = db.Prepare("DELETE FROM imported_runs WHERE id = ?1");
  for (int64_t id : copies) {
    remove.Bind(1, id).Run();
  }
  Statement update =
      db.Prepare("UPDATE imported_runs SET horse = ?1, horse_key = ?2 WHERE id = ?3");
  for (const Row& row : renamed) {
    update.Bind(1, row.identity).Bind(2, row.key).Bind(3, row.id).Run();
  }
}

// Each runner's verdict, kept as texts before version 6, as numbers: the
// texts go once every one is stored, and a text that the numbers would not
// give back refuses the upgrade.
void StoreVerdictsAsNumbers(Connection& db) {
  for (const auto& [column, sql] : kVersion6Columns) {
    if (!HasColumn(db, "runners", column)) {
      db.Execute(sql);
    }
  }
  const bool forecasts = HasColumn(db, "runners", "forecast");
  // The two texts are dropped together, so a book has both or neither. With just one of them the
  // verdicts can't be rebuilt, and the upgrade stops instead of guessing.
  if (forecasts != HasColumn(db, "runners", "going")) {
    throw BookError(kDataError, db.path() +
                                    ": is a damaged form book (its table \"runners\" has "
                                    "no column \"" +
                                    (forecasts ? "going" : "forecast") + "\")");
  }
  if (!forecasts) {
    return;  // a book whose version was set back by hand
  }
  struct Stored {
    int64_t race;
    int64_t card;
    StoredVerdict verdict;
  };
  std::vector<Stored> verdicts;
  {
    // The block ends this read before the table is updated and its columns dropped.
    Statement select = db.Prepare("SELECT race_id, card, forecast, going FROM runners");
    const int race = select.Column("race_id");
    const int card = select.Column("card");
    const int forecast = select.Column("forecast");
    const int going = select.Column("going");
    while (select.Step()) {
      Stored stored{select.Int(race), select.Int(card), {}};
      // One unreadable verdict stops the whole upgrade, before any runner's numbers are written
      // and with the texts still in place. The message quotes both texts so that the row can be
      // found.
      if (!StoreVerdict(select.TextView(forecast), select.TextView(going), stored.verdict)) {
        throw BookError(kDataError, db.path() + ": race " + std::to_string(stored.race) +
                                        " has a verdict that is not a forecast price and a "
                                        "going: \"" +
                                        select.Text(forecast) + "\", \"" + select.Text(going) +
                                        "\"");
      }
      verdicts.push_back(stored);
    }
  }
  Statement update = db.Prepare(
      "UPDATE runners SET forecast_numerator = ?1, forecast_denominator = ?2, going_code = ?3"
      " WHERE race_id = ?4 AND card = ?5");
  for (const Stored& stored : verdicts) {
    const std::optional<race::Price>& forecast = stored.verdict.forecast;
    if (forecast) {
      update.Bind(1, int64_t{forecast->numerator}).Bind(2, int64_t{forecast->denominator});
    }
    if (stored.verdict.goingCode) {
      update.Bind(3, int64_t{*stored.verdict.goingCode});
    }
    update.Bind(4, stored.race).Bind(5, stored.card).Run();
  }
  // Last, because the texts are the only source of the numbers. Once they are gone, a second run
  // of this step finds neither column and returns early.
  db.Execute("ALTER TABLE runners DROP COLUMN forecast; ALTER TABLE runners DROP COLUMN going");
}

}  // namespace

void UpgradeSchema(Connection& db, int64_t fromVersion, int64_t toVersion) {
  if (fromVersion < 1 && toVersion >= 1) {
    db.Execute(kVersion1);
  }
  if (fromVersion < 2 && toVersion >= 2) {
    db.Execute(kVersion2);
  }
  if (fromVersion < 3 && toVersion >= 3) {
    db.Execute(kVersion3);
    // Needs the horse_key column that kVersion3 has just added. In a new book there are no runners
    // or races yet, so this and the recount of years find nothing to do.
    FillHorseKeys(db);
    // Version 2 gave the year nearest the day of analysis; recounted.
    FillRaceYears(db);
  }
  if (fromVersion < 4 && toVersion >= 4) {
    db.Execute(kVersion4);
  }
  if (fromVersion < 5 && toVersion >= 5) {
    // Read before the index that kept (day, off, course, horse) once goes.
    MergeImportedRuns(db);
    // Before kVersion5, whose indexes use race_id. Existing runs take the defaults, such as an
    // empty race_id and beaten_tenths of -1.
    for (const auto& [column, sql] : kVersion5Columns) {
      if (!HasColumn(db, "imported_runs", column)) {
        db.Execute(sql);
      }
    }
    db.Execute(kVersion5);
    // This statement has no IF NOT EXISTS, so it relies on kVersion5 having dropped the older
    // index of the same name.
    db.Execute(kMakeRunsByHorseKey);
    // After the merge, so that the pairs carry the new identities and keys. OR IGNORE passes over
    // pairs the table already holds, as it may in a book whose version was set back.
    db.Execute(
        "INSERT OR IGNORE INTO imported_horses (horse, horse_key)"
        " SELECT DISTINCT horse, horse_key FROM imported_runs");
  }
  if (fromVersion < 6 && toVersion >= 6) {
    StoreVerdictsAsNumbers(db);
  }
  // Pragmas take no bound parameters; both values are the program's own.
  db.Execute(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
  // Set after the steps: if one throws, this isn't reached and the book doesn't claim a version it
  // hasn't got. SQLite keeps the number in the database itself, so a rollback takes it back too.
  db.Execute(("PRAGMA user_version = " + std::to_string(toVersion)).c_str());
}

namespace {

// A column may be younger than its table: runners dates from 1 but its horse_key from 3, so both
// versions are needed to know what an older book should have.
struct TableColumns {
  const char* table;
  int64_t since;                                         // the version that made the table
  std::vector<std::pair<const char*, int64_t>> columns;  // with the version that added each
};

// Every table and column the program reads or writes. (Before version 6 a
// runner's verdict was texts, forecast and going, which the upgrade reads
// where a book has them; see StoreVerdictsAsNumbers.)
const std::vector<TableColumns>& UsedColumns() {
  // Built on the first call and shared after that. A new table or column needs an entry here with
  // its version, or SchemaFault won't miss it. An entry has no version at which it ends, so a
  // column that a later step drops can't stay in the list.
  static const std::vector<TableColumns> tables = {
      {"races",
       1,
       {{"id", 1},
        {"analysed_on", 1},
        {"race_type", 1},
        {"course", 1},
        {"day", 1},
        {"month", 1},
        {"time", 1},
        {"furlongs", 1},
        {"year", 2}}},
      {"runners",
       1,
       {{"race_id", 1},
        {"card", 1},
        {"name", 1},
        {"age", 1},
        {"weight", 1},
        {"draw", 1},
        {"price_numerator", 1},
        {"price_denominator", 1},
        {"rating", 1},
        {"position", 1},
        {"has_record", 1},
        {"horse_key", 3},
        {"forecast_numerator", 6},
        {"forecast_denominator", 6},
        {"going_code", 6}}},
      {"past_races",
       1,
       {{"race_id", 1},
        {"card", 1},
        {"number", 1},
        {"day", 1},
        {"month", 1},
        {"course", 1},
        {"furlongs", 1},
        {"prize", 1},
        {"going", 1},
        {"placing", 1},
        {"sp_numerator", 1},
        {"sp_denominator", 1}}},
      {"results", 2, {{"race_id", 2}, {"going", 2}, {"prize", 2}}},
      {"finishes",
       2,
       {{"race_id", 2},
        {"card", 2},
        {"ran", 2},
        {"placing", 2},
        {"sp_numerator", 2},
        {"sp_denominator", 2}}},
      {"imported_runs",
       3,
       {{"id", 3},
        {"year", 3},
        {"month", 3},
        {"day", 3},
        {"off_time", 3},
        {"course", 3},
        {"horse", 3},
        {"surface", 3},
        {"country", 3},
        {"british", 3},
        {"kind", 3},
        {"furlongs", 3},
        {"going", 3},
        {"value", 3},
        {"field_size", 3},
        {"placing", 3},
        {"finished", 3},
        {"dead_heat", 3},
        {"sp_numerator", 3},
        {"sp_denominator", 3},
        {"age", 3},
        {"weight", 3},
        {"draw", 3},
        {"horse_id", 3},
        {"horse_name", 3},
        {"horse_key", 3},
        {"race_id", 5},
        {"card_number", 5},
        {"doubtful_kind", 5},
        {"official_rating", 5},
        {"beaten_tenths", 5},
        {"race_class", 5}}},
      {"imported_horses", 5, {{"horse", 5}, {"horse_key", 5}}},
      {"horse_aliases", 5, {{"alias", 5}, {"horse_id", 5}}},
      {"writers", 3, {{"id", 3}, {"pid", 3}, {"opened", 3}}},
      {"models",
       4,
       {{"id", 4},
        {"kind", 4},
        {"first_race", 4},
        {"last_race", 4},
        {"races", 4},
        {"imported_runs", 4},
        {"recorded_results", 4},
        {"fitted_at", 4},
        {"model", 4}}},
  };
  return tables;
}

}  // namespace

// Stops at the first fault, in the order of UsedColumns. Tables and columns younger than version
// are passed over: at version 4, imported_horses isn't looked for, and imported_runs is checked
// without race_id. Extra tables and columns, column types and indexes are not looked at.
std::string SchemaFault(Connection& db, int64_t version) {
  Statement exists =
      db.Prepare("SELECT count(*) AS found FROM sqlite_schema WHERE type = 'table' AND name = ?1");
  const int found = exists.Column("found");
  Statement columns = db.Prepare("SELECT name FROM pragma_table_info(?1)");
  const int name = columns.Column("name");
  for (const TableColumns& table : UsedColumns()) {
    if (table.since > version) {
      continue;
    }
    exists.Bind(1, std::string_view(table.table));
    const bool there = exists.Step() && exists.Int(found) == 1;
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so both
    // statements are reset before the next table; the answer is taken out first.
    exists.Reset();
    if (!there) {
      return std::string("its table \"") + table.table + "\" is missing";
    }
    std::vector<std::string> present;
    columns.Bind(1, std::string_view(table.table));
    while (columns.Step()) {
      present.push_back(columns.Text(name));
    }
    columns.Reset();
    for (const auto& [column, since] : table.columns) {
      // The names in present are std::string, so find compares the text with the listed name, not
      // pointers.
      if (since <= version && std::find(present.begin(), present.end(), column) == present.end()) {
        return std::string("its table \"") + table.table + "\" has no column \"" + column + "\"";
      }
    }
  }
  return {};
}

}  // namespace book

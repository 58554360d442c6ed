/*
 * Keeps the imported runs, one row a run, and hands them out in two shapes: as whole StoredRuns,
 * which can be altered and written back by id, or as form rows with fewer columns. The facts of a
 * race are repeated on the row of each of its runs. BindStoredRun and ReadStoredRun mirror each
 * other, so a field must be handled in both, and in the column and parameter lists, to survive a
 * round trip. ForEach and ForEachAsForm prepare statements of their own, as their visitors run
 * during the read.
 */
#include "book/runs_table.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "race/off_time.h"
#include "race/price.h"

namespace book {

namespace {

// The off as the book keeps it, on the 24-hour clock: 810 minutes is
// "13:30".
std::string OffText(int16_t offMinutes) {
  return race::DayTimeText(race::OffTime{offMinutes});
}

// The off kept as text, read back; 0 for a text that is no time of day.
int16_t OffMinutesOf(std::string_view text) {
  // Either step can fail: the text may not parse as a clock, or the clock may give no off. Both
  // end as 0, so a run with an unreadable off is still read.
  const std::optional<race::Clock> clock = race::ClockOf(text);
  const std::optional<race::OffTime> off = clock ? race::OffOfClock(*clock) : std::nullopt;
  return off ? off->minutes : int16_t{0};
}

// A run kept without a price is kept at 0/0, and read back without one.
std::optional<race::Price> KeptPrice(const race::Price& price) {
  // Both halves must be 0 for the price to count as absent: 0/1 would come back as a price.
  if (price.numerator == 0 && price.denominator == 0) {
    return std::nullopt;
  }
  return price;
}

// The columns a run is written to, each from the parameter of its name.
#define TURFOMEX_RUN_COLUMNS                                                                    \
  "year, month, day, off_time, course, surface, country, british, kind, furlongs, going,"       \
  " value, field_size, placing, finished, dead_heat, sp_numerator, sp_denominator, age,"        \
  " weight, draw, horse_id, horse_name, horse_key, horse, race_id, card_number, doubtful_kind," \
  " official_rating, beaten_tenths, race_class"
// INSERT and UPDATE both pair these with the columns above by position, so the two lists must keep
// the same order and length. A missing entry makes SQLite refuse the statement; two swapped ones
// would put values in the wrong columns without an error.
#define TURFOMEX_RUN_PARAMETERS                                                              \
  ":year, :month, :day, :off_time, :course, :surface, :country, :british, :kind, :furlongs," \
  " :going, :value, :field_size, :placing, :finished, :dead_heat, :sp_numerator,"            \
  " :sp_denominator, :age, :weight, :draw, :horse_id, :horse_name, :horse_key, :horse,"      \
  " :race_id, :card_number, :doubtful_kind, :official_rating, :beaten_tenths, :race_class"

constexpr const char* kInsert =
    "INSERT INTO imported_runs (" TURFOMEX_RUN_COLUMNS ") VALUES (" TURFOMEX_RUN_PARAMETERS ")";
constexpr const char* kUpdate = "UPDATE imported_runs SET (" TURFOMEX_RUN_COLUMNS
                                ") = (" TURFOMEX_RUN_PARAMETERS ") WHERE id = :id";
constexpr const char* kRemove = "DELETE FROM imported_runs WHERE id = ?1";
// (The race id is never empty here; saying so lets SQLite use its index, which
// holds only the runs that have one.)
constexpr const char* kOfRaceId =
    "SELECT * FROM imported_runs WHERE race_id = ?1 AND race_id <> ''";
// The off is compared as text, so a match needs the very spelling that OffText gives. Sorting by
// race_id keeps the runs of each race together if two races share an off and a course.
constexpr const char* kAtOff =
    "SELECT * FROM imported_runs WHERE year = ?1 AND month = ?2 AND day = ?3 AND off_time = ?4"
    " AND course = ?5 ORDER BY race_id";
// Read in the order of the index of races.
constexpr const char* kEvery =
    "SELECT * FROM imported_runs ORDER BY year, month, day, off_time, course, race_id";
// A name that FormColumns looks up has to be selected here. The queries made from this text set no
// order, so their rows may come in any order.
#define TURFOMEX_AS_FORM                                                        \
  "SELECT year, month, day, off_time, course, furlongs, value, going, placing," \
  " sp_numerator, sp_denominator, horse, horse_name, horse_key, british FROM imported_runs"
constexpr const char* kFormOf = TURFOMEX_AS_FORM " WHERE horse_key = ?1";
constexpr const char* kUnderKey = "SELECT * FROM imported_runs WHERE horse_key = ?1";
constexpr const char* kEveryAsForm = TURFOMEX_AS_FORM;
// The horses of the files that ran under a key (from the index by key and
// horse).
constexpr const char* kHorsesOf =
    "SELECT DISTINCT horse FROM imported_runs WHERE horse_key = ?1 ORDER BY horse";
// The name and id (SQLite's bare columns) are those of the latest run.
constexpr const char* kHorsesUnderKeys =
    "SELECT horse, horse_key, horse_name, horse_id, count(*) AS runs,"
    " max(year * 10000 + month * 100 + day) AS latest FROM imported_runs"
    " GROUP BY horse, horse_key";

// SQLite has no boolean type: flags are kept as 1 or 0 and read back by comparing with 0.
int64_t Flag(bool value) {
  return value ? 1 : 0;
}

// The queries read through this select every column, so finding the indexes by name keeps the
// reading independent of the order of the table's columns. They are found before the rows are
// stepped through, not anew for each row.
struct StoredRunColumns {
  int id, year, month, day, offTime, course, surface, country, british, kind, furlongs, going,
      value, fieldSize, placing, finished, deadHeat, spNumerator, spDenominator, age, weight, draw,
      horseId, horseName, horseKey, horse, raceId, cardNumber, doubtfulKind, officialRating,
      beatenTenths, raceClass;
  explicit StoredRunColumns(const Statement& row)
      : id(row.Column("id")),
        year(row.Column("year")),
        month(row.Column("month")),
        day(row.Column("day")),
        offTime(row.Column("off_time")),
        course(row.Column("course")),
        surface(row.Column("surface")),
        country(row.Column("country")),
        british(row.Column("british")),
        kind(row.Column("kind")),
        furlongs(row.Column("furlongs")),
        going(row.Column("going")),
        value(row.Column("value")),
        fieldSize(row.Column("field_size")),
        placing(row.Column("placing")),
        finished(row.Column("finished")),
        deadHeat(row.Column("dead_heat")),
        spNumerator(row.Column("sp_numerator")),
        spDenominator(row.Column("sp_denominator")),
        age(row.Column("age")),
        weight(row.Column("weight")),
        draw(row.Column("draw")),
        horseId(row.Column("horse_id")),
        horseName(row.Column("horse_name")),
        horseKey(row.Column("horse_key")),
        horse(row.Column("horse")),
        raceId(row.Column("race_id")),
        cardNumber(row.Column("card_number")),
        doubtfulKind(row.Column("doubtful_kind")),
        officialRating(row.Column("official_rating")),
        beatenTenths(row.Column("beaten_tenths")),
        raceClass(row.Column("race_class")) {}
};

// A row is split up: what concerns the race goes to stored.race, what concerns the horse's part in
// it to stored.run, while id and horse stay on StoredRun itself.
StoredRun ReadStoredRun(const Statement& row, const StoredRunColumns& at) {
  StoredRun stored;
  stored.id = row.Int(at.id);
  ImportedRace& race = stored.race;
  ImportedRun& run = stored.run;
  race.SetDate({row.Int16(at.year), row.Int16(at.month), row.Int16(at.day)});
  race.offMinutes = OffMinutesOf(row.TextView(at.offTime));
  race.course = row.Text(at.course);
  // The stored number is cast straight to the enumeration, here and for the kind, so the
  // enumerators' values are part of what is kept: renumbering them would change the meaning of
  // existing rows.
  race.surface = static_cast<Surface>(row.Int16(at.surface));
  race.country = row.Text(at.country);
  race.british = row.Int(at.british) != 0;
  race.kind = static_cast<RaceKind>(row.Int16(at.kind));
  race.furlongs = row.Int16(at.furlongs);
  race.going = row.Int16(at.going);
  race.value = row.Int32(at.value);
  race.fieldSize = row.Int16(at.fieldSize);
  run.placing = row.Int16(at.placing);
  run.finished = row.Int(at.finished) != 0;
  run.deadHeat = row.Int(at.deadHeat) != 0;
  // 0/0 becomes no price here; ReadAsForm, in contrast, passes it on as 0/0.
  run.startingPrice = KeptPrice({row.Int16(at.spNumerator), row.Int16(at.spDenominator)});
  run.age = row.Int16(at.age);
  run.weightPounds = row.Int16(at.weight);
  run.draw = row.Int16(at.draw);
  run.horseId = row.Text(at.horseId);
  run.horseName = row.Text(at.horseName);
  run.horseKey = row.Text(at.horseKey);
  stored.horse = row.Text(at.horse);
  race.raceId = row.Text(at.raceId);
  run.cardNumber = row.Int16(at.cardNumber);
  race.doubtfulKind = row.Int(at.doubtfulKind) != 0;
  run.officialRating = row.Int16(at.officialRating);
  run.beatenTenths = row.Int16(at.beatenTenths);
  race.raceClass = row.Int16(at.raceClass);
  return stored;
}

// A stored run's parameters, by name.
struct RunParameters {
  // The names are those of TURFOMEX_RUN_PARAMETERS, so these indexes can be found in the INSERT
  // and the UPDATE alike. A new column needs an entry here as well as in StoredRunColumns.
  int year, month, day, offTime, course, surface, country, british, kind, furlongs, going, value,
      fieldSize, placing, finished, deadHeat, spNumerator, spDenominator, age, weight, draw,
      horseId, horseName, horseKey, horse, raceId, cardNumber, doubtfulKind, officialRating,
      beatenTenths, raceClass;
  explicit RunParameters(const Statement& row)
      : year(row.Parameter(":year")),
        month(row.Parameter(":month")),
        day(row.Parameter(":day")),
        offTime(row.Parameter(":off_time")),
        course(row.Parameter(":course")),
        surface(row.Parameter(":surface")),
        country(row.Parameter(":country")),
        british(row.Parameter(":british")),
        kind(row.Parameter(":kind")),
        furlongs(row.Parameter(":furlongs")),
        going(row.Parameter(":going")),
        value(row.Parameter(":value")),
        fieldSize(row.Parameter(":field_size")),
        placing(row.Parameter(":placing")),
        finished(row.Parameter(":finished")),
        deadHeat(row.Parameter(":dead_heat")),
        spNumerator(row.Parameter(":sp_numerator")),
        spDenominator(row.Parameter(":sp_denominator")),
        age(row.Parameter(":age")),
        weight(row.Parameter(":weight")),
        draw(row.Parameter(":draw")),
        horseId(row.Parameter(":horse_id")),
        horseName(row.Parameter(":horse_name")),
        horseKey(row.Parameter(":horse_key")),
        horse(row.Parameter(":horse")),
        raceId(row.Parameter(":race_id")),
        cardNumber(row.Parameter(":card_number")),
        doubtfulKind(row.Parameter(":doubtful_kind")),
        officialRating(row.Parameter(":official_rating")),
        beatenTenths(row.Parameter(":beaten_tenths")),
        raceClass(row.Parameter(":race_class")) {}
};

// The same and the run's number, to write over it.
struct UpdateParameters {
  RunParameters run;
  int id;
  explicit UpdateParameters(const Statement& row) : run(row), id(row.Parameter(":id")) {}
};

// The texts are bound as they are: stored outlives the statement's run.
void BindStoredRun(Statement& statement, const RunParameters& at, const StoredRun& stored) {
  const ImportedRace& race = stored.race;
  const ImportedRun& run = stored.run;
  // The off's text is a temporary, gone at the end of this expression and so before the caller
  // runs the statement; it therefore goes through Bind, while BindKept is for the texts inside
  // stored, which must stay unchanged until the run is over. An absent price is written as the
  // halves of an empty Price, which KeptPrice reads back as none.
  statement.Bind(at.year, int64_t{race.year})
      .Bind(at.month, int64_t{race.month})
      .Bind(at.day, int64_t{race.day})
      .Bind(at.offTime, OffText(race.offMinutes))
      .BindKept(at.course, race.course)
      .Bind(at.surface, int64_t{static_cast<int16_t>(race.surface)})
      .BindKept(at.country, race.country)
      .Bind(at.british, Flag(race.british))
      .Bind(at.kind, int64_t{static_cast<int16_t>(race.kind)})
      .Bind(at.furlongs, int64_t{race.furlongs})
      .Bind(at.going, int64_t{race.going})
      .Bind(at.value, int64_t{race.value})
      .Bind(at.fieldSize, int64_t{race.fieldSize})
      .Bind(at.placing, int64_t{run.placing})
      .Bind(at.finished, Flag(run.finished))
      .Bind(at.deadHeat, Flag(run.deadHeat))
      .Bind(at.spNumerator, int64_t{run.startingPrice.value_or(race::Price{}).numerator})
      .Bind(at.spDenominator, int64_t{run.startingPrice.value_or(race::Price{}).denominator})
      .Bind(at.age, int64_t{run.age})
      .Bind(at.weight, int64_t{run.weightPounds})
      .Bind(at.draw, int64_t{run.draw})
      .BindKept(at.horseId, run.horseId)
      .BindKept(at.horseName, run.horseName)
      .BindKept(at.horseKey, run.horseKey)
      .BindKept(at.horse, stored.horse)
      .BindKept(at.raceId, race.raceId)
      .Bind(at.cardNumber, int64_t{run.cardNumber})
      .Bind(at.doubtfulKind, Flag(race.doubtfulKind))
      .Bind(at.officialRating, int64_t{run.officialRating})
      .Bind(at.beatenTenths, int64_t{run.beatenTenths})
      .Bind(at.raceClass, int64_t{race.raceClass});
}

std::vector<StoredRun> ReadStoredRuns(InUse& select) {
  const auto& at = select->Named<StoredRunColumns>();
  std::vector<StoredRun> runs;
  while (select->Step()) {
    runs.push_back(ReadStoredRun(*select, at));
  }
  return runs;
}

struct FormColumns {
  int year, month, day, offTime, course, furlongs, value, going, placing, spNumerator,
      spDenominator, horse, horseName, horseKey, british;
  explicit FormColumns(const Statement& row)
      : year(row.Column("year")),
        month(row.Column("month")),
        day(row.Column("day")),
        offTime(row.Column("off_time")),
        course(row.Column("course")),
        furlongs(row.Column("furlongs")),
        value(row.Column("value")),
        going(row.Column("going")),
        placing(row.Column("placing")),
        spNumerator(row.Column("sp_numerator")),
        spDenominator(row.Column("sp_denominator")),
        horse(row.Column("horse")),
        horseName(row.Column("horse_name")),
        horseKey(row.Column("horse_key")),
        british(row.Column("british")) {}
};

// The texts are views of the current row, so they have to be used or copied before the next step.
ImportedFormRow ReadAsForm(const Statement& row, const FormColumns& at) {
  ImportedFormRow run;
  run.date = {row.Int16(at.year), row.Int16(at.month), row.Int16(at.day)};
  run.offTime = row.TextView(at.offTime);
  run.course = row.TextView(at.course);
  run.horse = row.TextView(at.horse);
  run.horseName = row.TextView(at.horseName);
  run.horseKey = row.TextView(at.horseKey);
  run.furlongs = row.Int16(at.furlongs);
  run.value = row.Int32(at.value);
  run.going = row.Int16(at.going);
  run.placing = row.Int16(at.placing);
  run.startingPrice = {row.Int16(at.spNumerator), row.Int16(at.spDenominator)};
  run.british = row.Int(at.british) != 0;
  return run;
}

}  // namespace

// The id in stored is not written: the new row's number is left to SQLite.
void RunsTable::Insert(const StoredRun& stored) {
  InUse insert = sql_.Use(kInsert);
  BindStoredRun(*insert, insert->Named<RunParameters>(), stored);
  insert->Run();
}

// The whole row is written over, not just what changed, so stored should be a complete run, such
// as one read from this table and then altered. An id that no row has changes nothing.
void RunsTable::Update(const StoredRun& stored) {
  InUse update = sql_.Use(kUpdate);
  const auto& at = update->Named<UpdateParameters>();
  BindStoredRun(*update, at.run, stored);
  update->Bind(at.id, stored.id);
  update->Run();
}

void RunsTable::Remove(int64_t id) {
  InUse remove = sql_.Use(kRemove);
  remove->Bind(1, id);
  remove->Run();
}

std::vector<StoredRun> RunsTable::OfRaceId(std::string_view raceId) {
  InUse select = sql_.Use(kOfRaceId);
  select->Bind(1, raceId);
  return ReadStoredRuns(select);
}

std::vector<StoredRun> RunsTable::AtOff(const BookDate& date, int16_t offMinutes,
                                        std::string_view course) {
  InUse select = sql_.Use(kAtOff);
  // The numbers follow those in kAtOff: for 810 minutes on 5 June 2021 they take 2021, 6, 5 and
  // "13:30", then the course.
  select->Bind(1, int64_t{date.year})
      .Bind(2, int64_t{date.month})
      .Bind(3, int64_t{date.day})
      .Bind(4, OffText(offMinutes))
      .Bind(5, course);
  return ReadStoredRuns(select);
}

std::vector<StoredRun> RunsTable::UnderKey(const std::string& key) {
  InUse select = sql_.Use(kUnderKey);
  select->Bind(1, key);
  return ReadStoredRuns(select);
}

void RunsTable::ForEach(const std::function<bool(StoredRun&&)>& visit) {
  // SQLite leaves it undefined whether rows that a visitor adds or changes in this table turn up
  // later in the same read.
  Statement select = sql_.db.Prepare(kEvery);
  const StoredRunColumns at(select);
  while (select.Step()) {
    // A visitor ends the read by returning false. The run is handed over as an rvalue, so the
    // visitor may move from it. The rows come in date order and race by race, so a visitor can
    // gather a race until its fields change.
    if (!visit(ReadStoredRun(select, at))) {
      return;
    }
  }
}

// The runs come in no set order, so a caller that needs the newest first has to sort them. The key
// is not repeated in them, as the caller gave it.
std::vector<ImportedAppearance> RunsTable::FormOf(const std::string& key) {
  InUse select = sql_.Use(kFormOf);
  const auto& at = select->Named<FormColumns>();
  select->Bind(1, key);
  std::vector<ImportedAppearance> runs;
  while (select->Step()) {
    const ImportedFormRow read = ReadAsForm(*select, at);
    // The reference holds for this pass alone: the next emplace_back may move the vector's
    // elements.
    ImportedAppearance& run = runs.emplace_back();
    run.date = read.date;
    run.offTime = read.offTime;
    run.race.course = read.course;
    run.race.furlongs = read.furlongs;
    run.race.prize = read.value;
    run.race.going = read.going;
    run.race.placing = read.placing;
    run.race.startingPrice = read.startingPrice;
    run.horse = read.horse;
    run.horseName = read.horseName;
    run.british = read.british;
  }
  return runs;
}

void RunsTable::ForEachAsForm(const std::function<void(const ImportedFormRow&)>& visit) {
  // A statement of its own, read to the end: no cached statement is held.
  Statement select = sql_.db.Prepare(kEveryAsForm);
  const FormColumns at(select);
  while (select.Step()) {
    visit(ReadAsForm(select, at));
  }
}

std::vector<std::string> RunsTable::HorsesOf(const std::string& key) {
  InUse select = sql_.Use(kHorsesOf);
  const int horse = select->Column("horse");
  select->Bind(1, key);
  std::vector<std::string> horses;
  while (select->Step()) {
    horses.push_back(select->Text(horse));
  }
  return horses;
}

// SQLite takes the bare columns from the row of the maximum as long as the query has a single max
// or min; a second one would leave it open which row the name and id come from. The latest run's
// date is one number, 14 March 2021 being 2021 * 10000 + 3 * 100 + 14 = 20210314, so later dates
// compare higher. A horse that ran under two keys has two entries.
std::vector<HorseUnderKey> RunsTable::HorsesUnderKeys() {
  struct Columns {
    int horse, key, name, horseId, runs, latest;
    explicit Columns(const Statement& row)
        : horse(row.Column("horse")),
          key(row.Column("horse_key")),
          name(row.Column("horse_name")),
          horseId(row.Column("horse_id")),
          runs(row.Column("runs")),
          latest(row.Column("latest")) {}
  };
  InUse select = sql_.Use(kHorsesUnderKeys);
  const auto& at = select->Named<Columns>();
  std::vector<HorseUnderKey> horses;
  while (select->Step()) {
    horses.push_back({select->Text(at.horse), select->Text(at.key), select->Text(at.name),
                      select->Text(at.horseId), select->Int(at.runs), select->Int(at.latest)});
  }
  return horses;
}

int64_t RunsTable::Count() {
  return sql_.db.QueryInt("SELECT count(*) FROM imported_runs");
}

int64_t RunsTable::NextId() {
  // On an empty table max(id) is NULL and coalesce makes it 0, so the first number is 1; with ids
  // 3 and 7 the answer is 8. Nothing is reserved: until a row with a higher id is there, repeated
  // calls don't move on.
  return sql_.db.QueryInt("SELECT coalesce(max(id), 0) FROM imported_runs") + 1;
}

}  // namespace book

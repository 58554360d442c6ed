// FormBook's import of results files' races, each race and each run kept
// once, a corrected result replacing the one kept, and the reading of them
// back a race at a time in card order.
//
// A race is the file's race id where the file gives one; a race kept on the
// same day, off time and course is the same race (two races are never run at
// one course at once), whatever id another file gave it. Within a race a run
// is the same run by the horse's id, else by the horse's key: files of other
// layouts number horses and races in series of their own, so two ids that
// differ do not make two horses of one name in one race. Such a run shows
// the two ids to be one horse: the file's id becomes an alias of the book's,
// every run kept under it is moved to the book's id at the commit, and the
// alias is read as the book's id in every later import. What a file leaves out (a race id,
// a horse id, a card number, a prize) never takes away what the book knows.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "book/form_book.h"
#include "book/runs_of_horse.h"
#include "book/schema.h"
#include "book/transaction.h"
#include "horse/horse_key.h"

namespace book {

namespace {

// The columns a run is written to; the statements bind them as ?1 ... ?31 in
// this order (and the run's id as ?32).
#define TURFOMEX_RUN_COLUMNS                                                                    \
  "year, month, day, off_time, course, surface, country, british, kind, furlongs, going,"       \
  " value, field_size, placing, finished, dead_heat, sp_numerator, sp_denominator, age,"        \
  " weight, draw, horse_id, horse_name, horse_key, horse, race_id, card_number, doubtful_kind," \
  " official_rating, beaten_tenths, race_class"

constexpr const char* kInsertRun =
    "INSERT INTO imported_runs (" TURFOMEX_RUN_COLUMNS
    ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18,"
    " ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31)";
constexpr const char* kUpdateRun =
    "UPDATE imported_runs SET (" TURFOMEX_RUN_COLUMNS
    ") = (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18,"
    " ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31) WHERE id = ?32";
// (The race id is never empty here; saying so lets SQLite use its index, which
// holds only the runs that have one.)
constexpr const char* kRunsOfRaceId =
    "SELECT * FROM imported_runs WHERE race_id = ?1 AND race_id <> ''";
constexpr const char* kRunsAtOff =
    "SELECT * FROM imported_runs WHERE year = ?1 AND month = ?2 AND day = ?3 AND off_time = ?4"
    " AND course = ?5 ORDER BY race_id";
constexpr const char* kRemoveRun = "DELETE FROM imported_runs WHERE id = ?1";
constexpr const char* kInsertAlias =
    "INSERT OR REPLACE INTO horse_aliases (alias, horse_id) VALUES (?1, ?2)";
// The runs kept under an alias, and its horse's keys, moved to the id the
// book knows the horse by.
constexpr const char* kMoveAliasedRuns =
    "UPDATE imported_runs SET horse_id = a.horse_id, horse = 'id:' || a.horse_id"
    " FROM horse_aliases a WHERE imported_runs.horse_id = a.alias";
constexpr const char* kMoveAliasedHorses =
    "INSERT OR IGNORE INTO imported_horses (horse, horse_key)"
    " SELECT 'id:' || a.horse_id, h.horse_key FROM imported_horses h"
    " JOIN horse_aliases a ON h.horse = 'id:' || a.alias;"
    " DELETE FROM imported_horses WHERE horse IN (SELECT 'id:' || alias FROM horse_aliases)";
constexpr const char* kInsertHorse =
    "INSERT OR IGNORE INTO imported_horses (horse, horse_key) VALUES (?1, ?2)";
// Read in the order of the index of races; each race's runs are put in
// card order as they are read.
constexpr const char* kEveryRun =
    "SELECT * FROM imported_runs ORDER BY year, month, day, off_time, course, race_id";

// The page cache of an import, in KiB: enough for the indexes of a book of
// millions of runs, so that adding a run reads no page from the disk.
constexpr const char* kImportCacheSize = "PRAGMA cache_size = -65536";
// SQLite's own, for the rest of the time the book is open.
constexpr const char* kUsualCacheSize = "PRAGMA cache_size = -2000";

// Runs added by one import after which its index by horse key is made
// again rather than kept up (see Add).
constexpr int64_t kRemakeIndexAfter = 100000;

int64_t Flag(bool value) {
  return value ? 1 : 0;
}

// One run as the book keeps it: its race's values and its own.
struct StoredRun {
  int64_t id = 0;
  ImportedRace race;  // without runs
  ImportedRun run;
  std::string horse;  // HorseIdentity
  friend bool operator==(const StoredRun& a, const StoredRun& b) {
    return a.race == b.race && a.run == b.run && a.horse == b.horse;
  }
};

// A stored run, by the names of the table's columns.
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

StoredRun ReadStoredRun(const Statement& row, const StoredRunColumns& at) {
  StoredRun stored;
  stored.id = row.Int(at.id);
  ImportedRace& race = stored.race;
  ImportedRun& run = stored.run;
  race.date = {row.Int16(at.year), row.Int16(at.month), row.Int16(at.day)};
  race.offTime = row.Text(at.offTime);
  race.course = row.Text(at.course);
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
  run.startingPrice = {row.Int16(at.spNumerator), row.Int16(at.spDenominator)};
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

// The texts are bound as they are: stored outlives the statement's run.
void BindStoredRun(Statement& statement, const StoredRun& stored) {
  const ImportedRace& race = stored.race;
  const ImportedRun& run = stored.run;
  statement.Bind(1, int64_t{race.date.year})
      .Bind(2, int64_t{race.date.month})
      .Bind(3, int64_t{race.date.day})
      .BindKept(4, race.offTime)
      .BindKept(5, race.course)
      .Bind(6, int64_t{static_cast<int16_t>(race.surface)})
      .BindKept(7, race.country)
      .Bind(8, Flag(race.british))
      .Bind(9, int64_t{static_cast<int16_t>(race.kind)})
      .Bind(10, int64_t{race.furlongs})
      .Bind(11, int64_t{race.going})
      .Bind(12, int64_t{race.value})
      .Bind(13, int64_t{race.fieldSize})
      .Bind(14, int64_t{run.placing})
      .Bind(15, Flag(run.finished))
      .Bind(16, Flag(run.deadHeat))
      .Bind(17, int64_t{run.startingPrice.numerator})
      .Bind(18, int64_t{run.startingPrice.denominator})
      .Bind(19, int64_t{run.age})
      .Bind(20, int64_t{run.weightPounds})
      .Bind(21, int64_t{run.draw})
      .BindKept(22, run.horseId)
      .BindKept(23, run.horseName)
      .BindKept(24, run.horseKey)
      .BindKept(25, stored.horse)
      .BindKept(26, race.raceId)
      .Bind(27, int64_t{run.cardNumber})
      .Bind(28, Flag(race.doubtfulKind))
      .Bind(29, int64_t{run.officialRating})
      .Bind(30, int64_t{run.beatenTenths})
      .Bind(31, int64_t{race.raceClass});
}

// The same horse in one race: by id where both runs have one, else by key.
bool SameHorse(const ImportedRun& a, const ImportedRun& b) {
  return !a.horseId.empty() && !b.horseId.empty() ? a.horseId == b.horseId
                                                  : a.horseKey == b.horseKey;
}

// The run of the file as it is to be kept over what the book holds: what
// the file leaves out is kept.
StoredRun Corrected(const ImportedRace& race, const ImportedRun& run, const StoredRun* held) {
  StoredRun stored;
  stored.race = race;  // a race without its runs
  stored.run = run;
  if (held != nullptr) {
    if (stored.race.raceId.empty()) {
      stored.race.raceId = held->race.raceId;
    }
    if (stored.race.value == 0) {
      stored.race.value = held->race.value;
    }
    if (stored.race.raceClass == 0) {
      stored.race.raceClass = held->race.raceClass;
    }
    if (stored.run.officialRating == 0) {
      stored.run.officialRating = held->run.officialRating;
    }
    if (stored.run.beatenTenths < 0) {
      stored.run.beatenTenths = held->run.beatenTenths;
    }
    if (stored.run.horseId.empty()) {
      stored.run.horseId = held->run.horseId;
    }
    if (stored.run.cardNumber == 0) {
      stored.run.cardNumber = held->run.cardNumber;
    }
    if (stored.run.draw == 0) {
      stored.run.draw = held->run.draw;
    }
    if (stored.run.age == 0) {
      stored.run.age = held->run.age;
    }
    if (stored.run.weightPounds == 0) {
      stored.run.weightPounds = held->run.weightPounds;
    }
    // The same horse spelt otherwise ("SEA BIRD (FR)", "Sea Bird (FR)") is
    // no correction: the name first kept stays.
    if (stored.run.horseKey == held->run.horseKey) {
      stored.run.horseName = held->run.horseName;
    }
  }
  stored.horse = HorseIdentity(stored.run.horseId, stored.run.horseName);
  return stored;
}

}  // namespace

bool BeforeOnCard(const ImportedRun& a, const ImportedRun& b) {
  const auto place = [](const ImportedRun& r) {
    return std::make_tuple(r.cardNumber == 0, r.cardNumber, r.draw == 0, r.draw);
  };
  const auto placeA = place(a);
  const auto placeB = place(b);
  if (placeA != placeB) {
    return placeA < placeB;
  }
  if (a.horseKey != b.horseKey) {
    return a.horseKey < b.horseKey;
  }
  return a.horseId < b.horseId;
}

// The import's thread and the races queued for it.
struct FormBook::Import::Writer {
  // Enough races queued to keep the thread busy while the file is read,
  // few enough to hold little memory.
  static constexpr std::size_t kMostQueued = 256;

  std::mutex lock;
  std::condition_variable changed;
  std::deque<ImportedRace> queued;
  bool ending = false;  // no more races will come
  std::exception_ptr failed;
  std::thread thread;
};

FormBook::Import::Import(FormBook& formBook) : book_(&formBook) {
  book_->db_.Execute(kImportCacheSize);
  book_->db_.Execute("BEGIN IMMEDIATE");
  open_ = true;
  firstNew_ = book_->db_.QueryInt("SELECT coalesce(max(id), 0) FROM imported_runs") + 1;
  Statement aliases = book_->db_.Prepare("SELECT alias, horse_id FROM horse_aliases");
  const int alias = aliases.Column("alias");
  const int horseId = aliases.Column("horse_id");
  while (aliases.Step()) {
    aliases_.emplace(aliases.Text(alias), aliases.Text(horseId));
  }
}

FormBook::Import::Import(Import&& other) noexcept
    : book_(other.book_),
      open_(std::exchange(other.open_, false)),
      summary_(other.summary_),
      firstNew_(other.firstNew_),
      keyIndexDropped_(other.keyIndexDropped_),
      writer_(std::move(other.writer_)) {}

FormBook::Import::~Import() {
  Finish();
  if (open_ && book_->db_.InTransaction()) {
    sqlite3_exec(book_->db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (open_) {
    sqlite3_exec(book_->db_.handle(), kUsualCacheSize, nullptr, nullptr, nullptr);
  }
}

FormBook::Import FormBook::BeginImport() {
  return Import(*this);
}

void FormBook::Import::Add(const ImportedRace& race) {
  Add(ImportedRace(race));
}

void FormBook::Import::Add(ImportedRace&& race) {
  if (!writer_) {
    writer_ = std::make_unique<Writer>();
    try {
      writer_->thread = std::thread([this] {
        Writer& writer = *writer_;
        std::unique_lock<std::mutex> held(writer.lock);
        while (true) {
          writer.changed.wait(held, [&] { return !writer.queued.empty() || writer.ending; });
          if (writer.queued.empty()) {
            return;
          }
          ImportedRace next = std::move(writer.queued.front());
          writer.queued.pop_front();
          writer.changed.notify_all();
          if (writer.failed) {
            continue;
          }
          held.unlock();
          try {
            Keep(next);
          } catch (...) {
            held.lock();
            writer.failed = std::current_exception();
            continue;
          }
          held.lock();
        }
      });
    } catch (const std::system_error&) {
      // No thread to be had: the races are kept as they come.
      writer_.reset();
      Keep(race);
      return;
    }
  }
  Writer& writer = *writer_;
  std::unique_lock<std::mutex> held(writer.lock);
  writer.changed.wait(held, [&] { return writer.queued.size() < Writer::kMostQueued; });
  if (writer.failed) {
    std::rethrow_exception(writer.failed);
  }
  writer.queued.push_back(std::move(race));
  writer.changed.notify_all();
}

// Ends the thread once it has kept every race queued.
void FormBook::Import::Finish() {
  if (!writer_ || !writer_->thread.joinable()) {
    return;
  }
  {
    std::lock_guard<std::mutex> held(writer_->lock);
    writer_->ending = true;
  }
  writer_->changed.notify_all();
  writer_->thread.join();
}

void FormBook::Import::Keep(const ImportedRace& file) {
  // The race's own values, and the file's runs keyed as the book keys them,
  // each horse once.
  ImportedRace given;
  given.date = file.date;
  given.course = file.course;
  given.surface = file.surface;
  given.country = file.country;
  given.british = file.british;
  given.offTime = file.offTime;
  given.kind = file.kind;
  given.furlongs = file.furlongs;
  given.going = file.going;
  given.value = file.value;
  given.fieldSize = file.fieldSize;
  given.raceId = file.raceId;
  given.raceClass = file.raceClass;
  given.doubtfulKind = file.doubtfulKind;
  std::vector<ImportedRun> runs;
  runs.reserve(file.runs.size());
  for (const ImportedRun& run : file.runs) {
    ImportedRun keyed = run;
    keyed.horseKey = horse::HorseKey(run.horseName);
    if (const auto alias = aliases_.find(keyed.horseId); alias != aliases_.end()) {
      keyed.horseId = alias->second;
    }
    if (std::any_of(runs.begin(), runs.end(),
                    [&](const ImportedRun& r) { return SameHorse(r, keyed); })) {
      ++summary_.alreadyThere;
      continue;
    }
    runs.push_back(std::move(keyed));
  }
  if (runs.empty()) {
    return;
  }

  // The race as the book holds it, if it does.
  std::vector<StoredRun> held;
  if (!given.raceId.empty()) {
    InUse select(book_->Cached(kRunsOfRaceId));
    const auto& at = select->Named<StoredRunColumns>();
    select->Bind(1, given.raceId);
    while (select->Step()) {
      held.push_back(ReadStoredRun(*select, at));
    }
  }
  // A race kept at the file's off is the same race too, whatever id it was
  // kept under (after a corrected off time, the race of the file's id may be
  // kept elsewhere as well).
  {
    InUse select(book_->Cached(kRunsAtOff));
    select->Bind(1, int64_t{given.date.year})
        .Bind(2, int64_t{given.date.month})
        .Bind(3, int64_t{given.date.day})
        .Bind(4, given.offTime)
        .Bind(5, given.course);
    const auto& at = select->Named<StoredRunColumns>();
    while (select->Step()) {
      StoredRun stored = ReadStoredRun(*select, at);
      const std::string& id = stored.race.raceId;
      // Taken already by the race's id.
      if (!given.raceId.empty() && id == given.raceId) {
        continue;
      }
      held.push_back(std::move(stored));
    }
  }

  // The file's runs matched with the book's: by id first, then by key.
  std::vector<const StoredRun*> matched(runs.size(), nullptr);
  std::vector<bool> taken(held.size(), false);
  for (const bool byId : {true, false}) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
      if (matched[i] != nullptr || (byId && runs[i].horseId.empty())) {
        continue;
      }
      for (std::size_t j = 0; j < held.size(); ++j) {
        const ImportedRun& kept = held[j].run;
        const bool same =
            byId ? kept.horseId == runs[i].horseId : kept.horseKey == runs[i].horseKey;
        if (!taken[j] && same) {
          matched[i] = &held[j];
          taken[j] = true;
          break;
        }
      }
    }
  }

  // Two ids of one horse: the book's stays, the file's is its alias.
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (matched[i] == nullptr || runs[i].horseId.empty() || matched[i]->run.horseId.empty() ||
        runs[i].horseId == matched[i]->run.horseId) {
      continue;
    }
    const std::string& known = matched[i]->run.horseId;
    aliases_[runs[i].horseId] = known;
    InUse alias(book_->Cached(kInsertAlias));
    alias->Bind(1, runs[i].horseId).Bind(2, known);
    alias->Run();
    aliasesFound_ = true;
    runs[i].horseId = known;
  }

  // The race keeps the id the book knows it by, else takes the file's.
  std::string raceId;
  for (const StoredRun& stored : held) {
    if (raceId.empty()) {
      raceId = stored.race.raceId;
    }
  }
  if (raceId.empty()) {
    raceId = given.raceId;
  }
  const auto keep = [&](const StoredRun& stored) {
    const char* sql = stored.id == 0 ? kInsertRun : kUpdateRun;
    InUse statement(book_->Cached(sql));
    BindStoredRun(*statement, stored);
    if (stored.id != 0) {
      statement->Bind(32, stored.id);
    }
    statement->Run();
    // The horses of new runs are listed at the commit, all at once.
    if (stored.id != 0) {
      InUse insert(book_->Cached(kInsertHorse));
      insert->Bind(1, stored.horse).Bind(2, stored.run.horseKey);
      insert->Run();
    }
  };
  for (std::size_t i = 0; i < runs.size(); ++i) {
    StoredRun stored = Corrected(given, runs[i], matched[i]);
    stored.race.raceId = raceId;
    if (matched[i] == nullptr) {
      keep(stored);
      ++summary_.added;
      // A book at least doubled by a large import: its index by horse key
      // is made again at the commit.
      if (!keyIndexDropped_ && summary_.added >= kRemakeIndexAfter && summary_.added >= firstNew_) {
        book_->db_.Execute(kDropRunsByHorseKey);
        keyIndexDropped_ = true;
      }
      continue;
    }
    stored.id = matched[i]->id;
    if (stored == *matched[i]) {
      ++summary_.alreadyThere;
      continue;
    }
    keep(stored);
    ++summary_.changed;
  }
  // The runs the file leaves out stay, moved with their race when its day,
  // off time or values were corrected; a second copy of a run the file gives
  // (the race kept both by its id and at its off) goes.
  for (std::size_t j = 0; j < held.size(); ++j) {
    if (taken[j]) {
      continue;
    }
    if (std::any_of(runs.begin(), runs.end(),
                    [&](const ImportedRun& run) { return SameHorse(run, held[j].run); })) {
      InUse remove(book_->Cached(kRemoveRun));
      remove->Bind(1, held[j].id);
      remove->Run();
      continue;
    }
    StoredRun stored = Corrected(given, held[j].run, &held[j]);
    stored.race.raceId = raceId;
    stored.id = held[j].id;
    if (!(stored == held[j])) {
      keep(stored);
      ++summary_.changed;
    }
  }
}

ImportSummary FormBook::Import::Commit() {
  Finish();
  if (writer_ && writer_->failed) {
    std::rethrow_exception(writer_->failed);
  }
  if (keyIndexDropped_) {
    // Made again, the index lists every horse and key in order: read whole,
    // it is quicker than sorting the new runs' horses.
    book_->db_.Execute(kMakeRunsByHorseKey);
    book_->db_.Execute(
        "INSERT OR IGNORE INTO imported_horses (horse, horse_key)"
        " SELECT DISTINCT horse, horse_key FROM imported_runs INDEXED BY imported_runs_by_horse");
  } else {
    Statement list = book_->db_.Prepare(
        "INSERT OR IGNORE INTO imported_horses (horse, horse_key)"
        " SELECT DISTINCT horse, horse_key FROM imported_runs WHERE id >= ?1");
    list.Bind(1, firstNew_).Run();
  }
  if (aliasesFound_) {
    book_->db_.Execute(kMoveAliasedRuns);
    book_->db_.Execute(kMoveAliasedHorses);
  }
  book_->db_.Execute("COMMIT");
  open_ = false;
  book_->db_.Execute(kUsualCacheSize);
  return summary_;
}

ImportSummary FormBook::ImportRaces(const std::vector<ImportedRace>& races) {
  Import import = BeginImport();
  for (const ImportedRace& race : races) {
    import.Add(race);
  }
  return import.Commit();
}

int64_t FormBook::ImportedRunCount() {
  return db_.QueryInt("SELECT count(*) FROM imported_runs");
}

void FormBook::ForEachResultRace(const std::function<bool(const ImportedRace&)>& visit) {
  // A statement of its own: visit may use the book meanwhile.
  Statement select = db_.Prepare(kEveryRun);
  const StoredRunColumns at(select);
  ImportedRace race;
  bool started = false;
  const auto give = [&] {
    std::sort(race.runs.begin(), race.runs.end(), BeforeOnCard);
    return visit(race);
  };
  while (select.Step()) {
    StoredRun stored = ReadStoredRun(select, at);
    const ImportedRace& next = stored.race;
    const bool sameRace = started && next.date == race.date && next.offTime == race.offTime &&
                          next.course == race.course && next.raceId == race.raceId;
    if (!sameRace) {
      if (started && !give()) {
        return;
      }
      race = std::move(stored.race);
      started = true;
    }
    race.runs.push_back(std::move(stored.run));
  }
  if (started) {
    give();
  }
}

}  // namespace book

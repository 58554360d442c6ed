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
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "book/form_book.h"
#include "book/horses_table.h"
#include "book/runs_of_horse.h"
#include "book/runs_table.h"
#include "book/schema.h"
#include "horse/horse_key.h"
#include "race/card_place.h"

namespace book {

namespace {

// The page cache of an import, in KiB: enough for the indexes of a book of
// millions of runs, so that adding a run reads no page from the disk.
constexpr const char* kImportCacheSize = "PRAGMA cache_size = -65536";
// SQLite's own, for the rest of the time the book is open.
constexpr const char* kUsualCacheSize = "PRAGMA cache_size = -2000";

// Runs added by one import after which its index by horse key is made
// again rather than kept up (see Add).
constexpr int64_t kRemakeIndexAfter = 100000;

// The same horse in one race: by id where both runs have one, else by key.
bool SameHorse(const ImportedRun& a, const ImportedRun& b) {
  return !a.horseId.empty() && !b.horseId.empty() ? a.horseId == b.horseId
                                                  : a.horseKey == b.horseKey;
}

// The run as the book keeps it: what the book has no column for (the line
// of the file, the suffix, the prize, the stewards' and the declarations'
// marks) is left out, so that a run read back equals the run kept.
ImportedRun AsKept(const ImportedRun& run) {
  ImportedRun kept = run;
  kept.line = 0;
  kept.suffix.clear();
  kept.prize = 0;
  kept.disqualified = false;
  kept.nonRunner = false;
  return kept;
}

// A value the file leaves out (`missing`) takes the one the book holds.
template <typename T>
void KeepHeld(T& value, const T& held, const T& missing) {
  if (value == missing) {
    value = held;
  }
}

// The run of the file as it is to be kept over what the book holds: what
// the file leaves out is kept.
StoredRun Corrected(const ImportedRace& race, const ImportedRun& run, const StoredRun* held) {
  StoredRun stored;
  stored.race = race;  // a race without its runs
  stored.run = run;
  if (held != nullptr) {
    KeepHeld(stored.race.raceId, held->race.raceId, std::string());
    KeepHeld(stored.race.value, held->race.value, int32_t{0});
    KeepHeld(stored.race.raceClass, held->race.raceClass, int16_t{0});
    KeepHeld(stored.run.officialRating, held->run.officialRating, int16_t{0});
    if (stored.run.beatenTenths < 0) {
      stored.run.beatenTenths = held->run.beatenTenths;
    }
    KeepHeld(stored.run.horseId, held->run.horseId, std::string());
    KeepHeld(stored.run.cardNumber, held->run.cardNumber, int16_t{0});
    KeepHeld(stored.run.draw, held->run.draw, int16_t{0});
    KeepHeld(stored.run.age, held->run.age, int16_t{0});
    KeepHeld(stored.run.weightPounds, held->run.weightPounds, int16_t{0});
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
  const race::CardPlace placeA{a.cardNumber, a.draw};
  const race::CardPlace placeB{b.cardNumber, b.draw};
  if (placeA != placeB) {
    return race::BeforeOnCard(placeA, placeB);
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
  firstNew_ = RunsTable(book_->Sql()).NextId();
  aliases_ = AliasesTable(book_->Sql()).All();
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
  given.SetDate(file.Date());
  given.course = file.course;
  given.surface = file.surface;
  given.country = file.country;
  given.british = file.british;
  given.offMinutes = file.offMinutes;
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
    ImportedRun keyed = AsKept(run);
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
  RunsTable table(book_->Sql());
  std::vector<StoredRun> held;
  if (!given.raceId.empty()) {
    held = table.OfRaceId(given.raceId);
  }
  // A race kept at the file's off is the same race too, whatever id it was
  // kept under (after a corrected off time, the race of the file's id may be
  // kept elsewhere as well).
  for (StoredRun& stored : table.AtOff(given.Date(), given.offMinutes, given.course)) {
    // Taken already by the race's id.
    if (!given.raceId.empty() && stored.race.raceId == given.raceId) {
      continue;
    }
    held.push_back(std::move(stored));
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
    AliasesTable(book_->Sql()).Insert(runs[i].horseId, known);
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
    if (stored.id == 0) {
      // The horses of new runs are listed at the commit, all at once.
      table.Insert(stored);
      return;
    }
    table.Update(stored);
    HorsesTable(book_->Sql()).Insert(stored.horse, stored.run.horseKey);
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
      table.Remove(held[j].id);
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
    HorsesTable(book_->Sql()).AddOfEveryRun();
  } else {
    HorsesTable(book_->Sql()).AddOfRunsFrom(firstNew_);
  }
  if (aliasesFound_) {
    AliasesTable(book_->Sql()).MoveAliased();
  }
  book_->db_.Execute("COMMIT");
  open_ = false;
  book_->db_.Execute(kUsualCacheSize);
  return summary_;
}

ImportSummary FormBook::ImportRaces(const std::vector<ImportedRace>& races) {
  // An exception from Add destroys this object on the way out, which undoes the races already
  // added.
  Import import = BeginImport();
  for (const ImportedRace& race : races) {
    import.Add(race);
  }
  return import.Commit();
}

int64_t FormBook::ImportedRunCount() {
  return RunsTable(Sql()).Count();
}

std::vector<ImportedRace> FormBook::ImportedRunsUnder(std::string_view name) {
  std::vector<ImportedRace> races;
  for (StoredRun& stored : RunsTable(Sql()).UnderKey(horse::HorseKey(name))) {
    ImportedRace& race = races.emplace_back(std::move(stored.race));
    race.runs = {std::move(stored.run)};
  }
  return races;
}

void FormBook::ForEachResultRace(const std::function<bool(const ImportedRace&)>& visit) {
  // Each race's runs are put in card order as they are read.
  ImportedRace race;
  bool started = false;
  const auto give = [&] {
    std::sort(race.runs.begin(), race.runs.end(), BeforeOnCard);
    return visit(race);
  };
  bool going = true;
  RunsTable(Sql()).ForEach([&](StoredRun&& stored) {
    const ImportedRace& next = stored.race;
    const bool sameRace = started && next.Date() == race.Date() &&
                          next.offMinutes == race.offMinutes && next.course == race.course &&
                          next.raceId == race.raceId;
    if (!sameRace) {
      if (started && !give()) {
        going = false;
        return false;
      }
      race = std::move(stored.race);
      started = true;
    }
    race.runs.push_back(std::move(stored.run));
    return true;
  });
  if (started && going) {
    give();
  }
}

}  // namespace book

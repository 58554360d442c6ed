// RunsTable: the runs imported from results files (table imported_runs), one
// row a horse in a race, holding its race's values beside its own; read back
// whole for the import's matching and the races' reading, or as a horse's
// form for the recall.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "book/book_date.h"
#include "book/book_sql.h"
#include "book/form_index.h"
#include "book/imported_race.h"
#include "book/runs_of_horse.h"

namespace book {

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

// The imported runs of a horse under one key: its latest name and id there.
struct HorseUnderKey {
  std::string horse;  // HorseIdentity
  std::string key;
  std::string name;     // of its latest run under the key
  std::string horseId;  // the same
  int64_t runs = 0;
  int64_t latest = 0;  // its latest run's date as year * 10000 + month * 100 + day
};

class RunsTable {
 public:
  explicit RunsTable(BookSql sql) : sql_(sql) {}

  // Adds the run (stored.id 0), or writes it over the run of stored.id. The
  // texts are bound as they are: stored outlives the statement's run.
  void Insert(const StoredRun& stored);
  void Update(const StoredRun& stored);
  void Remove(int64_t id);

  // The runs of the file's race id, and of the races kept at one off (by
  // race id).
  std::vector<StoredRun> OfRaceId(std::string_view raceId);
  std::vector<StoredRun> AtOff(const BookDate& date, int16_t offMinutes, std::string_view course);
  // The runs under the key, whole, in no order.
  std::vector<StoredRun> UnderKey(const std::string& key);
  // Every run, oldest race first (by date, off time, course, race id), until
  // visit gives false. A statement of its own: visit may use the book.
  void ForEach(const std::function<bool(StoredRun&&)>& visit);

  // The runs under the key as form, in no order.
  std::vector<ImportedAppearance> FormOf(const std::string& key);
  // Every run as form, in the order stored (the texts good during the visit).
  void ForEachAsForm(const std::function<void(const ImportedFormRow&)>& visit);
  // The horses that ran under the key, in byte order.
  std::vector<std::string> HorsesOf(const std::string& key);
  // Every horse under every key it ran under.
  std::vector<HorseUnderKey> HorsesUnderKeys();

  int64_t Count();
  // The number the next run added will have.
  int64_t NextId();

 private:
  BookSql sql_;
};

}  // namespace book

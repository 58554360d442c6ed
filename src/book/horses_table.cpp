/*
 * Keeps two SQLite tables beside imported_runs: the name keys each horse identity ran under, and
 * the file ids that stand for another id. Pairs of horse and key come in singly or are gathered in
 * bulk from the runs, and KeysOf reads them back for one horse. MoveAliased works from the aliases
 * already stored, so they must be inserted before it is called.
 */
#include "book/horses_table.h"

namespace book {

namespace {

constexpr const char* kKeysOf = "SELECT horse_key FROM imported_horses WHERE horse = ?1";
constexpr const char* kInsert =
    "INSERT OR IGNORE INTO imported_horses (horse, horse_key) VALUES (?1, ?2)";
constexpr const char* kAddOfRunsFrom =
    "INSERT OR IGNORE INTO imported_horses (horse, horse_key)"
    " SELECT DISTINCT horse, horse_key FROM imported_runs WHERE id >= ?1";
// The index, made again, lists every horse and key in order: read whole, it
// is quicker than sorting the runs' horses.
constexpr const char* kAddOfEveryRun =
    "INSERT OR IGNORE INTO imported_horses (horse, horse_key)"
    " SELECT DISTINCT horse, horse_key FROM imported_runs INDEXED BY imported_runs_by_horse";

constexpr const char* kEveryAlias = "SELECT alias, horse_id FROM horse_aliases";
constexpr const char* kInsertAlias =
    "INSERT OR REPLACE INTO horse_aliases (alias, horse_id) VALUES (?1, ?2)";
// The order matters: the keys are copied to the new identity before the last statement deletes the
// alias's rows, which the copy reads. With alias 7 for id 12, runs of id:7 become id:12, the keys
// of id:7 are listed under id:12, and id:7 leaves imported_horses.
constexpr const char* kMoveAliased =
    "UPDATE imported_runs SET horse_id = a.horse_id, horse = 'id:' || a.horse_id"
    " FROM horse_aliases a WHERE imported_runs.horse_id = a.alias;"
    " INSERT OR IGNORE INTO imported_horses (horse, horse_key)"
    " SELECT 'id:' || a.horse_id, h.horse_key FROM imported_horses h"
    " JOIN horse_aliases a ON h.horse = 'id:' || a.alias;"
    " DELETE FROM imported_horses WHERE horse IN (SELECT 'id:' || alias FROM horse_aliases)";

}  // namespace

std::vector<std::string> HorsesTable::KeysOf(const std::string& horse) {
  InUse select = sql_.Use(kKeysOf);
  const int key = select->Column("horse_key");
  select->Bind(1, horse);
  std::vector<std::string> keys;
  while (select->Step()) {
    keys.push_back(select->Text(key));
  }
  return keys;
}

void HorsesTable::Insert(const std::string& horse, const std::string& key) {
  InUse insert = sql_.Use(kInsert);
  insert->Bind(1, horse).Bind(2, key);
  insert->Run();
}

void HorsesTable::AddOfRunsFrom(int64_t firstRun) {
  Statement add = sql_.db.Prepare(kAddOfRunsFrom);
  add.Bind(1, firstRun).Run();
}

// INDEXED BY makes SQLite fail the statement when the index is missing, so imported_runs_by_horse
// must exist before this call.
void HorsesTable::AddOfEveryRun() {
  sql_.db.Execute(kAddOfEveryRun);
}

std::unordered_map<std::string, std::string> AliasesTable::All() {
  Statement select = sql_.db.Prepare(kEveryAlias);
  const int alias = select.Column("alias");
  const int horseId = select.Column("horse_id");
  std::unordered_map<std::string, std::string> aliases;
  while (select.Step()) {
    aliases.emplace(select.Text(alias), select.Text(horseId));
  }
  return aliases;
}

void AliasesTable::Insert(const std::string& alias, const std::string& horseId) {
  InUse insert = sql_.Use(kInsertAlias);
  insert->Bind(1, alias).Bind(2, horseId);
  insert->Run();
}

void AliasesTable::MoveAliased() {
  sql_.db.Execute(kMoveAliased);
}

}  // namespace book

// FormBook::ListHorses and FormBook::RunsOf: the horses of the book one
// entry a horse, kept and imported together as the recall tells them apart,
// and the runs held for the horses of one name.
#include "book/horse_listing.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "book/transaction.h"
#include "horse/horse_key.h"

namespace book {

namespace {

constexpr std::string_view kIdIdentity = "id:";

// The kept races of each name key.
constexpr const char* kKeptHorses =
    "SELECT horse_key, min(name) AS name, count(DISTINCT race_id) AS races FROM runners"
    " GROUP BY horse_key";
// The imported runs of each horse under each key it ran under: the name and
// id (SQLite's bare columns) are those of its latest run there.
constexpr const char* kImportedHorses =
    "SELECT horse, horse_key, horse_name, horse_id, count(*) AS runs,"
    " max(year * 10000 + month * 100 + day) AS latest FROM imported_runs"
    " GROUP BY horse, horse_key";

struct KeptName {
  std::string name;
  int64_t races = 0;
};

BookDate DateOfKey(int64_t key) {
  return {static_cast<int16_t>(key / 10000), static_cast<int16_t>(key / 100 % 100),
          static_cast<int16_t>(key % 100)};
}

}  // namespace

std::string FileIdOf(std::string_view horse) {
  return horse.starts_with(kIdIdentity) ? std::string(horse.substr(kIdIdentity.size()))
                                        : std::string();
}

RunsOfHorse FormBook::RunsOf(std::string_view name) {
  return ReadRunsOfHorse(horse::HorseKey(name));
}

std::vector<FormBook::ListedHorse> FormBook::ListHorses() {
  std::map<std::string, KeptName> kept;  // by name key
  {
    struct Columns {
      int key, name, races;
      explicit Columns(const Statement& row)
          : key(row.Column("horse_key")), name(row.Column("name")), races(row.Column("races")) {}
    };
    InUse select(Cached(kKeptHorses));
    const auto& at = select->Named<Columns>();
    while (select->Step()) {
      kept[select->Text(at.key)] = {select->Text(at.name), select->Int(at.races)};
    }
  }
  // Each horse of the files once, however many keys its names give; and
  // the horses of the files under each key.
  std::map<std::string, ListedHorse> imported;  // by identity
  std::map<std::string, int64_t> latest;        // its latest run's date key, by identity
  std::map<std::string, std::set<std::string>> horsesOfKey;
  {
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
    InUse select(Cached(kImportedHorses));
    const auto& at = select->Named<Columns>();
    while (select->Step()) {
      const std::string identity = select->Text(at.horse);
      const std::string key = select->Text(at.key);
      const int64_t last = select->Int(at.latest);
      ListedHorse& horse = imported[identity];
      horse.horse = identity;
      horse.imported += select->Int(at.runs);
      if (auto [seen, added] = latest.emplace(identity, last); added || last > seen->second) {
        seen->second = last;
        horse.name = select->Text(at.name);
        horse.horseId = select->Text(at.horseId);
        horse.lastImported = DateOfKey(last);
      }
      horsesOfKey[key].insert(identity);
    }
  }
  std::vector<ListedHorse> horses;
  // The kept races of a name that one horse of the files answers to are
  // that horse's; under a name of two or more, a horse of their own.
  for (const auto& [key, races] : kept) {
    const auto files = horsesOfKey.find(key);
    if (files != horsesOfKey.end() && files->second.size() == 1) {
      imported[*files->second.begin()].races += races.races;
      continue;
    }
    ListedHorse horse;
    horse.name = races.name;
    horse.races = races.races;
    horse.shared = files != horsesOfKey.end();
    horses.push_back(std::move(horse));
  }
  for (const auto& [key, identities] : horsesOfKey) {
    if (identities.size() > 1) {
      for (const std::string& identity : identities) {
        imported[identity].shared = true;
      }
    }
  }
  for (auto& [identity, horse] : imported) {
    horses.push_back(std::move(horse));
  }
  // In byte order of the names, as kept horses were always listed.
  std::sort(horses.begin(), horses.end(), [](const ListedHorse& a, const ListedHorse& b) {
    return std::tie(a.name, a.horse) < std::tie(b.name, b.horse);
  });
  return horses;
}

}  // namespace book

// FormBook::ListHorses and FormBook::RunsOf: the horses of the book one
// entry a horse, kept and imported together as the recall tells them apart,
// and the runs held for the horses of one name.
#include "book/horse_listing.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "book/runners_table.h"
#include "book/runs_table.h"
#include "horse/horse_key.h"

namespace book {

namespace {

constexpr std::string_view kIdIdentity = "id:";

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
  for (KeptName& name : RunnersTable(Sql()).Names()) {
    kept[name.key] = std::move(name);
  }
  // Each horse of the files once, however many keys its names give; and
  // the horses of the files under each key.
  std::map<std::string, ListedHorse> imported;  // by identity
  std::map<std::string, int64_t> latest;        // its latest run's date key, by identity
  std::map<std::string, std::set<std::string>> horsesOfKey;
  for (HorseUnderKey& under : RunsTable(Sql()).HorsesUnderKeys()) {
    ListedHorse& horse = imported[under.horse];
    horse.horse = under.horse;
    horse.imported += under.runs;
    if (auto [seen, added] = latest.emplace(under.horse, under.latest);
        added || under.latest > seen->second) {
      seen->second = under.latest;
      horse.name = std::move(under.name);
      horse.horseId = std::move(under.horseId);
      horse.lastImported = DateOfKey(under.latest);
    }
    horsesOfKey[under.key].insert(under.horse);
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

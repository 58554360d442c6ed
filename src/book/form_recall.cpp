// FormBook::RecallForm: every run the book holds for a horse, typed, recorded
// and imported, read from its tables for the recall's merge (recall/); and
// the same read once for every horse into a FormIndex.
#include <algorithm>
#include <map>
#include <utility>

#include "book/form_book.h"
#include "book/form_index.h"
#include "book/horses_table.h"
#include "book/results_table.h"
#include "book/runners_table.h"
#include "book/runs_of_horse.h"
#include "book/runs_table.h"
#include "book/typed_races_table.h"
#include "horse/horse_key.h"

namespace book {

namespace {

// A day after any race the book can hold.
constexpr BookDate kAfterEveryRace{9999, 12, 31};

bool IsId(std::string_view horse) {
  return horse.starts_with("id:");
}

}  // namespace

RunsOfHorse FormBook::ReadRunsOfHorse(const std::string& key) {
  RunsOfHorse runs;
  ResultsTable results(Sql());
  TypedRacesTable typed(Sql());
  for (const RunnerPlace& place : RunnersTable(Sql()).PlacesOf(key)) {
    // A name twice on one card counts once.
    if (!runs.kept.empty() && runs.kept.back().race == place.race) {
      continue;
    }
    KeptAppearance& kept = runs.kept.emplace_back();
    kept.race = place.race;
    kept.date = place.date;
    kept.result = results.AsPastRace(place.race, place.card);
    kept.typed = typed.OfRunner(place.race, place.card);
  }
  // Every horse of the files that ran under the key, with its runs under
  // every key its id ran under.
  RunsTable imported(Sql());
  const std::vector<std::string> owners = imported.HorsesOf(key);
  std::vector<std::string> keys = {key};
  HorsesTable horses(Sql());
  for (const std::string& owner : owners) {
    if (!IsId(owner)) {
      continue;
    }
    for (std::string& other : horses.KeysOf(owner)) {
      if (std::find(keys.begin(), keys.end(), other) == keys.end()) {
        keys.push_back(std::move(other));
      }
    }
  }
  for (const std::string& runsKey : keys) {
    for (ImportedAppearance& run : imported.FormOf(runsKey)) {
      if (std::find(owners.begin(), owners.end(), run.horse) != owners.end()) {
        runs.imported.push_back(std::move(run));
      }
    }
  }
  std::sort(runs.imported.begin(), runs.imported.end(), NewerImported);
  return runs;
}

FormIndex FormBook::ReadFormIndex() {
  using Place = std::pair<int64_t, int64_t>;  // race, card
  std::map<Place, racecard::TypedPastRace> results;
  ResultsTable(Sql()).ForEachAsPastRace(
      [&](int64_t race, int64_t card, racecard::TypedPastRace past) {
        results.emplace(Place{race, card}, std::move(past));
      });
  std::map<Place, std::vector<racecard::TypedPastRace>> typed;
  TypedRacesTable(Sql()).ForEach([&](int64_t race, int64_t card, racecard::TypedPastRace past) {
    typed[Place{race, card}].push_back(std::move(past));
  });
  FormIndex::Builder index;
  RunnersTable(Sql()).ForEachPlace([&](std::string_view key, const RunnerPlace& place) {
    KeptAppearance kept;
    kept.race = place.race;
    kept.date = place.date;
    if (const auto result = results.find({place.race, place.card}); result != results.end()) {
      kept.result = result->second;
    }
    if (const auto form = typed.find({place.race, place.card}); form != typed.end()) {
      kept.typed = form->second;
    }
    index.AddKept(key, std::move(kept));
  });
  RunsTable(Sql()).ForEachAsForm([&](const ImportedFormRow& run) { index.AddImported(run); });
  return index.Build();
}

std::vector<racecard::TypedPastRace> FormBook::RecallForm(std::string_view name) {
  const std::optional<std::string> anyHorse;
  return RecallForm(name, kAfterEveryRace, false, anyHorse).PastRaces();
}

RecalledForm FormBook::RecallForm(std::string_view name, const BookDate& before, bool abroad,
                                  const std::optional<std::string>& horse) {
  return RecallFrom(ReadRunsOfHorse(horse::HorseKey(name)), name, before, abroad, horse);
}

}  // namespace book

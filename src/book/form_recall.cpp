// FormBook::RecallForm: every run the book holds for a horse, typed, recorded
// and imported, merged into the form offered for today's race; and the same
// read once for every horse into a FormIndex.
#include <algorithm>
#include <deque>
#include <map>
#include <unordered_map>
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

// The method's longest gap since the last race that still counts as recent.
constexpr int64_t kRecentDays = 56;
// A day after any race the book can hold.
constexpr BookDate kAfterEveryRace{9999, 12, 31};

// One run as found, before the merge. A typed past race after the first has
// no date: it was run before its anchor (the first race's day, or the kept
// race's own day when the first has none), `back` races before it.
struct Found {
  RecalledRun run;
  std::string owner;  // the imported horse it is a run of; empty for the kept races
  bool dated = true;
  int64_t day = 0;  // DayCount of the date; for an undated run, anchor - back
  int64_t anchor = 0;
};

// The same race of a horse, as two sources give it.
bool SameRace(const racecard::PastRaceRecord& a, const racecard::PastRaceRecord& b) {
  return horse::HorseKey(a.course) == horse::HorseKey(b.course) && a.furlongs == b.furlongs &&
         a.placing == b.placing && a.startingPrice == b.startingPrice;
}

int64_t MethodDayNumber(int16_t day, int16_t month) {
  return int64_t{month - 1} * 30 + day;
}

// The first run's day and month as the method is to see them (see the
// header).
void DateFirstRun(RecalledRun& run, const BookDate& before) {
  if (run.date.year == 0) {
    return;
  }
  run.race.day = run.date.day;
  run.race.month = run.date.month;
  const int64_t trueGap = DayCount(before) - DayCount(run.date);
  int64_t methodGap =
      MethodDayNumber(before.day, before.month) - MethodDayNumber(run.date.day, run.date.month);
  if (methodGap < 0) {
    methodGap += 366;
  }
  if (trueGap > kRecentDays && methodGap <= kRecentDays) {
    run.race.day = before.day;
    run.race.month = static_cast<int16_t>(before.month > 2 ? before.month - 2 : before.month + 10);
  }
}

bool IsId(std::string_view horse) {
  return horse.starts_with("id:");
}

}  // namespace

std::string HorseIdentity(std::string_view horseId, std::string_view horseName) {
  return horseId.empty() ? "name:" + horse::HorseKey(horseName) : "id:" + std::string(horseId);
}

bool NewerImported(const ImportedAppearance& a, const ImportedAppearance& b) {
  const int64_t dayA = DateKey(a.date.year, a.date.month, a.date.day);
  const int64_t dayB = DateKey(b.date.year, b.date.month, b.date.day);
  if (dayA != dayB) {
    return dayA > dayB;
  }
  if (a.offTime != b.offTime) {
    return a.offTime > b.offTime;
  }
  if (a.race.course != b.race.course) {
    return a.race.course < b.race.course;
  }
  return a.horse < b.horse;
}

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
  std::map<Place, racecard::PastRaceRecord> results;
  ResultsTable(Sql()).ForEachAsPastRace(
      [&](int64_t race, int64_t card, racecard::PastRaceRecord past) {
        results.emplace(Place{race, card}, std::move(past));
      });
  std::map<Place, std::vector<racecard::PastRaceRecord>> typed;
  TypedRacesTable(Sql()).ForEach([&](int64_t race, int64_t card, racecard::PastRaceRecord past) {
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

std::vector<racecard::PastRaceRecord> FormBook::RecallForm(std::string_view name) {
  const std::optional<std::string> anyHorse;
  return RecallForm(name, kAfterEveryRace, false, anyHorse).PastRaces();
}

RecalledForm FormBook::RecallForm(std::string_view name, const BookDate& before, bool abroad,
                                  const std::optional<std::string>& horse) {
  return RecallFrom(ReadRunsOfHorse(horse::HorseKey(name)), name, before, abroad, horse);
}

RecalledForm RecallFrom(const RunsOfHorse& runs, std::string_view name, const BookDate& before,
                        bool abroad, const std::optional<std::string>& horse) {
  const int64_t beforeDay = DayCount(before);
  std::vector<Found> found;

  // The kept races: each one's result, and the form typed for it.
  for (const KeptAppearance& kept : runs.kept) {
    if (kept.result) {
      Found result;
      result.run.source = RunSource::kResult;
      result.run.date = kept.date;
      result.run.race = *kept.result;
      result.day = DayCount(kept.date);
      found.push_back(std::move(result));
    }
    int64_t anchor = DayCount(kept.date);
    for (std::size_t back = 0; back < kept.typed.size(); ++back) {
      Found typed;
      racecard::PastRaceRecord& race = typed.run.race;
      race = kept.typed[back];
      if (back == 0 && race.day >= 1 && race.month >= 1) {
        typed.run.date = {LastRaceYear(race.day, race.month, kept.date), race.month, race.day};
        typed.day = DayCount(typed.run.date);
        anchor = typed.day;
      } else {
        typed.dated = false;
        typed.anchor = anchor;
        typed.day = anchor - (back == 0 ? 1 : static_cast<int64_t>(back));
      }
      race.day = 0;
      race.month = 0;
      found.push_back(std::move(typed));
    }
  }

  // The imported runs, and which horses of the files they are.
  struct Owner {
    HorseCandidate candidate;
    int64_t lastDay = INT64_MIN;
  };
  std::vector<Owner> owners;
  for (const ImportedAppearance& run : runs.imported) {
    if (!run.british && !abroad) {
      continue;
    }
    Found imported;
    imported.run.source = RunSource::kImported;
    imported.run.date = run.date;
    imported.day = DayCount(imported.run.date);
    imported.run.race = run.race;
    imported.owner = run.horse;
    auto owner = std::find_if(owners.begin(), owners.end(),
                              [&](const Owner& o) { return o.candidate.horse == imported.owner; });
    if (owner == owners.end()) {
      owners.push_back(
          {{imported.owner, run.horseName, horse::HorseSuffix(run.horseName), {}}, INT64_MIN});
      owner = owners.end() - 1;
    }
    if (imported.day < beforeDay && imported.day > owner->lastDay) {
      owner->lastDay = imported.day;
      owner->candidate.lastRun = imported.run.date;
    }
    found.push_back(std::move(imported));
  }

  // Never a run on or after the race.
  std::erase_if(
      found, [&](const Found& f) { return f.dated ? f.day >= beforeDay : f.anchor > beforeDay; });

  // Two horses of the files under one name: one horse's runs, never a mix;
  // the races kept under the typed name are then a horse of their own. (With
  // one horse of the files, the kept races are taken to be its.)
  RecalledForm recalled;
  const bool keptRuns =
      std::any_of(found.begin(), found.end(), [](const Found& f) { return f.owner.empty(); });
  if (owners.size() >= 2) {
    if (keptRuns) {
      Owner kept;
      kept.candidate.name = std::string(name);
      for (const Found& f : found) {
        if (f.owner.empty() && f.day > kept.lastDay) {
          kept.lastDay = f.day;
          kept.candidate.lastRun = f.dated ? f.run.date : BookDate{};
        }
      }
      owners.push_back(std::move(kept));
    }
    std::stable_sort(owners.begin(), owners.end(),
                     [](const Owner& a, const Owner& b) { return a.lastDay > b.lastDay; });
    if (horse) {
      const auto chosen = std::find_if(owners.begin(), owners.end(),
                                       [&](const Owner& o) { return o.candidate.horse == *horse; });
      if (chosen != owners.end()) {
        std::rotate(owners.begin(), chosen, chosen + 1);
      }
    }
    const std::string owner = owners.front().candidate.horse;
    std::erase_if(found, [&](const Found& f) { return f.owner != owner; });
    for (Owner& o : owners) {
      recalled.candidates.push_back(std::move(o.candidate));
    }
  }

  // An undated typed race that another run is known to be, one whose date
  // is known or known more closely (a form typed earlier), is that run.
  const auto bound = [](const Found& f) { return f.dated ? f.day : f.anchor; };
  std::vector<Found> kept;
  for (const Found& f : found) {
    const bool known = !f.dated && std::any_of(found.begin(), found.end(), [&](const Found& g) {
      return bound(g) < f.anchor && SameRace(g.run.race, f.run.race);
    });
    if (!known) {
      kept.push_back(f);
    }
  }
  found = std::move(kept);
  // Newest first; of one day's runs (a horse runs once a day) a result or an
  // imported run before a typed one, then the order found.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.day != b.day) {
      return a.day > b.day;
    }
    return (a.run.source != RunSource::kTyped) > (b.run.source != RunSource::kTyped);
  });
  std::vector<const Found*> merged;
  for (const Found& f : found) {
    const bool repeated = std::any_of(merged.begin(), merged.end(), [&](const Found* g) {
      return f.dated && g->dated ? f.day == g->day
                                 : !f.dated && !g->dated && SameRace(f.run.race, g->run.race);
    });
    if (!repeated) {
      merged.push_back(&f);
    }
    if (merged.size() == kMostRecalled) {
      break;
    }
  }
  for (const Found* f : merged) {
    recalled.runs.push_back(f->run);
    recalled.runs.back().race.day = 0;
    recalled.runs.back().race.month = 0;
  }
  if (!recalled.runs.empty()) {
    DateFirstRun(recalled.runs.front(), before);
  }
  return recalled;
}

}  // namespace book

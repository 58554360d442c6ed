#include "recall/recall_from.h"

#include <algorithm>
#include <utility>

#include "horse/horse_key.h"
#include "recall/method_date.h"
#include "recall/race_days.h"

namespace recall {

namespace {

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
bool SameRace(const racecard::TypedPastRace& a, const racecard::TypedPastRace& b) {
  return horse::HorseKey(a.course) == horse::HorseKey(b.course) && a.furlongs == b.furlongs &&
         a.placing == b.placing && a.startingPrice == b.startingPrice;
}

// The first run's day and month as the method is to see them.
void DateFirstRun(RecalledRun& run, const RaceDate& before) {
  if (run.date.year == 0) {
    return;
  }
  const DayAndMonth shown = MethodDate(run.date, before);
  run.race.day = shown.day;
  run.race.month = shown.month;
}

}  // namespace

RecalledForm RecallFrom(const RunsOfHorse& runs, std::string_view name, const RaceDate& before,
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
      racecard::TypedPastRace& race = typed.run.race;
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
          kept.candidate.lastRun = f.dated ? f.run.date : RaceDate{};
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

}  // namespace recall

// FormBook::RecallForm: every run the book holds for a horse, typed, recorded
// and imported, merged into the form offered for today's race.
#include <algorithm>
#include <utility>

#include "book/form_book.h"
#include "book/horse_key.h"
#include "book/transaction.h"

namespace book {

namespace {

// The method's longest gap since the last race that still counts as recent.
constexpr int64_t kRecentDays = 56;
// A day after any race the book can hold.
constexpr BookDate kAfterEveryRace{9999, 12, 31};

// A kept race a horse was a runner in, newest first.
constexpr const char* kAppearances =
    "SELECT r.id, r.year, r.month, r.day, u.card"
    " FROM runners u JOIN races r ON r.id = u.race_id"
    " WHERE u.horse_key = ?1 ORDER BY r.year DESC, r.month DESC, r.day DESC, r.id DESC, u.card";
// A kept race as a past race of one of its runners, when its result is
// recorded and the runner ran: the card's course and distance, the result's
// going and prize, the runner's placing and price.
constexpr const char* kRaceAsPastRace =
    "SELECT r.course, r.furlongs, s.going, s.prize, f.placing, f.sp_numerator, f.sp_denominator"
    " FROM races r JOIN results s ON s.race_id = r.id"
    " JOIN finishes f ON f.race_id = r.id AND f.card = ?2"
    " WHERE r.id = ?1 AND f.ran = 1";
constexpr const char* kTypedForm =
    "SELECT day, month, course, furlongs, prize, going, placing, sp_numerator, sp_denominator"
    " FROM past_races WHERE race_id = ?1 AND card = ?2 ORDER BY number";
constexpr const char* kImportedRuns =
    "SELECT year, month, day, course, furlongs, value, going, placing, sp_numerator,"
    " sp_denominator, horse, horse_name, british"
    " FROM imported_runs WHERE horse_key = ?1"
    " ORDER BY year DESC, month DESC, day DESC, off_time DESC";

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
  return HorseKey(a.course) == HorseKey(b.course) && a.furlongs == b.furlongs &&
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

}  // namespace

std::vector<racecard::PastRaceRecord> FormBook::RecallForm(std::string_view name) {
  const std::optional<std::string> anyHorse;
  return RecallForm(name, kAfterEveryRace, false, anyHorse).PastRaces();
}

RecalledForm FormBook::RecallForm(std::string_view name, const BookDate& before, bool abroad,
                                  const std::optional<std::string>& horse) {
  const std::string key = HorseKey(name);
  const int64_t beforeDay = DayCount(before);
  std::vector<Found> found;

  // The kept races: each one's result, and the form typed for it.
  struct Appearance {
    int64_t race;
    BookDate date;
    int64_t card;
  };
  std::vector<Appearance> appearances;
  {
    InUse select(Cached(kAppearances));
    select->Bind(1, key);
    while (select->Step()) {
      const int64_t race = select->Int(0);
      // A name twice on one card counts once.
      if (appearances.empty() || appearances.back().race != race) {
        appearances.push_back(
            {race, {select->Int16(1), select->Int16(2), select->Int16(3)}, select->Int(4)});
      }
    }
  }
  for (const Appearance& kept : appearances) {
    {
      InUse select(Cached(kRaceAsPastRace));
      select->Bind(1, kept.race).Bind(2, kept.card);
      if (select->Step()) {
        Found result;
        result.run.source = RunSource::kResult;
        result.run.date = kept.date;
        result.run.race.course = select->Text(0);
        result.run.race.furlongs = select->Int16(1);
        result.run.race.going = select->Int16(2);
        result.run.race.prize = select->Int32(3);
        result.run.race.placing = select->Int16(4);
        result.run.race.startingPrice = {select->Int16(5), select->Int16(6)};
        result.day = DayCount(kept.date);
        found.push_back(std::move(result));
      }
    }
    InUse select(Cached(kTypedForm));
    select->Bind(1, kept.race).Bind(2, kept.card);
    int64_t anchor = DayCount(kept.date);
    for (int64_t back = 0; select->Step(); ++back) {
      Found typed;
      racecard::PastRaceRecord& race = typed.run.race;
      race.day = select->Int16(0);
      race.month = select->Int16(1);
      race.course = select->Text(2);
      race.furlongs = select->Int16(3);
      race.prize = select->Int32(4);
      race.going = select->Int16(5);
      race.placing = select->Int16(6);
      race.startingPrice = {select->Int16(7), select->Int16(8)};
      if (back == 0 && race.day >= 1 && race.month >= 1) {
        typed.run.date = {LastRaceYear(race.day, race.month, kept.date), race.month, race.day};
        typed.day = DayCount(typed.run.date);
        anchor = typed.day;
      } else {
        typed.dated = false;
        typed.anchor = anchor;
        typed.day = anchor - (back == 0 ? 1 : back);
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
  {
    InUse select(Cached(kImportedRuns));
    select->Bind(1, key);
    while (select->Step()) {
      if (select->Int(12) == 0 && !abroad) {
        continue;
      }
      Found imported;
      imported.run.source = RunSource::kImported;
      imported.run.date = {select->Int16(0), select->Int16(1), select->Int16(2)};
      imported.day = DayCount(imported.run.date);
      racecard::PastRaceRecord& race = imported.run.race;
      race.course = select->Text(3);
      race.furlongs = select->Int16(4);
      race.prize = select->Int32(5);
      race.going = select->Int16(6);
      race.placing = select->Int16(7);
      race.startingPrice = {select->Int16(8), select->Int16(9)};
      imported.owner = select->Text(10);
      auto owner = std::find_if(owners.begin(), owners.end(), [&](const Owner& o) {
        return o.candidate.horse == imported.owner;
      });
      if (owner == owners.end()) {
        const std::string fileName = select->Text(11);
        owners.push_back({{imported.owner, fileName, HorseSuffix(fileName), {}}, INT64_MIN});
        owner = owners.end() - 1;
      }
      if (imported.day < beforeDay && imported.day > owner->lastDay) {
        owner->lastDay = imported.day;
        owner->candidate.lastRun = imported.run.date;
      }
      found.push_back(std::move(imported));
    }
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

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
#include "book/runs_of_horse.h"
#include "book/transaction.h"
#include "horse/horse_key.h"

namespace book {

namespace {

// The method's longest gap since the last race that still counts as recent.
constexpr int64_t kRecentDays = 56;
// A day after any race the book can hold.
constexpr BookDate kAfterEveryRace{9999, 12, 31};

// A kept race as a past race: the card's course and distance, the result's
// going and prize, the runner's placing and price.
#define TURFOMEX_RACE_AS_PAST_RACE                                                  \
  "r.course AS course, r.furlongs AS furlongs, s.going AS going, s.prize AS prize," \
  " f.placing AS placing, f.sp_numerator AS sp_numerator, f.sp_denominator AS sp_denominator"

// A kept race a horse was a runner in, newest first.
constexpr const char* kAppearances =
    "SELECT r.id AS race, r.year AS year, r.month AS month, r.day AS day, u.card AS card"
    " FROM runners u JOIN races r ON r.id = u.race_id"
    " WHERE u.horse_key = ?1 ORDER BY r.year DESC, r.month DESC, r.day DESC, r.id DESC, u.card";
// A kept race as a past race of one of its runners, when its result is
// recorded and the runner ran: the card's course and distance, the result's
// going and prize, the runner's placing and price.
constexpr const char* kRaceAsPastRace = "SELECT " TURFOMEX_RACE_AS_PAST_RACE
                                        " FROM races r JOIN results s ON s.race_id = r.id"
                                        " JOIN finishes f ON f.race_id = r.id AND f.card = ?2"
                                        " WHERE r.id = ?1 AND f.ran = 1";
constexpr const char* kTypedForm =
    "SELECT * FROM past_races WHERE race_id = ?1 AND card = ?2 ORDER BY number";
// An imported run as form (its race's value the prize).
#define TURFOMEX_IMPORTED_AS_FORM                                                 \
  "year, month, day, off_time, course, furlongs, value AS prize, going, placing," \
  " sp_numerator, sp_denominator, horse, horse_name, horse_key, british"
constexpr const char* kImportedRuns =
    "SELECT " TURFOMEX_IMPORTED_AS_FORM " FROM imported_runs WHERE horse_key = ?1";
// The horses of the files that ran under a key (from the index by key and
// horse), and the keys a horse ran under.
constexpr const char* kHorsesOfKey =
    "SELECT DISTINCT horse FROM imported_runs WHERE horse_key = ?1 ORDER BY horse";
constexpr const char* kKeysOfHorse = "SELECT horse_key FROM imported_horses WHERE horse = ?1";

// The same of every horse at once, for a FormIndex.
constexpr const char* kEveryAppearance =
    "SELECT u.horse_key AS horse_key, r.id AS race, r.year AS year, r.month AS month,"
    " r.day AS day, u.card AS card"
    " FROM runners u JOIN races r ON r.id = u.race_id"
    " ORDER BY u.horse_key, r.year DESC, r.month DESC, r.day DESC, r.id DESC, u.card";
constexpr const char* kEveryRaceAsPastRace =
    "SELECT r.id AS race, f.card AS card, " TURFOMEX_RACE_AS_PAST_RACE
    " FROM races r JOIN results s ON s.race_id = r.id"
    " JOIN finishes f ON f.race_id = r.id WHERE f.ran = 1";
constexpr const char* kEveryTypedForm = "SELECT * FROM past_races ORDER BY race_id, card, number";
constexpr const char* kEveryImportedRun = "SELECT " TURFOMEX_IMPORTED_AS_FORM " FROM imported_runs";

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

// A past race, by the names of its columns.
struct PastRaceColumns {
  int course, furlongs, prize, going, placing, spNumerator, spDenominator;
  explicit PastRaceColumns(const Statement& row)
      : course(row.Column("course")),
        furlongs(row.Column("furlongs")),
        prize(row.Column("prize")),
        going(row.Column("going")),
        placing(row.Column("placing")),
        spNumerator(row.Column("sp_numerator")),
        spDenominator(row.Column("sp_denominator")) {}
};

racecard::PastRaceRecord ReadPastRace(const Statement& row, const PastRaceColumns& at) {
  racecard::PastRaceRecord race;
  race.course = row.Text(at.course);
  race.furlongs = row.Int16(at.furlongs);
  race.prize = row.Int32(at.prize);
  race.going = row.Int16(at.going);
  race.placing = row.Int16(at.placing);
  race.startingPrice = {row.Int16(at.spNumerator), row.Int16(at.spDenominator)};
  return race;
}

// A past race typed for a runner: the race and its day and month.
struct TypedColumns {
  int raceId, card, day, month;
  PastRaceColumns race;
  explicit TypedColumns(const Statement& row)
      : raceId(row.Column("race_id")),
        card(row.Column("card")),
        day(row.Column("day")),
        month(row.Column("month")),
        race(row) {}
};

racecard::PastRaceRecord ReadTyped(const Statement& row, const TypedColumns& at) {
  racecard::PastRaceRecord race = ReadPastRace(row, at.race);
  race.day = row.Int16(at.day);
  race.month = row.Int16(at.month);
  return race;
}

// A kept race a horse ran in, and the place on its card.
struct AppearanceColumns {
  int race, year, month, day, card;
  explicit AppearanceColumns(const Statement& row)
      : race(row.Column("race")),
        year(row.Column("year")),
        month(row.Column("month")),
        day(row.Column("day")),
        card(row.Column("card")) {}
};

// An imported run as a horse's form.
struct ImportedColumns {
  int year, month, day, offTime, horse, horseName, horseKey, british;
  PastRaceColumns race;
  explicit ImportedColumns(const Statement& row)
      : year(row.Column("year")),
        month(row.Column("month")),
        day(row.Column("day")),
        offTime(row.Column("off_time")),
        horse(row.Column("horse")),
        horseName(row.Column("horse_name")),
        horseKey(row.Column("horse_key")),
        british(row.Column("british")),
        race(row) {}
};

ImportedAppearance ReadImported(const Statement& row, const ImportedColumns& at) {
  ImportedAppearance run;
  run.date = {row.Int16(at.year), row.Int16(at.month), row.Int16(at.day)};
  run.race = ReadPastRace(row, at.race);
  run.horse = row.Text(at.horse);
  run.horseName = row.Text(at.horseName);
  run.british = row.Int(at.british) != 0;
  run.offTime = row.Text(at.offTime);
  return run;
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
  std::vector<int64_t> cards;  // the runner's place on each kept race's card
  {
    InUse select(Cached(kAppearances));
    const auto& at = select->Named<AppearanceColumns>();
    select->Bind(1, key);
    while (select->Step()) {
      const int64_t race = select->Int(at.race);
      // A name twice on one card counts once.
      if (runs.kept.empty() || runs.kept.back().race != race) {
        KeptAppearance kept;
        kept.race = race;
        kept.date = {select->Int16(at.year), select->Int16(at.month), select->Int16(at.day)};
        runs.kept.push_back(std::move(kept));
        cards.push_back(select->Int(at.card));
      }
    }
  }
  for (std::size_t i = 0; i < runs.kept.size(); ++i) {
    KeptAppearance& kept = runs.kept[i];
    {
      InUse select(Cached(kRaceAsPastRace));
      const auto& at = select->Named<PastRaceColumns>();
      select->Bind(1, kept.race).Bind(2, cards[i]);
      if (select->Step()) {
        kept.result = ReadPastRace(*select, at);
      }
    }
    InUse select(Cached(kTypedForm));
    const auto& at = select->Named<TypedColumns>();
    select->Bind(1, kept.race).Bind(2, cards[i]);
    while (select->Step()) {
      kept.typed.push_back(ReadTyped(*select, at));
    }
  }
  // Every horse of the files that ran under the key, with its runs under
  // every key its id ran under.
  std::vector<std::string> owners;
  {
    InUse select(Cached(kHorsesOfKey));
    const int at = select->Column("horse");
    select->Bind(1, key);
    while (select->Step()) {
      owners.push_back(select->Text(at));
    }
  }
  std::vector<std::string> keys = {key};
  for (const std::string& owner : owners) {
    if (!IsId(owner)) {
      continue;
    }
    InUse select(Cached(kKeysOfHorse));
    const int at = select->Column("horse_key");
    select->Bind(1, owner);
    while (select->Step()) {
      std::string other = select->Text(at);
      if (std::find(keys.begin(), keys.end(), other) == keys.end()) {
        keys.push_back(std::move(other));
      }
    }
  }
  for (const std::string& runsKey : keys) {
    InUse select(Cached(kImportedRuns));
    const auto& at = select->Named<ImportedColumns>();
    select->Bind(1, runsKey);
    while (select->Step()) {
      ImportedAppearance run = ReadImported(*select, at);
      if (std::find(owners.begin(), owners.end(), run.horse) != owners.end()) {
        runs.imported.push_back(std::move(run));
      }
    }
  }
  std::sort(runs.imported.begin(), runs.imported.end(), NewerImported);
  return runs;
}

namespace {

// Builds a FormIndex's texts, each held once: an open-addressed table of
// their hashes and numbers, which a million lookups walk without chasing
// pointers.
class Texts {
 public:
  explicit Texts(std::deque<std::string>& texts) : texts_(texts), slots_(1 << 16) {}
  int32_t Of(std::string_view text) {
    const std::size_t hash = std::hash<std::string_view>{}(text);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.number < 0) {
        slot = {hash, static_cast<int32_t>(texts_.size())};
        texts_.emplace_back(text);
        if (++used_ * 2 > slots_.size()) {
          Grow();
        }
        return static_cast<int32_t>(texts_.size() - 1);
      }
      if (slot.hash == hash && texts_[static_cast<std::size_t>(slot.number)] == text) {
        return slot.number;
      }
    }
  }

 private:
  struct Slot {
    std::size_t hash = 0;
    int32_t number = -1;
  };
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.number >= 0) {
        std::size_t at = slot.hash & mask;
        while (slots_[at].number >= 0) {
          at = (at + 1) & mask;
        }
        slots_[at] = slot;
      }
    }
  }

  std::deque<std::string>& texts_;
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

int8_t Small(int16_t value) {
  return static_cast<int8_t>(std::clamp<int16_t>(value, INT8_MIN, INT8_MAX));
}

}  // namespace

FormIndex FormBook::ReadFormIndex() {
  FormIndex index;
  // A statement of its own for each, read to the end: no cached statement
  // is held meanwhile.
  using RunnerPlace = std::pair<int64_t, int64_t>;  // race, card
  std::map<RunnerPlace, racecard::PastRaceRecord> results;
  {
    Statement select = db_.Prepare(kEveryRaceAsPastRace);
    const int race = select.Column("race");
    const int card = select.Column("card");
    const PastRaceColumns at(select);
    while (select.Step()) {
      results.emplace(RunnerPlace{select.Int(race), select.Int(card)}, ReadPastRace(select, at));
    }
  }
  std::map<RunnerPlace, std::vector<racecard::PastRaceRecord>> typed;
  {
    Statement select = db_.Prepare(kEveryTypedForm);
    const TypedColumns at(select);
    while (select.Step()) {
      typed[RunnerPlace{select.Int(at.raceId), select.Int(at.card)}].push_back(
          ReadTyped(select, at));
    }
  }
  {
    Statement select = db_.Prepare(kEveryAppearance);
    const AppearanceColumns at(select);
    const int horseKey = select.Column("horse_key");
    while (select.Step()) {
      std::string key = select.Text(horseKey);
      if (index.kept_.empty() || index.kept_.back().first != key) {
        index.kept_.emplace_back(std::move(key), std::vector<KeptAppearance>{});
      }
      std::vector<KeptAppearance>& runs = index.kept_.back().second;
      const int64_t race = select.Int(at.race);
      if (!runs.empty() && runs.back().race == race) {
        continue;
      }
      KeptAppearance kept;
      kept.race = race;
      kept.date = {select.Int16(at.year), select.Int16(at.month), select.Int16(at.day)};
      const RunnerPlace place{race, select.Int(at.card)};
      if (const auto result = results.find(place); result != results.end()) {
        kept.result = result->second;
      }
      if (const auto form = typed.find(place); form != typed.end()) {
        kept.typed = form->second;
      }
      runs.push_back(std::move(kept));
    }
  }
  {
    // Read as stored and sorted here, a horse's runs together, newest
    // first: quicker than SQLite's sort of them all.
    struct Read {
      FormIndex::Run run;
      int32_t horse;
      int32_t key;
    };
    Texts texts(index.texts_);
    // The runs of a race are read together: its course and off time are
    // those of the run before.
    struct Last {
      std::string text;
      int32_t number = -1;
    };
    Last course;
    Last offTime;
    const auto ofRace = [&](Last& last, std::string_view text) {
      if (last.number < 0 || last.text != text) {
        last.text = text;
        last.number = texts.Of(text);
      }
      return last.number;
    };
    std::vector<Read> read;
    std::vector<std::pair<int32_t, int32_t>> namesOf;  // by a horse's text: its last name and key
    Statement select = db_.Prepare(kEveryImportedRun);
    const ImportedColumns at(select);
    while (select.Step()) {
      Read r{};
      FormIndex::Run& run = r.run;
      run.year = select.Int16(at.year);
      run.month = Small(select.Int16(at.month));
      run.day = Small(select.Int16(at.day));
      run.course = ofRace(course, select.TextView(at.race.course));
      run.furlongs = select.Int16(at.race.furlongs);
      run.value = select.Int32(at.race.prize);
      run.going = Small(select.Int16(at.race.going));
      run.placing = select.Int16(at.race.placing);
      run.spNumerator = select.Int16(at.race.spNumerator);
      run.spDenominator = select.Int16(at.race.spDenominator);
      r.horse = texts.Of(select.TextView(at.horse));
      // A horse's name and key are mostly those of its run before.
      const auto horseText = static_cast<std::size_t>(r.horse);
      if (horseText >= namesOf.size()) {
        namesOf.resize(index.texts_.size(), {-1, -1});
      }
      const auto same = [&](int32_t text, std::string_view wanted) {
        return text >= 0 && index.TextOf(text) == wanted;
      };
      auto& [name, key] = namesOf[horseText];
      if (!same(name, select.TextView(at.horseName))) {
        name = texts.Of(select.TextView(at.horseName));
      }
      if (!same(key, select.TextView(at.horseKey))) {
        key = texts.Of(select.TextView(at.horseKey));
      }
      run.horseName = name;
      r.key = key;
      run.british = select.Int(at.british) != 0;
      run.offTime = ofRace(offTime, select.TextView(at.offTime));
      read.push_back(r);
    }
    index.importedRuns_ = static_cast<int64_t>(read.size());
    const auto text = [&](int32_t t) -> const std::string& { return index.TextOf(t); };
    std::sort(read.begin(), read.end(), [&](const Read& a, const Read& b) {
      if (a.horse != b.horse) {
        return a.horse < b.horse;
      }
      const int64_t dayA = DateKey(a.run.year, a.run.month, a.run.day);
      const int64_t dayB = DateKey(b.run.year, b.run.month, b.run.day);
      if (dayA != dayB) {
        return dayA > dayB;
      }
      if (a.run.offTime != b.run.offTime) {
        return text(a.run.offTime) > text(b.run.offTime);
      }
      return text(a.run.course) < text(b.run.course);
    });
    index.runs_.reserve(read.size());
    std::size_t keysOfHorse = 0;  // where the keys of the horse being read begin
    for (const Read& r : read) {
      if (index.horses_.empty() || index.horses_.back().identity != r.horse) {
        index.horses_.push_back({r.horse, static_cast<int32_t>(index.runs_.size()), 0});
        keysOfHorse = index.keys_.size();
      }
      const auto horse = static_cast<int32_t>(index.horses_.size() - 1);
      if (std::none_of(index.keys_.begin() + static_cast<std::ptrdiff_t>(keysOfHorse),
                       index.keys_.end(),
                       [&](const FormIndex::KeyOfHorse& k) { return k.key == r.key; })) {
        index.keys_.push_back({r.key, horse});
      }
      index.runs_.push_back(r.run);
      ++index.horses_.back().count;
    }
    std::sort(index.keys_.begin(), index.keys_.end(),
              [&](const FormIndex::KeyOfHorse& a, const FormIndex::KeyOfHorse& b) {
                if (a.key != b.key) {
                  return text(a.key) < text(b.key);
                }
                return a.horse < b.horse;
              });
  }
  return index;
}

RunsOfHorse FormIndex::RunsOf(const std::string& key) const {
  RunsOfHorse runs;
  const auto kept =
      std::lower_bound(kept_.begin(), kept_.end(), key,
                       [](const std::pair<std::string, std::vector<KeptAppearance>>& k,
                          const std::string& wanted) { return k.first < wanted; });
  if (kept != kept_.end() && kept->first == key) {
    runs.kept = kept->second;
  }
  const auto first = std::lower_bound(
      keys_.begin(), keys_.end(), key,
      [&](const KeyOfHorse& k, const std::string& wanted) { return TextOf(k.key) < wanted; });
  int owners = 0;
  for (auto k = first; k != keys_.end() && TextOf(k->key) == key; ++k) {
    ++owners;
    const Horse& horse = horses_[static_cast<std::size_t>(k->horse)];
    for (int32_t i = horse.first; i < horse.first + horse.count; ++i) {
      const Run& run = runs_[static_cast<std::size_t>(i)];
      ImportedAppearance& appearance = runs.imported.emplace_back();
      appearance.date = {run.year, run.month, run.day};
      appearance.offTime = TextOf(run.offTime);
      appearance.race.course = TextOf(run.course);
      appearance.race.furlongs = run.furlongs;
      appearance.race.prize = run.value;
      appearance.race.going = run.going;
      appearance.race.placing = run.placing;
      appearance.race.startingPrice = {run.spNumerator, run.spDenominator};
      appearance.horse = TextOf(horse.identity);
      appearance.horseName = TextOf(run.horseName);
      appearance.british = run.british;
    }
  }
  if (owners > 1) {
    std::sort(runs.imported.begin(), runs.imported.end(), NewerImported);
  }
  return runs;
}

std::vector<racecard::PastRaceRecord> FormBook::RecallForm(std::string_view name) {
  const std::optional<std::string> anyHorse;
  return RecallForm(name, kAfterEveryRace, false, anyHorse).PastRaces();
}

RecalledForm FormBook::RecallForm(std::string_view name, const BookDate& before, bool abroad,
                                  const std::optional<std::string>& horse) {
  return RecallFrom(ReadRunsOfHorse(horse::HorseKey(name)), name, before, abroad, horse);
}

RecalledForm FormIndex::Recall(std::string_view name, const BookDate& before, bool abroad,
                               const std::optional<std::string>& horse) const {
  return RecallFrom(RunsOf(horse::HorseKey(name)), name, before, abroad, horse);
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

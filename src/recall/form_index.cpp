// FormIndex: the index of every run, made by its Builder from runs given in
// any order, and its recall.
#include "recall/form_index.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "horse/horse_key.h"
#include "recall/race_days.h"
#include "recall/recall_from.h"

namespace recall {

namespace {

// Builds a FormIndex's texts, each held once: an open-addressed table of
// their hashes and numbers, which a million lookups walk without chasing
// pointers.
class Texts {
 public:
  // The slot count must stay a power of two, since size - 1 serves as the bit mask that wraps a
  // probe. The deque is only referenced, so it must outlive this object.
  explicit Texts(std::deque<std::string>& texts) : texts_(texts), slots_(1 << 16) {}
  // Returns the number of a text, appending the text if it is new. It probes slot by slot from the
  // hash; the walk ends because growth keeps at least half the slots empty.
  int32_t Of(std::string_view text) {
    const std::size_t hash = std::hash<std::string_view>{}(text);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.number < 0) {
        // The number is the text's index in the deque, so it is taken before the text is appended.
        slot = {hash, static_cast<int32_t>(texts_.size())};
        texts_.emplace_back(text);
        // With 65536 slots the 32769th text triggers the doubling. Growing replaces the slots, so
        // the slot reference is dead afterwards and the result is taken from the deque's size.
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
  // Puts every used slot into a table twice as large by its stored hash, without reading a text.
  // The entries are already distinct, so the first free slot will do.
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

// Limits a value to eight bits instead of letting it wrap: 200 becomes 127.
int8_t Small(int16_t value) {
  return static_cast<int8_t>(std::clamp<int16_t>(value, INT8_MIN, INT8_MAX));
}

}  // namespace

// The texts are numbered as the runs come; the runs are sorted at the end, a
// horse's runs together, newest first.
struct FormIndex::Builder::Building {
  // Must be declared before the texts, which bind to this index's deque when they are constructed.
  FormIndex index;
  Texts texts{index.texts_};
  // The horse and key are text numbers needed for sorting and grouping; they are not part of the
  // stored run.
  struct Read {
    FormIndex::Run run;
    int32_t horse;
    int32_t key;
  };
  std::vector<Read> read;
  // The runs of a race come together: its course and off time are mostly
  // those of the run before.
  struct Last {
    std::string text;
    int32_t number = -1;
  };
  Last course;
  Last offTime;
  std::vector<std::pair<int32_t, int32_t>> namesOf;  // by a horse's text: its last name and key

  int32_t OfRace(Last& last, std::string_view text) {
    // The number test comes first because a fresh entry's text is empty and would otherwise match
    // an empty course or time, returning -1.
    if (last.number < 0 || last.text != text) {
      last.text = text;
      last.number = texts.Of(text);
    }
    return last.number;
  }
};

// The constructor, moves and destructor are defined here because the unique_ptr needs Building to
// be a complete type. A moved-from Builder holds none and can take no runs.
FormIndex::Builder::Builder() : building_(std::make_unique<Building>()) {}
FormIndex::Builder::Builder(Builder&&) noexcept = default;
FormIndex::Builder& FormIndex::Builder::operator=(Builder&&) noexcept = default;
FormIndex::Builder::~Builder() = default;

// Keys must come in ascending order with each key's runs together: only the last entry is
// compared, Build does not sort these, and RunsOf finds them by binary search.
void FormIndex::Builder::AddKept(std::string_view key, KeptAppearance kept) {
  auto& byKey = building_->index.kept_;
  if (byKey.empty() || byKey.back().first != key) {
    byKey.emplace_back(std::string(key), std::vector<KeptAppearance>{});
  }
  std::vector<KeptAppearance>& runs = byKey.back().second;
  // Of neighbouring runs with the same race, the first is kept.
  if (!runs.empty() && runs.back().race == kept.race) {
    return;
  }
  runs.push_back(std::move(kept));
}

void FormIndex::Builder::AddImported(const ImportedFormRow& row) {
  Building& at = *building_;
  Building::Read r{};
  FormIndex::Run& run = r.run;
  run.year = row.date.year;
  run.month = Small(row.date.month);
  run.day = Small(row.date.day);
  run.course = at.OfRace(at.course, row.course);
  run.furlongs = row.furlongs;
  run.value = row.value;
  run.going = Small(row.going);
  run.placing = row.placing;
  run.spNumerator = row.startingPrice.numerator;
  run.spDenominator = row.startingPrice.denominator;
  r.horse = at.texts.Of(row.horse);
  // A horse's name and key are mostly those of its run before.
  const auto horseText = static_cast<std::size_t>(r.horse);
  // The vector is indexed by text number, so it grows to the number of texts so far, which always
  // covers the horse just numbered. Places belonging to other texts stay at -1.
  if (horseText >= at.namesOf.size()) {
    at.namesOf.resize(at.index.texts_.size(), {-1, -1});
  }
  const auto same = [&](int32_t text, std::string_view wanted) {
    return text >= 0 && at.index.TextOf(text) == wanted;
  };
  auto& [name, key] = at.namesOf[horseText];
  if (!same(name, row.horseName)) {
    name = at.texts.Of(row.horseName);
  }
  if (!same(key, row.horseKey)) {
    key = at.texts.Of(row.horseKey);
  }
  run.horseName = name;
  r.key = key;
  run.british = row.british;
  run.offTime = at.OfRace(at.offTime, row.offTime);
  at.read.push_back(r);
}

FormIndex FormIndex::Builder::Build() {
  FormIndex& index = building_->index;
  std::vector<Building::Read>& read = building_->read;
  using Read = Building::Read;
  index.importedRuns_ = static_cast<int64_t>(read.size());
  const auto text = [&](int32_t t) -> const std::string& { return index.TextOf(t); };
  // Horses are ordered by text number, which is enough to bring their runs together; day, off time
  // and course then order the runs within each horse.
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
    // A new horse starts where the identity changes. If horse 0 has three runs and horse 4 two,
    // the entries start at 0 and 3 with counts 3 and 2.
    if (index.horses_.empty() || index.horses_.back().identity != r.horse) {
      index.horses_.push_back({r.horse, static_cast<int32_t>(index.runs_.size()), 0});
      keysOfHorse = index.keys_.size();
    }
    const auto horse = static_cast<int32_t>(index.horses_.size() - 1);
    // Only the current horse's keys are searched, so a key is listed once per horse, yet several
    // horses can share it.
    if (std::none_of(index.keys_.begin() + static_cast<std::ptrdiff_t>(keysOfHorse),
                     index.keys_.end(),
                     [&](const FormIndex::KeyOfHorse& k) { return k.key == r.key; })) {
      index.keys_.push_back({r.key, horse});
    }
    index.runs_.push_back(r.run);
    ++index.horses_.back().count;
  }
  // RunsOf searches the keys by text, so they are sorted by text and not by number.
  std::sort(index.keys_.begin(), index.keys_.end(),
            [&](const FormIndex::KeyOfHorse& a, const FormIndex::KeyOfHorse& b) {
              if (a.key != b.key) {
                return text(a.key) < text(b.key);
              }
              return a.horse < b.horse;
            });
  read = {};
  FormIndex built = std::move(index);
  // The old texts still refer to the index just moved out, so a fresh Building replaces both and
  // the Builder can start again.
  building_ = std::make_unique<Building>();
  return built;
}

RunsOfHorse FormIndex::RunsOf(const std::string& key) const {
  RunsOfHorse runs;
  const auto kept =
      std::lower_bound(kept_.begin(), kept_.end(), key,
                       [](const std::pair<std::string, std::vector<KeptAppearance>>& k,
                          const std::string& wanted) { return k.first < wanted; });
  // The search gives the first key not less than the wanted one, so equality must still be
  // checked.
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
  // One horse's runs are already newest first from Build; the runs of several horses were appended
  // one after another and need sorting together.
  if (owners > 1) {
    std::sort(runs.imported.begin(), runs.imported.end(), NewerImported);
  }
  return runs;
}

// The name is looked up in its HorseKey form, so runs are found only if they were added under such
// keys. RunsOf does not filter by date; the limits go on to RecallFrom.
RecalledForm FormIndex::Recall(std::string_view name, const RaceDate& before, bool abroad,
                               const std::optional<std::string>& horse) const {
  return RecallFrom(RunsOf(horse::HorseKey(name)), name, before, abroad, horse);
}

}  // namespace recall

// RateEachRace: the races of the form book with a result, each rated with
// the form the book held before its day, on many threads, and handed on in
// date order a block at a time.
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>
#include <variant>

#include "backtest/prior_form.h"
#include "backtest/rated_race.h"
#include "backtest/unrated_reason.h"
#include "book/form_index.h"
#include "book/runs_of_horse.h"
#include "horse/horse_key.h"

namespace backtest {

namespace {

// The races each thread may rate ahead of the race handed on: few enough
// that the races waiting to be handed on are a few megabytes.
constexpr std::size_t kAheadPerThread = 64;
// The races a thread takes at a time.
constexpr std::size_t kChunk = 8;
// How many races rated between two reports of progress.
constexpr std::size_t kProgressStep = 250;

// A text of an imported candidate: where it is in the race's texts.
struct Text {
  uint32_t offset = 0;
  uint32_t size = 0;
};

// One run of an imported race waiting to be rated, with only what the
// rating and the record read of it.
struct CandidateRun {
  racecard::Odds startingPrice;
  int16_t placing = 0;
  int16_t age = 0;
  int16_t weightPounds = 0;
  int16_t draw = 0;
  int16_t cardNumber = 0;
  bool finished = true;
  bool deadHeat = false;
  Text horse;  // the book's identity of the horse
  Text name;   // as the file writes it
};

// An imported race waiting to be rated: its runs in card order, their
// texts held together in one string.
struct ImportedCandidate {
  int16_t furlongs = 0;
  int16_t going = 0;
  int32_t value = 0;
  std::string texts;
  std::vector<CandidateRun> runs;

  Text Add(std::string_view text) {
    const Text added{static_cast<uint32_t>(texts.size()), static_cast<uint32_t>(text.size())};
    texts.append(text);
    return added;
  }
  std::string TextOf(const Text& text) const { return texts.substr(text.offset, text.size); }
};

// A race with a result, before it is rated: an imported race or a kept one.
struct Candidate {
  book::BookDate date;
  std::string course;
  std::string offTime;
  book::RaceKind kind = book::RaceKind::kFlat;
  std::variant<ImportedCandidate, book::KeptRace> race;
  int16_t raceClass = 0;  // as the results file gave it; 0 none
};

int64_t DayKey(const book::BookDate& date) {
  return book::DateKey(date.year, date.month, date.day);
}

bool Takes(const Filter& filter, const book::BookDate& date, book::RaceKind kind) {
  if (filter.from && DayKey(date) < DayKey(*filter.from)) {
    return false;
  }
  if (filter.to && DayKey(date) > DayKey(*filter.to)) {
    return false;
  }
  return !filter.kind || *filter.kind == kind;
}

double DecimalOf(const racecard::Odds& odds) {
  return 1.0 + static_cast<double>(odds.numerator) / static_cast<double>(odds.denominator);
}

book::RaceKind KindOf(racecard::RaceType type) {
  switch (type) {
    case racecard::kHurdle:
      return book::RaceKind::kHurdle;
    case racecard::kChase:
      return book::RaceKind::kChase;
    case racecard::kFlat:
      break;
  }
  return book::RaceKind::kFlat;
}

racecard::RaceType TypeOf(book::RaceKind kind) {
  switch (kind) {
    case book::RaceKind::kHurdle:
      return racecard::kHurdle;
    case book::RaceKind::kChase:
      return racecard::kChase;
    case book::RaceKind::kFlat:
    case book::RaceKind::kBumper:
      break;
  }
  return racecard::kFlat;
}

// The imported race as it waits to be rated, its runs in the card order
// the book gives them in (book::BeforeOnCard): the finishing order, in
// many files, decides nothing.
ImportedCandidate CandidateOf(const book::ImportedRace& race) {
  ImportedCandidate candidate;
  candidate.furlongs = race.furlongs;
  candidate.going = race.going;
  candidate.value = race.value;
  candidate.runs.reserve(race.runs.size());
  for (const book::ImportedRun& run : race.runs) {
    CandidateRun out;
    out.startingPrice = run.startingPrice;
    out.placing = run.placing;
    out.age = run.age;
    out.weightPounds = run.weightPounds;
    out.draw = run.draw;
    out.cardNumber = run.cardNumber;
    out.finished = run.finished;
    out.deadHeat = run.deadHeat;
    out.horse = candidate.Add(book::HorseIdentity(run.horseId, run.horseName));
    out.name = candidate.Add(run.horseName);
    candidate.runs.push_back(out);
  }
  candidate.texts.shrink_to_fit();
  return candidate;
}

RatedRace RateImported(const Candidate& candidate, const ImportedCandidate& imported,
                       const book::FormIndex& index, bool abroad, const PriorFormIndex& prior) {
  RatedRace rated;
  racecard::RaceRecord& record = rated.record;
  record.type = TypeOf(candidate.kind);
  record.course = candidate.course;
  record.day = candidate.date.day;
  record.month = candidate.date.month;
  record.year = candidate.date.year;
  record.time = candidate.offTime;
  record.furlongs = imported.furlongs;
  racecard::RecordedResult result;
  result.going = imported.going;
  result.prize = imported.value;
  record.runners.reserve(imported.runs.size());
  rated.runners.reserve(imported.runs.size());
  for (const CandidateRun& run : imported.runs) {
    RatedRunner runner;
    runner.horse = imported.TextOf(run.horse);
    runner.name = imported.TextOf(run.name);
    runner.cardNumber = run.cardNumber;
    runner.sp = run.startingPrice;
    runner.spDecimal = DecimalOf(run.startingPrice);
    runner.placing = run.placing;
    runner.deadHeat = run.deadHeat;
    runner.finished = run.finished;
    const book::RecalledForm form = index.Recall(runner.name, candidate.date, abroad, runner.horse);
    runner.formCount = static_cast<int16_t>(form.runs.size());
    if (!form.runs.empty() && form.runs.front().date.year != 0) {
      runner.daysSinceLastRun = DaysBetween(form.runs.front().date, candidate.date);
    }
    runner.form =
        prior.FormOf(runner.horse, candidate.date,
                     {candidate.course, imported.furlongs, candidate.raceClass, run.weightPounds});
    racecard::RunnerRecord card;
    card.name = runner.name;
    card.age = run.age;
    card.weightPounds = run.weightPounds;
    card.draw = run.draw;
    card.price = run.startingPrice;
    card.form = form.PastRaces();
    record.runners.push_back(std::move(card));
    result.finishes.push_back({true, run.placing, run.startingPrice});
    rated.runners.push_back(std::move(runner));
  }
  record.result = std::move(result);
  return rated;
}

RatedRace RateKept(const book::KeptRace& kept, const book::BookDate& date,
                   const PriorFormIndex& prior) {
  RatedRace rated;
  rated.record = kept.race;
  racecard::RecordedResult result;
  result.going = kept.result->going;
  result.prize = kept.result->prize;
  for (std::size_t i = 0; i < kept.race.runners.size(); ++i) {
    const racecard::RunnerRecord& card = kept.race.runners[i];
    const book::Finish& finish = kept.result->finishes[i];
    RatedRunner runner;
    runner.name = card.name;
    runner.cardNumber = static_cast<int16_t>(i + 1);
    runner.nonRunner = !finish.ran;
    if (finish.ran) {
      runner.sp = finish.startingPrice;
      runner.spDecimal = DecimalOf(finish.startingPrice);
      runner.placing = finish.placing;
      runner.finished = finish.placing > 0;
      runner.deadHeat = finish.placing > 0 &&
                        std::count_if(kept.result->finishes.begin(), kept.result->finishes.end(),
                                      [&](const book::Finish& f) {
                                        return f.ran && f.placing == finish.placing;
                                      }) > 1;
    }
    runner.formCount = static_cast<int16_t>(card.form.size());
    if (!card.form.empty() && card.form.front().day >= 1 && card.form.front().month >= 1) {
      const book::BookDate last{
          book::LastRaceYear(card.form.front().day, card.form.front().month, date),
          card.form.front().month, card.form.front().day};
      runner.daysSinceLastRun = DaysBetween(last, date);
    }
    runner.form = prior.FormOf(book::HorseIdentity("", card.name), date,
                               {kept.race.course, kept.race.furlongs, 0, card.weightPounds});
    result.finishes.push_back({finish.ran, finish.placing, finish.startingPrice});
    rated.runners.push_back(std::move(runner));
  }
  rated.record.year = date.year;
  rated.record.result = std::move(result);
  return rated;
}

// The race rated, or why it is not.
struct Outcome {
  std::optional<RatedRace> rated;
  const char* reason = nullptr;
};

Outcome Rate(const Candidate& candidate, const book::FormIndex& index, const Filter& filter,
             const PriorFormIndex& prior) {
  Outcome outcome;
  const auto* kept = std::get_if<book::KeptRace>(&candidate.race);
  if (kept != nullptr) {
    outcome.reason = UnratedReason(*kept);
    if (outcome.reason != nullptr) {
      return outcome;
    }
  }
  RatedRace rated = kept != nullptr
                        ? RateKept(*kept, candidate.date, prior)
                        : RateImported(candidate, std::get<ImportedCandidate>(candidate.race),
                                       index, filter.abroad, prior);
  const auto withForm = std::count_if(rated.runners.begin(), rated.runners.end(),
                                      [](const RatedRunner& r) { return r.formCount > 0; });
  if (withForm < 2) {
    outcome.reason = kTooLittleForm;
    return outcome;
  }
  rated.date = candidate.date;
  rated.course = candidate.course;
  rated.offTime = candidate.offTime;
  rated.kind = candidate.kind;
  rated.raceClass = candidate.raceClass;
  rated.analysis = analysis::AnalyseRecord(rated.record);
  outcome.rated = std::move(rated);
  return outcome;
}

// Starts the thread, or gives false when the system will not (out of
// memory for its stack, or too many threads).
template <typename Work>
bool Started(std::vector<std::thread>& pool, Work&& work) {
  try {
    pool.emplace_back(std::forward<Work>(work));
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

// Rates the candidates on up to `threads` threads and hands each on, in
// order, on the calling thread as soon as it and those before it are rated.
// The threads take kChunk races at a time and rate at most kAheadPerThread
// races each ahead of the one handed on, so that few rated races wait; each
// candidate is let go once handed on.
void RateInOrder(std::vector<Candidate>& candidates, const book::FormIndex& index,
                 const PriorFormIndex& prior, const Filter& filter, int threads,
                 std::map<std::string, int64_t>& leftOut, const detail::Slots& slots,
                 const std::function<void(std::size_t)>& told) {
  const std::size_t count = candidates.size();
  const std::size_t wanted =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), count);
  // Race i waits in slot i % window, its state kEmpty until it is rated.
  // (Atomics of 32 bits: their waits and notifications are the system's
  // own, with no lock.)
  enum : int32_t { kEmpty = 0, kRated = 1, kFailed = 2 };
  const std::size_t window = wanted > 1 ? kAheadPerThread * wanted : 1;
  slots.begin(window);
  std::vector<const char*> reasons(window, nullptr);  // of a race left out
  const auto rateOne = [&](std::size_t i) {
    Outcome outcome = Rate(candidates[i], index, filter, prior);
    reasons[i % window] = outcome.reason;
    if (outcome.rated) {
      slots.make(std::move(*outcome.rated), i % window);
    }
  };
  std::vector<std::atomic<int32_t>> states(window);
  std::atomic<std::size_t> next{0};  // the next race a thread takes
  std::atomic<uint32_t> done{0};     // the races handed on
  std::atomic<bool> stop{false};
  std::atomic<int32_t> waiting{0};  // threads waiting for races to be handed on
  std::mutex failedGuard;
  std::exception_ptr failed;
  const auto work = [&] {
    while (!stop.load()) {
      const std::size_t first = next.fetch_add(kChunk);
      if (first >= count) {
        return;
      }
      const std::size_t end = std::min(count, first + kChunk);
      // Not too far ahead of the race handed on.
      for (uint32_t handed = done.load(); end > handed + window && !stop.load();
           handed = done.load()) {
        ++waiting;
        done.wait(handed);
        --waiting;
      }
      // A chunk taken is finished, so that every race before a failure is
      // rated or marked failed.
      for (std::size_t i = first; i < end; ++i) {
        std::atomic<int32_t>& state = states[i % window];
        try {
          if (stop.load()) {
            throw std::runtime_error("stopped");
          }
          rateOne(i);
          state.store(kRated);
        } catch (...) {
          {
            const std::lock_guard lock(failedGuard);
            if (!failed && !stop.load()) {
              failed = std::current_exception();
            }
          }
          stop.store(true);
          state.store(kFailed);
          done.notify_all();
        }
        state.notify_one();
      }
    }
  };
  std::vector<std::thread> pool;
  if (wanted > 1) {
    pool.reserve(wanted);
    while (pool.size() < wanted && Started(pool, work)) {
    }
  }
  struct Joined {
    std::vector<std::thread>& pool;
    std::atomic<bool>& stop;
    std::atomic<uint32_t>& done;
    ~Joined() {
      stop.store(true);
      done.notify_all();
      for (std::thread& thread : pool) {
        thread.join();
      }
    }
  } joined{pool, stop, done};

  std::size_t toldAt = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (pool.empty()) {
      // One thread, or none could be started: rated here.
      rateOne(i);
    } else {
      std::atomic<int32_t>& state = states[i % window];
      state.wait(kEmpty);
      if (state.load() == kFailed) {
        break;
      }
    }
    // Let go here, where it was made: memory is given back to the pool it
    // came from without the rating threads' contending for it.
    candidates[i] = Candidate{};
    if (const char* reason = reasons[i % window]) {
      ++leftOut[reason];
    } else {
      slots.handOn(i % window);
    }
    if (!pool.empty()) {
      states[i % window].store(kEmpty);
      done.store(static_cast<uint32_t>(i + 1));
      if ((i + 1) % kChunk == 0 && waiting.load() > 0) {
        done.notify_all();
      }
    }
    if (i + 1 == count || i + 1 >= toldAt + kProgressStep) {
      told(i + 1);
      toldAt = i + 1;
    }
  }
  stop.store(true);
  done.notify_all();
  for (std::thread& thread : pool) {
    thread.join();
  }
  pool.clear();
  if (failed) {
    std::rethrow_exception(failed);
  }
}

}  // namespace

int32_t DaysBetween(const book::BookDate& earlier, const book::BookDate& later) {
  return static_cast<int32_t>(book::DayCount(later) - book::DayCount(earlier));
}

namespace detail {

void RateInSlots(book::FormBook& formBook, const Filter& filter,
                 std::map<std::string, int64_t>& leftOut, int threads, const Slots& slots,
                 const Progress& progress) {
  // The runs are read into memory on a second connection to the book while
  // this one reads the races (on this thread after them when no second
  // thread can be started).
  book::FormIndex index;
  std::exception_ptr readFailed;
  const auto readIndex = [&] {
    try {
      book::FormBook second = book::FormBook::Open(formBook.path(), book::OpenMode::kRead);
      index = second.ReadFormIndex();
    } catch (...) {
      readFailed = std::current_exception();
    }
  };
  std::vector<std::thread> reader;
  struct Joined {
    std::vector<std::thread>& threads;
    ~Joined() {
      for (std::thread& thread : threads) {
        if (thread.joinable()) {
          thread.join();
        }
      }
    }
  } joined{reader};
  Started(reader, readIndex);
  // The kept races with a result first, so that one the book also holds
  // imported (its runners all in one imported race of that day) counts once.
  std::vector<Candidate> kept;
  std::set<int64_t> keptDays;
  formBook.ForEachRace([&](const book::KeptRace& race) {
    if (!race.result) {
      return true;
    }
    const book::BookDate date{race.summary.year, race.summary.month, race.summary.day};
    const book::RaceKind kind = KindOf(race.race.type);
    if (Takes(filter, date, kind)) {
      kept.push_back({date, race.race.course, race.race.time, kind, race, 0});
      keptDays.insert(DayKey(date));
    }
    return true;
  });
  // The imported races the method cannot rate, whatever their runners'
  // form, are counted as they are read; the others wait, small.
  std::map<int64_t, std::vector<std::set<std::string>>> importedFields;  // by day
  std::vector<Candidate> candidates;
  std::size_t taken = 0;
  PriorFormIndex prior;
  formBook.ForEachResultRace([&](const book::ImportedRace& race) {
    prior.Add(race, filter.abroad);
    if (keptDays.contains(DayKey(race.date))) {
      std::set<std::string>& field = importedFields[DayKey(race.date)].emplace_back();
      for (const book::ImportedRun& run : race.runs) {
        field.insert(run.horseKey);
      }
    }
    if (Takes(filter, race.date, race.kind)) {
      ++taken;
      if (const char* reason = UnratedReason(race, filter)) {
        ++leftOut[reason];
      } else {
        candidates.push_back(
            {race.date, race.course, race.offTime, race.kind, CandidateOf(race), race.raceClass});
      }
    }
    return true;
  });
  for (Candidate& candidate : kept) {
    ++taken;
    const auto& race = std::get<book::KeptRace>(candidate.race);
    std::vector<std::string> ran;
    for (std::size_t i = 0; i < race.race.runners.size(); ++i) {
      if (i < race.result->finishes.size() && race.result->finishes[i].ran) {
        ran.push_back(horse::HorseKey(race.race.runners[i].name));
      }
    }
    const auto fields = importedFields.find(DayKey(candidate.date));
    const bool imported =
        !ran.empty() && fields != importedFields.end() &&
        std::any_of(
            fields->second.begin(), fields->second.end(), [&](const std::set<std::string>& field) {
              return std::all_of(ran.begin(), ran.end(),
                                 [&](const std::string& key) { return field.contains(key); });
            });
    if (imported) {
      ++leftOut[kAlsoImported];
    } else {
      candidates.push_back(std::move(candidate));
    }
  }
  kept.clear();
  importedFields.clear();
  prior.Seal();
  if (reader.empty()) {
    readIndex();
  } else {
    reader.front().join();
  }
  if (readFailed) {
    std::rethrow_exception(readFailed);
  }
  // Date order; of one day, by off time and course, an imported race before
  // a kept one at the same time.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) {
                     return std::tuple(DayKey(a.date), a.offTime, a.course, a.race.index()) <
                            std::tuple(DayKey(b.date), b.offTime, b.course, b.race.index());
                   });

  const std::size_t counted = taken - candidates.size();  // left out as read
  RateInOrder(candidates, index, prior, filter, threads, leftOut, slots, [&](std::size_t done) {
    if (progress) {
      progress(counted + done, taken);
    }
  });
  if (progress && candidates.empty()) {
    progress(taken, taken);
  }
}

}  // namespace detail

std::vector<RatedRace> RateHistory(book::FormBook& formBook, const Filter& filter,
                                   std::map<std::string, int64_t>& leftOut, int threads,
                                   const Progress& progress) {
  std::vector<RatedRace> rated;
  RateEachRace(
      formBook, filter, leftOut, threads, [](RatedRace&& race) { return std::move(race); },
      [&](RatedRace&& race) { rated.push_back(std::move(race)); }, progress);
  return rated;
}

}  // namespace backtest

// The races of the form book with a result read to be rated, and each
// rated with the form the book held before its day.
#include "backtest/rate_history.h"

#include <algorithm>
#include <exception>
#include <set>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>
#include <variant>

#include "backtest/prior_form.h"
#include "backtest/unrated_reason.h"
#include "book/form_index.h"
#include "book/runs_of_horse.h"
#include "horse/horse_key.h"
#include "race/off_time.h"

namespace backtest {

namespace {

// A text of an imported candidate: where it is in the race's texts.
struct Text {
  uint32_t offset = 0;
  uint32_t size = 0;
};

// One run of an imported race waiting to be rated, with only what the
// rating and the record read of it.
struct CandidateRun {
  race::Price startingPrice;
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

// The minutes of the day a candidate is off, for the order races are run
// in: an imported race's 24-hour "HH:MM", a kept race's time as the punter
// typed it from the card ("2.30"); a time that is no clock time after every
// one that is.
int OffOrder(const Candidate& candidate) {
  constexpr int kNoClockTime = 24 * 60;
  const std::optional<race::Clock> clock = race::ClockOf(candidate.offTime);
  if (!clock || clock->hasSeconds) {
    return kNoClockTime;
  }
  const std::optional<race::OffTime> off = std::holds_alternative<ImportedCandidate>(candidate.race)
                                               ? race::OffOfClock(*clock)
                                               : race::OffOfCardClock(*clock);
  return off ? off->minutes : kNoClockTime;
}

int64_t DayKey(const book::BookDate& date) {
  return book::DateKey(date.year, date.month, date.day);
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
    out.startingPrice = run.startingPrice.value_or(race::Price{});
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

RaceOutcome RateImported(const Candidate& candidate, const ImportedCandidate& imported,
                         const book::FormIndex& index, bool abroad, const PriorFormIndex& prior) {
  RaceOutcome rated;
  racecard::TypedRace& record = rated.card;
  record.type = candidate.kind;  // never a bumper: UnratedReason left it out
  record.course = candidate.course;
  record.day = candidate.date.day;
  record.month = candidate.date.month;
  record.year = candidate.date.year;
  record.time = candidate.offTime;
  record.furlongs = imported.furlongs;
  record.runners.reserve(imported.runs.size());
  rated.runners.reserve(imported.runs.size());
  rated.result.reserve(imported.runs.size());
  for (const CandidateRun& run : imported.runs) {
    RatedRunner runner;
    runner.horse = imported.TextOf(run.horse);
    runner.name = imported.TextOf(run.name);
    runner.cardNumber = run.cardNumber;
    RunnerResult& result = rated.result.emplace_back();
    result.sp = run.startingPrice;
    result.spDecimal = run.startingPrice.Decimal();
    result.placing = run.placing;
    result.deadHeat = run.deadHeat;
    result.finished = run.finished;
    const book::RecalledForm form = index.Recall(runner.name, candidate.date, abroad, runner.horse);
    runner.formCount = static_cast<int16_t>(form.runs.size());
    if (!form.runs.empty() && form.runs.front().date.year != 0) {
      runner.daysSinceLastRun = DaysBetween(form.runs.front().date, candidate.date);
    }
    runner.form =
        prior.FormOf(runner.horse, candidate.date,
                     {candidate.course, imported.furlongs, candidate.raceClass, run.weightPounds});
    racecard::TypedRunner card;
    card.name = runner.name;
    card.age = run.age;
    card.weightPounds = run.weightPounds;
    card.draw = run.draw;
    card.price = run.startingPrice;
    card.form = form.PastRaces();
    record.runners.push_back(std::move(card));
    rated.runners.push_back(std::move(runner));
  }
  return rated;
}

RaceOutcome RateKept(const book::KeptRace& kept, const book::BookDate& date,
                     const PriorFormIndex& prior) {
  RaceOutcome rated;
  rated.card = kept.race;
  for (std::size_t i = 0; i < kept.race.runners.size(); ++i) {
    const racecard::TypedRunner& card = kept.race.runners[i];
    const book::Finish& finish = kept.result->finishes[i];
    RatedRunner runner;
    runner.name = card.name;
    runner.cardNumber = static_cast<int16_t>(i + 1);
    RunnerResult& result = rated.result.emplace_back();
    result.nonRunner = !finish.ran;
    if (finish.ran) {
      result.sp = finish.startingPrice;
      result.spDecimal = finish.startingPrice.Decimal();
      result.placing = finish.placing;
      result.finished = finish.placing > 0;
      result.deadHeat = finish.placing > 0 &&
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
    rated.runners.push_back(std::move(runner));
  }
  rated.card.year = date.year;
  return rated;
}

detail::Pending::Rated Rate(const Candidate& candidate, const book::FormIndex& index,
                            const Filter& filter, const PriorFormIndex& prior) {
  detail::Pending::Rated outcome;
  const auto* kept = std::get_if<book::KeptRace>(&candidate.race);
  if (kept != nullptr) {
    outcome.reason = UnratedReason(*kept);
    if (outcome.reason != nullptr) {
      return outcome;
    }
  }
  RaceOutcome rated = kept != nullptr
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
  rated.analysis = analysis::AnalyseTypedRace(rated.card);
  outcome.outcome = std::move(rated);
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

}  // namespace

int32_t DaysBetween(const book::BookDate& earlier, const book::BookDate& later) {
  return static_cast<int32_t>(book::DayCount(later) - book::DayCount(earlier));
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

namespace detail {

struct Pending::State {
  Filter filter;
  book::FormIndex index;
  std::vector<Candidate> candidates;  // in the order they are handed on
  std::size_t taken = 0;
  PriorFormIndex prior;  // every imported run, for the form against each race
};

Pending::~Pending() = default;

std::size_t Pending::Count() const {
  return state_->candidates.size();
}

std::size_t Pending::Taken() const {
  return state_->taken;
}

Pending::Rated Pending::Rate(std::size_t i) const {
  return backtest::Rate(state_->candidates[i], state_->index, state_->filter, state_->prior);
}

void Pending::Release(std::size_t i) {
  state_->candidates[i] = Candidate{};
}

Pending::Pending(book::FormBook& formBook, const Filter& filter,
                 std::map<std::string, int64_t>& leftOut)
    : state_(std::make_unique<State>()) {
  state_->filter = filter;
  book::FormIndex& index = state_->index;
  std::vector<Candidate>& candidates = state_->candidates;
  std::size_t& taken = state_->taken;
  PriorFormIndex& prior = state_->prior;
  // The runs are read into memory on a second connection to the book while
  // this one reads the races (on this thread after them when no second
  // thread can be started).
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
    const book::RaceKind kind = race.race.type;
    if (Takes(filter, date, kind)) {
      kept.push_back({date, race.race.course, race.race.time, kind, race, 0});
      keptDays.insert(DayKey(date));
    }
    return true;
  });
  // The imported races the method cannot rate, whatever their runners'
  // form, are counted as they are read; the others wait, small.
  std::map<int64_t, std::vector<std::set<std::string>>> importedFields;  // by day
  formBook.ForEachResultRace([&](const book::ImportedRace& race) {
    prior.Add(race, filter.abroad);
    const book::BookDate date = race.Date();
    if (keptDays.contains(DayKey(date))) {
      std::set<std::string>& field = importedFields[DayKey(date)].emplace_back();
      for (const book::ImportedRun& run : race.runs) {
        field.insert(run.horseKey);
      }
    }
    if (Takes(filter, date, race.kind)) {
      ++taken;
      if (const char* reason = UnratedReason(race, filter)) {
        ++leftOut[reason];
      } else {
        candidates.push_back({date, race.course, race::DayTimeText(race::OffTime{race.offMinutes}),
                              race.kind, CandidateOf(race), race.raceClass});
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
  // Date order; of one day, by off time (as times: "2.30" typed is 14:30
  // imported) and course, an imported race before a kept one at the same
  // time.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) {
                     return std::tuple(DayKey(a.date), OffOrder(a), a.course, a.race.index()) <
                            std::tuple(DayKey(b.date), OffOrder(b), b.course, b.race.index());
                   });
}

}  // namespace detail

std::vector<RaceOutcome> RateHistory(book::FormBook& formBook, const Filter& filter,
                                     std::map<std::string, int64_t>& leftOut, int threads,
                                     const Progress& progress) {
  std::vector<RaceOutcome> rated;
  RateEachRace(
      formBook, filter, leftOut, threads, [](RaceOutcome&& race) { return std::move(race); },
      [&](RaceOutcome&& race) { rated.push_back(std::move(race)); }, progress);
  return rated;
}

}  // namespace backtest

// RateHistory: the races of the form book with a result, each rated with the
// form the book held before its day, on many threads.
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <utility>
#include <variant>

#include "book/form_index.h"
#include "horse/horse_key.h"
#include "book/runs_of_horse.h"
#include "history/rated_race.h"

namespace history {

namespace {

// How many races rated between two reports of progress.
constexpr std::size_t kProgressStep = 250;

// A race with a result, before it is rated: an imported race or a kept one.
struct Candidate {
  book::BookDate date;
  std::string course;
  std::string offTime;
  book::RaceKind kind = book::RaceKind::kFlat;
  // The order of the alternatives matters: index 0 for an imported race and 1 for a kept one
  // breaks ties in the sort below.
  std::variant<book::ImportedRace, book::KeptRace> race;
};

int64_t DayKey(const book::BookDate& date) {
  return book::DateKey(date.year, date.month, date.day);
}

// Both ends of the date range are inclusive, and a bound or kind left unset limits nothing.
bool Takes(const Filter& filter, const book::BookDate& date, book::RaceKind kind) {
  if (filter.from && DayKey(date) < DayKey(*filter.from)) {
    return false;
  }
  if (filter.to && DayKey(date) > DayKey(*filter.to)) {
    return false;
  }
  return !filter.kind || *filter.kind == kind;
}

// Fractional odds as a decimal price, stake included: 5/2 gives 1 + 2.5 = 3.5. The casts keep the
// fraction that integer division would drop. The denominator must not be 0, which IsPrice has
// checked for the prices that get here.
double DecimalOf(const racecard::Odds& odds) {
  return 1.0 + static_cast<double>(odds.numerator) / static_cast<double>(odds.denominator);
}

bool IsPrice(const racecard::Odds& odds) {
  return odds.numerator >= 0 && odds.denominator > 0 && odds.numerator + odds.denominator > 0;
}

// No card type yields kBumper, so a filter set to that kind takes no kept race.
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

// Why the method does not rate the race as the result gives it, or null.
const char* ReasonBeforeForm(const Candidate& candidate, const Filter& filter) {
  if (const auto* imported = std::get_if<book::ImportedRace>(&candidate.race)) {
    // The first test that applies gives the reason counted, so a bumper run abroad counts as
    // kAbroad unless the filter lets such races in.
    if (!imported->british && !filter.abroad) {
      return kAbroad;
    }
    if (imported->kind == book::RaceKind::kBumper) {
      return kBumper;
    }
    if (imported->runs.size() > kMostRunners) {
      return kTooManyRunners;
    }
    // One run without a usable price rules out the whole race. A race with no runs passes here, as
    // all_of is true of an empty range, and is stopped by the search for a winner.
    if (!std::all_of(imported->runs.begin(), imported->runs.end(),
                     [](const book::ImportedRun& run) { return IsPrice(run.startingPrice); })) {
      return kNoStartingPrice;
    }
    if (std::none_of(imported->runs.begin(), imported->runs.end(),
                     [](const book::ImportedRun& run) { return run.placing == 1; })) {
      return kNoWinner;
    }
    return nullptr;
  }
  const auto& kept = std::get<book::KeptRace>(candidate.race);
  if (kept.race.runners.size() > kMostRunners) {
    return kTooManyRunners;
  }
  const std::vector<book::Finish>& finishes = kept.result->finishes;
  // RateKept pairs finishes with runners by position, so the two lists must be equally long before
  // it may index them. A runner that did not run needs no price.
  if (finishes.size() != kept.race.runners.size() ||
      !std::all_of(finishes.begin(), finishes.end(),
                   [](const book::Finish& f) { return !f.ran || IsPrice(f.startingPrice); })) {
    return kNoStartingPrice;
  }
  if (std::none_of(finishes.begin(), finishes.end(),
                   [](const book::Finish& f) { return f.ran && f.placing == 1; })) {
    return kNoWinner;
  }
  return nullptr;
}

// Fills record.runners, result.finishes and rated.runners in one pass, so a position means the
// same horse in all three. Each horse's form is recalled from the index as of the race's date.
RatedRace RateImported(const book::ImportedRace& imported, const book::FormIndex& index,
                       bool abroad) {
  RatedRace rated;
  racecard::RaceRecord& record = rated.record;
  record.type = TypeOf(imported.kind);
  record.course = imported.course;
  record.day = imported.date.day;
  record.month = imported.date.month;
  record.year = imported.date.year;
  record.time = imported.offTime;
  record.furlongs = imported.furlongs;
  racecard::RecordedResult result;
  result.going = imported.going;
  result.prize = imported.value;
  for (const book::ImportedRun& run : imported.runs) {
    RatedRunner runner;
    runner.horse = book::HorseIdentity(run.horseId, run.horseName);
    runner.name = run.horseName;
    runner.sp = run.startingPrice;
    runner.spDecimal = DecimalOf(run.startingPrice);
    runner.placing = run.placing;
    runner.deadHeat = run.deadHeat;
    runner.finished = run.finished;
    const book::RecalledForm form =
        index.Recall(run.horseName, imported.date, abroad, runner.horse);
    runner.formCount = static_cast<int16_t>(form.runs.size());
    // The first recalled run is taken as the latest. With no run, or one whose year is 0,
    // daysSinceLastRun keeps its initial value.
    if (!form.runs.empty() && form.runs.front().date.year != 0) {
      runner.daysSinceLastRun = DaysBetween(form.runs.front().date, imported.date);
    }
    racecard::RunnerRecord card;
    card.name = run.horseName;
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

// The kept record already carries each runner's past races, so the index is not consulted. It
// needs a result with one finish per runner, which ReasonBeforeForm has checked.
RatedRace RateKept(const book::KeptRace& kept, const book::BookDate& date) {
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
    runner.nonRunner = !finish.ran;
    if (finish.ran) {
      runner.sp = finish.startingPrice;
      runner.spDecimal = DecimalOf(finish.startingPrice);
      runner.placing = finish.placing;
      runner.finished = finish.placing > 0;
      // The count includes the runner itself, so more than one means that another horse shares the
      // placing: two seconds give 2, a lone second gives 1. Placing 0 is shut out, or all those
      // that failed to finish would count as level.
      runner.deadHeat = finish.placing > 0 &&
                        std::count_if(kept.result->finishes.begin(), kept.result->finishes.end(),
                                      [&](const book::Finish& f) {
                                        return f.ran && f.placing == finish.placing;
                                      }) > 1;
    }
    runner.formCount = static_cast<int16_t>(card.form.size());
    // Only the day and month of the card's past race are read, and its year is worked out from the
    // date of the race being rated.
    if (!card.form.empty() && card.form.front().day >= 1 && card.form.front().month >= 1) {
      const book::BookDate last{
          book::LastRaceYear(card.form.front().day, card.form.front().month, date),
          card.form.front().month, card.form.front().day};
      runner.daysSinceLastRun = DaysBetween(last, date);
    }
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

// Runs on several threads at once, so it only reads the shared index and filter and writes to its
// own outcome. The checks that need no form come first and spare the recall for races left out
// anyway.
Outcome Rate(const Candidate& candidate, const book::FormIndex& index, const Filter& filter) {
  Outcome outcome;
  outcome.reason = ReasonBeforeForm(candidate, filter);
  if (outcome.reason != nullptr) {
    return outcome;
  }
  RatedRace rated =
      std::holds_alternative<book::ImportedRace>(candidate.race)
          ? RateImported(std::get<book::ImportedRace>(candidate.race), index, filter.abroad)
          : RateKept(std::get<book::KeptRace>(candidate.race), candidate.date);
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
  rated.analysis = analysis::AnalyseRecord(rated.record);
  outcome.rated = std::move(rated);
  return outcome;
}

}  // namespace

int32_t DaysBetween(const book::BookDate& earlier, const book::BookDate& later) {
  return static_cast<int32_t>(book::DayCount(later) - book::DayCount(earlier));
}

// Gathers the candidates while the index loads, sorts them, then rates them on the calling thread
// and its helpers. Counts are added to leftOut without clearing it; races the filter turns away
// and kept races without a result are not counted. Progress is called on the calling thread only.
std::vector<RatedRace> RateHistory(book::FormBook& formBook, const Filter& filter,
                                   std::map<std::string, int64_t>& leftOut, int threads,
                                   const Progress& progress) {
  // The runs are read into memory on a second connection to the book while
  // this one reads the races.
  book::FormIndex index;
  std::exception_ptr readFailed;
  // An exception that escapes a thread's function ends the program, so it is carried over in
  // readFailed. Until the join, index and readFailed belong to this thread and must not be read
  // elsewhere.
  std::thread reader([&] {
    try {
      book::FormBook second = book::FormBook::Open(formBook.path(), book::OpenMode::kRead);
      index = second.ReadFormIndex();
    } catch (...) {
      readFailed = std::current_exception();
    }
  });
  // Destroying a thread that is still joinable ends the program, so this joins the reader when
  // reading the races throws. It is declared after index and readFailed, and so goes before them,
  // while the reader may still write to both.
  struct Joined {
    std::thread& thread;
    ~Joined() {
      if (thread.joinable()) {
        thread.join();
      }
    }
  } joined{reader};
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
      kept.push_back({date, race.race.course, race.race.time, kind, race});
      keptDays.insert(DayKey(date));
    }
    return true;
  });
  std::map<int64_t, std::vector<std::set<std::string>>> importedFields;  // by day
  std::vector<Candidate> candidates;
  formBook.ForEachResultRace([&](const book::ImportedRace& race) {
    // The field is noted before the filter is asked, so an imported race of a kind the filter
    // turns away still marks its kept copy as a double.
    if (keptDays.contains(DayKey(race.date))) {
      std::set<std::string>& field = importedFields[DayKey(race.date)].emplace_back();
      for (const book::ImportedRun& run : race.runs) {
        field.insert(run.horseKey);
      }
    }
    if (Takes(filter, race.date, race.kind)) {
      candidates.push_back({race.date, race.course, race.offTime, race.kind, race});
    }
    return true;
  });
  for (Candidate& candidate : kept) {
    const auto& race = std::get<book::KeptRace>(candidate.race);
    std::vector<std::string> ran;
    for (std::size_t i = 0; i < race.race.runners.size(); ++i) {
      // Non-runners are not looked for in the imported field. The bound on i guards against a
      // result with fewer finishes than runners, which is not turned away until Rate.
      if (i < race.result->finishes.size() && race.result->finishes[i].ran) {
        ran.push_back(horse::HorseKey(race.race.runners[i].name));
      }
    }
    const auto fields = importedFields.find(DayKey(candidate.date));
    // Without the test for an empty list, all_of would be true of any field and a race with no
    // known starters would count as imported. Kept starters A, B and C match an imported field of
    // A, B, C and D, but not one of A, B and D.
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
  reader.join();
  if (readFailed) {
    std::rethrow_exception(readFailed);
  }
  // Date order; of one day, by off time and course, an imported race before
  // a kept one at the same time.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) {
                     // Off times are compared as text. Races equal in all four parts stay in the
                     // order they were gathered, as the sort is stable.
                     return std::tuple(DayKey(a.date), a.offTime, a.course, a.race.index()) <
                            std::tuple(DayKey(b.date), b.offTime, b.course, b.race.index());
                   });

  // Each candidate has its own slot, and next hands out each index once, so threads store outcomes
  // without a lock. The slots also keep the sorted order, whichever thread finishes first.
  std::vector<Outcome> outcomes(candidates.size());
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  // A thread that fails (out of memory) stops them all; the failure is
  // thrown here once they have stopped.
  std::mutex failedGuard;
  std::exception_ptr rateFailed;
  const auto work = [&](bool tells) {
    std::size_t told = 0;
    for (std::size_t i = next++; i < candidates.size(); i = next++) {
      try {
        outcomes[i] = Rate(candidates[i], index, filter);
      } catch (...) {
        const std::lock_guard lock(failedGuard);
        rateFailed = std::current_exception();
        // Moving next to the end makes the other threads leave their loops after the race they are
        // on.
        next = candidates.size();
        return;
      }
      const std::size_t rated = ++done;
      // The count covers all threads, so it can jump past a multiple of the step: after a report
      // at 263, the next comes at 513 or later.
      if (tells && progress && rated >= told + kProgressStep) {
        progress(rated, candidates.size());
        told = rated;
      }
    }
  };
  // The calling thread is one of the workers: 8 threads for 3 candidates start 2 helpers, and a
  // thread count of 0 or less counts as 1. With no candidates no helper starts, and work returns
  // at once.
  const std::size_t workers =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), candidates.size());
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < workers; ++t) {
    pool.emplace_back(work, false);
  }
  work(true);
  for (std::thread& thread : pool) {
    thread.join();
  }
  if (rateFailed) {
    std::rethrow_exception(rateFailed);
  }
  // The last report always gives the full count, even when fewer races than one step were rated.
  if (progress) {
    progress(candidates.size(), candidates.size());
  }

  std::vector<RatedRace> rated;
  rated.reserve(outcomes.size());
  for (Outcome& outcome : outcomes) {
    if (outcome.rated) {
      rated.push_back(std::move(*outcome.rated));
    } else {
      // An outcome without a race always carries a reason, so the pointer is never null here.
      ++leftOut[outcome.reason];
    }
  }
  return rated;
}

}  // namespace history

// RateEachRace: every race of the form book that has a result, rated as it
// would have been on its morning (a RaceOutcome each), the races the method
// does not rate left out by reason, handed on one at a time in date order
// (RateHistory keeps them all).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "backtest/race_outcome.h"
#include "book/book_date.h"
#include "book/form_book.h"
#include "book/imported_race.h"
#include "concurrency/ordered_work.h"

namespace backtest {

struct Filter {
  std::optional<book::BookDate> from, to;  // both days included
  std::optional<book::RaceKind> kind;
  bool abroad = false;  // races and runs abroad too
};

// Why a race with a result is not rated.
inline constexpr const char* kAbroad = "abroad";
inline constexpr const char* kBumper = "national hunt flat race";
inline constexpr const char* kDoubtfulKind = "a jumps race from stalls or under two miles";
inline constexpr const char* kTooManyRunners = "more than 40 runners";
inline constexpr const char* kTooLittleForm = "fewer than two runners with form";
inline constexpr const char* kNoWinner = "no winner";
inline constexpr const char* kNoStartingPrice = "a runner without a starting price";
// A kept race whose runners that ran all ran in one imported race of its
// day: the same race, counted once, as imported.
inline constexpr const char* kAlsoImported = "kept and also imported";

// Whether the filter takes a race of that day and kind.
bool Takes(const Filter& filter, const book::BookDate& date, book::RaceKind kind);

using Progress = std::function<void(std::size_t rated, std::size_t races)>;

namespace detail {

// The races of the book waiting to be rated, read at once (small, the
// imported races' texts held together), in the order they are handed on;
// those left out as they are read are counted in leftOut.
class Pending {
 public:
  Pending(book::FormBook& formBook, const Filter& filter, std::map<std::string, int64_t>& leftOut);
  Pending(const Pending&) = delete;
  Pending& operator=(const Pending&) = delete;
  ~Pending();

  std::size_t Count() const;  // the races waiting
  std::size_t Taken() const;  // the races the filter took, waiting or left out
  // Race i rated, or why it is not; on any thread, many at once.
  struct Rated {
    std::optional<RaceOutcome> outcome;
    const char* reason = nullptr;
  };
  Rated Rate(std::size_t i) const;
  // Lets race i go, once it is handed on.
  void Release(std::size_t i);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// How many races handed on between two reports of progress.
inline constexpr std::size_t kProgressStep = 250;

}  // namespace detail

// Every race of the book with a result, imported or kept with a result
// recorded, that the filter takes and the method rates, in date order (then
// off time, then course), each once: make(RaceOutcome&&) is called on the
// thread that rated it (many at once: it may share nothing that changes),
// and what it makes handed to visit on the calling thread in that order;
// nothing of a race is kept once it is visited, and only a few races a
// thread wait to be visited (concurrency::RunInOrder). The races the filter
// takes that are not rated are counted in leftOut by reason. The book's
// runs are read once; the races are rated on up to `threads` threads (1 or
// more), the result the same for any number. progress, when given, is told
// now and then on the calling thread how many of the races the filter took
// have been rated or left out. Throws the book's BookError, or
// std::bad_alloc when memory runs out.
template <typename Make, typename Visit>
void RateEachRace(book::FormBook& formBook, const Filter& filter,
                  std::map<std::string, int64_t>& leftOut, int threads, Make&& make, Visit&& visit,
                  const Progress& progress = {}) {
  using Made = std::decay_t<std::invoke_result_t<Make&, RaceOutcome&&>>;
  struct Done {
    std::optional<Made> made;
    const char* reason = nullptr;
  };
  detail::Pending pending(formBook, filter, leftOut);
  const std::size_t count = pending.Count();
  const std::size_t leftAsRead = pending.Taken() - count;
  std::size_t handed = 0;
  std::size_t toldAt = 0;
  const std::function<Done(std::size_t, unsigned)> work = [&](std::size_t i, unsigned) {
    typename detail::Pending::Rated rated = pending.Rate(i);
    Done done;
    done.reason = rated.reason;
    if (rated.outcome) {
      done.made.emplace(make(std::move(*rated.outcome)));
    }
    return done;
  };
  const std::function<void(Done&)> deliver = [&](Done& done) {
    // Let go here, where it was made: memory goes back to the pool it came
    // from without the rating threads' contending for it.
    pending.Release(handed++);
    if (done.reason != nullptr) {
      ++leftOut[done.reason];
    } else {
      visit(std::move(*done.made));
    }
    done.made.reset();
    if (progress && (handed == count || handed >= toldAt + detail::kProgressStep)) {
      progress(leftAsRead + handed, pending.Taken());
      toldAt = handed;
    }
  };
  concurrency::RunInOrder<Done>(count, static_cast<unsigned>(std::max(threads, 1)), work, deliver);
  if (progress && count == 0) {
    progress(pending.Taken(), pending.Taken());
  }
}

// The same races, all kept, in that order: for tests and measures (the
// outcomes of a large book do not fit in memory).
std::vector<RaceOutcome> RateHistory(book::FormBook& formBook, const Filter& filter,
                                     std::map<std::string, int64_t>& leftOut, int threads,
                                     const Progress& progress = {});

// The days between two dates by the calendar.
int32_t DaysBetween(const book::BookDate& earlier, const book::BookDate& later);

}  // namespace backtest

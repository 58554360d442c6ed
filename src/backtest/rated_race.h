// RatedRace: one past race of the form book rated as it would have been on
// its morning, with each runner's form the book held strictly before the
// race's day, beside how each runner finished; and RateEachRace, which rates
// every race of the book that has a result, leaving out by reason the races
// the method does not rate, and hands them on one at a time (RateHistory
// keeps them all).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "analysis/analysis.h"
#include "book/book_date.h"
#include "book/form_book.h"
#include "book/imported_race.h"
#include "chancemodel/form_features.h"
#include "racecard/race_record.h"
#include "racecard/runner_table.h"

namespace backtest {

// The most runners a race the method rates can have: the largest field run
// in Britain.
inline constexpr auto kMostRunners = static_cast<std::size_t>(racecard::kMostFieldRunners);

struct RatedRunner {
  std::string horse;  // the book's identity of the horse; empty for a kept race's runner
  std::string name;   // as the card writes it
  // The number on the card: a results file's (0 when it gave none); a kept
  // race's place on its card.
  int16_t cardNumber = 0;
  bool nonRunner = false;
  std::optional<racecard::Odds> sp;  // the starting price; none for a non-runner
  double spDecimal = 0.0;            // the starting price as decimal odds
  int16_t placing = 0;               // 1 won; 0 did not finish (or did not run)
  bool deadHeat = false;             // the placing is shared
  bool finished = false;
  int16_t formCount = 0;          // the runs before the race taken as its form
  int32_t daysSinceLastRun = -1;  // by the calendar; -1 with no run before
  // Its imported runs before the race's day against the race (a kept race's
  // runner by its name).
  chancemodel::RunnerForm form;
};

struct RatedRace {
  book::BookDate date;
  std::string course;
  std::string offTime;
  book::RaceKind kind = book::RaceKind::kFlat;
  int16_t raceClass = 0;  // 1 to 7 as the results file gave it; 0 none (a kept race)
  // In card order (for an imported race: by card number, then draw, then
  // horse key, never by anything the result decides), each runner with its
  // up to three most recent runs before the date, the starting price as
  // today's price, and the result.
  racecard::RaceRecord record;
  analysis::Analysis analysis;       // analysis::AnalyseRecord(record)
  std::vector<RatedRunner> runners;  // card order
};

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

namespace detail {

// RateEachRace without the type of what is made of each race: begin gives
// the number of slots, make keeps what it makes of a rated race in a slot
// (on the thread that rated it), handOn hands on and empties a slot (on the
// calling thread, in order).
struct Slots {
  std::function<void(std::size_t slots)> begin;
  std::function<void(RatedRace&& race, std::size_t slot)> make;
  std::function<void(std::size_t slot)> handOn;
};
using Progress = std::function<void(std::size_t rated, std::size_t races)>;
void RateInSlots(book::FormBook& formBook, const Filter& filter,
                 std::map<std::string, int64_t>& leftOut, int threads, const Slots& slots,
                 const Progress& progress);

}  // namespace detail

// Every race of the book with a result, imported or kept with a result
// recorded, that the filter takes and the method rates, in date order (then
// off time, then course), each once: make(RatedRace&&) is called on the
// thread that rated it (many at once: it may share nothing that changes),
// and what it makes handed to visit on the calling thread in that order;
// nothing of a race is kept once it is visited. The races the filter takes
// that are not rated are counted in leftOut by reason. The book's runs are
// read once; the races are rated on up to `threads` threads (1 or more;
// fewer when the system will not start more), the result the same for any
// number. progress, when given, is told now and then on the calling thread
// how many of the races the filter took have been rated or left out. Throws
// the book's BookError, or std::bad_alloc when memory runs out.
using detail::Progress;
template <typename Make, typename Visit>
void RateEachRace(book::FormBook& formBook, const Filter& filter,
                  std::map<std::string, int64_t>& leftOut, int threads, Make&& make, Visit&& visit,
                  const Progress& progress = {}) {
  using Made = std::decay_t<std::invoke_result_t<Make&, RatedRace&&>>;
  std::vector<std::optional<Made>> made;
  detail::RateInSlots(formBook, filter, leftOut, threads,
                      {.begin = [&](std::size_t slots) { made.resize(slots); },
                       .make = [&](RatedRace&& race,
                                   std::size_t slot) { made[slot].emplace(make(std::move(race))); },
                       .handOn =
                           [&](std::size_t slot) {
                             visit(std::move(*made[slot]));
                             made[slot].reset();
                           }},
                      progress);
}

// The same races, all kept, in that order.
std::vector<RatedRace> RateHistory(book::FormBook& formBook, const Filter& filter,
                                   std::map<std::string, int64_t>& leftOut, int threads,
                                   const Progress& progress = {});

// The days between two dates by the calendar.
int32_t DaysBetween(const book::BookDate& earlier, const book::BookDate& later);

}  // namespace backtest

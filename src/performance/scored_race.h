// ScoredRace: one past race held against its result, as the method's record
// takes it: the race's date and kind, and its runners in ranked order, each
// with its rating, its forecast price, its starting price and where it
// finished. Also the share of first place each runner took.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "race/price_ladder.h"
#include "race/race_date.h"
#include "race/race_kind.h"

namespace performance {

using RaceKind = race::RaceKind;
inline constexpr std::array<RaceKind, 3> kRaceKinds = {RaceKind::kFlat, RaceKind::kHurdle,
                                                       RaceKind::kChase};
inline constexpr std::size_t KindIndex(RaceKind kind) {
  return static_cast<std::size_t>(kind);
}
// "flat", "hurdle", "chase".
using race::RaceKindName;

using RaceDate = race::RaceDate;
// "2024-03-09".
using race::DateText;

struct ScoredRunner {
  std::string name;          // empty unless the caller needs the names (for a list of bets)
  int16_t cardNumber = 0;    // the number on the card; 0 when none is known
  bool hasPastRace = false;  // false: no past race, so no forecast
  int16_t rating = 0;
  race::Price forecast;    // the forecast price, when hasPastRace
  bool nonRunner = false;  // no bet, counted nowhere
  double spDecimal = 0.0;  // the starting price as decimal odds, above 1
  race::Price sp;          // the starting price as a fraction; 0/0 when not known
  int16_t placing = 0;     // 1 won (with others in a dead heat); 0 did not finish
};

struct ScoredRace {
  RaceDate date;
  std::string course;   // as the book names it
  std::string offTime;  // as the book writes it
  RaceKind kind = RaceKind::kFlat;
  int16_t raceClass = 0;              // 1 to 7; 0 when the book has none
  std::vector<ScoredRunner> runners;  // ranked: runners[0] is the top-rated
  int16_t margin = 0;                 // the top-rated's rating less the second's
};

// The number of runners that finished first: 1, more in a dead heat, 0 in a
// race with no winner among its runners.
int16_t WinnerCount(const ScoredRace& race);
// The share of first place that runner i took: 1 alone, 1/k in a dead heat of
// k, 0 when it did not win; a non-runner takes none.
double WinShare(const ScoredRace& race, std::size_t i);
// The runner's starting price is longer than its forecast (by more than the
// rounding of decimal odds); never for a runner with no record.
bool AtValuePrice(const ScoredRunner& runner);
// The runners that ran (not the non-runners).
int16_t FieldSize(const ScoredRace& race);
// The places an each-way bet is paid on, by the usual British terms for a
// field that size: none under 5 runners, 1st-2nd for 5 to 7, 1st-3rd for 8
// or more (the fourth place of big handicaps is not paid: the book does not
// say which races are handicaps).
int16_t PlacesPaid(const ScoredRace& race);

}  // namespace performance

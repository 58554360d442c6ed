// Breakdown: a selection's bets tallied by course, by race class, by field
// size, by the
// starting price of the horse backed and by year, a few counters a key, so
// that the record of any number of races stays small.
//
// Race classes: Class 1 to Class 7, and "no class" for the races whose
// files gave none.
//
// Field sizes count the runners that ran: 2-7, 8-11, 12-15, 16+ (a race of
// one runner goes with 2-7). Starting-price bands: odds-on (shorter than
// evens), evens to 3/1, 7/2 to 7/1, 8/1 to 16/1, longer. A bet on joint
// favourites is at their one price; the random runner's point is spread
// over every price in the race, so it has no band (its bets are in none).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "performance/scored_race.h"
#include "performance/selection.h"

namespace performance {

inline constexpr std::array<std::string_view, 4> kFieldSizeBands = {"2-7 runners", "8-11 runners",
                                                                    "12-15 runners", "16+ runners"};
inline constexpr std::array<std::string_view, 8> kClassBands = {
    "Class 1", "Class 2", "Class 3", "Class 4", "Class 5", "Class 6", "Class 7", "no class"};
inline constexpr std::array<std::string_view, 5> kPriceBands = {
    "odds-on", "evens to 3/1", "7/2 to 7/1", "8/1 to 16/1", "longer than 16/1"};

// The band of a field of that many runners, an index of kFieldSizeBands.
std::size_t FieldSizeBand(int16_t runners);
// The band of a race class (1 to 7, 0 none), an index of kClassBands.
std::size_t ClassBand(int16_t raceClass);
// The band of a starting price given as decimal odds, an index of kPriceBands.
std::size_t PriceBand(double spDecimal);

struct Breakdown {
  std::map<std::string, Tally> byCourse;
  std::array<Tally, kClassBands.size()> byClass;
  std::array<Tally, kFieldSizeBands.size()> byFieldSize;
  std::array<Tally, kPriceBands.size()> byPrice;
  std::map<int16_t, Tally> byYear;

  // Adds the race's bet (none with no picks), by its price too unless the
  // selection spreads its point over every price (the random runner).
  void Add(const ScoredRace& race, const std::vector<Pick>& picks, bool byPriceToo);
};

}  // namespace performance

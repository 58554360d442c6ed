// TypedRacesTable: the past races typed for the runners of kept races (table
// past_races), each runner's most recent first, as the dialogue took them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "book/book_sql.h"
#include "racecard/typed_race.h"

namespace book {

class TypedRacesTable {
 public:
  explicit TypedRacesTable(BookSql sql) : sql_(sql) {}

  // The runner's past race `number` (from 1, the most recent).
  void Insert(int64_t race, int64_t card, int64_t number, const racecard::TypedPastRace& past);
  // The form typed for a runner, most recent first.
  std::vector<racecard::TypedPastRace> OfRunner(int64_t race, int64_t card);
  // Every runner's form of the race, by card, each most recent first.
  void ForEachOfRace(int64_t race,
                     const std::function<void(int64_t card, racecard::TypedPastRace)>& visit);
  // Every past race typed, by race and card, each runner's most recent first.
  void ForEach(
      const std::function<void(int64_t race, int64_t card, racecard::TypedPastRace)>& visit);

 private:
  BookSql sql_;
};

}  // namespace book

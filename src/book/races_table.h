// RacesTable: the kept races (table races), each as typed on the card, and
// its summary for the book's listings, with its result's going and prize
// beside it (from the results table).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "book/book_sql.h"
#include "book/kept_race.h"
#include "racecard/typed_race.h"

namespace book {

class RacesTable {
 public:
  explicit RacesTable(BookSql sql) : sql_(sql) {}

  // Adds the race (without its runners), run in `year`: its number.
  int64_t Insert(const racecard::TypedRace& race, int16_t year, std::string_view analysedOn);

  // Every race, or those without a result, newest first.
  std::vector<RaceSummary> Summaries(bool withoutResultOnly);
  std::optional<RaceSummary> Summary(int64_t id);
  // The races' numbers in the order kept.
  std::vector<int64_t> Ids();
  int64_t Count();

 private:
  BookSql sql_;
};

}  // namespace book

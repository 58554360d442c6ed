// ResultsTable: the results recorded for kept races (tables results and
// finishes): the going and prize of a race and one finish a runner; and a
// runner's finish as a past race of its horse.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "book/book_sql.h"
#include "book/kept_race.h"
#include "racecard/typed_race.h"

namespace book {

class ResultsTable {
 public:
  explicit ResultsTable(BookSql sql) : sql_(sql) {}

  // The result of the race, its finishes in card order (a non-runner's
  // placing and price kept as 0).
  void Insert(int64_t race, const RaceResult& result);
  std::optional<RaceResult> Of(int64_t race);
  std::optional<Finish> FinishOf(int64_t race, int64_t card);
  // The kept race as a past race of the runner at `card`, when it ran: the
  // card's course and distance, the result's going and prize, the runner's
  // placing and price (day and month 0).
  std::optional<racecard::TypedPastRace> AsPastRace(int64_t race, int64_t card);
  // The same of every runner that ran in a race with a result.
  void ForEachAsPastRace(
      const std::function<void(int64_t race, int64_t card, racecard::TypedPastRace)>& visit);
  int64_t Count();

 private:
  BookSql sql_;
};

}  // namespace book

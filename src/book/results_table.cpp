/*
 * Keeps a race's result in two tables, a results row for the going and prize and a finishes row
 * for each runner, and reads it back whole, by runner or as past races. A runner's card is its
 * place in the finishes counted from 1, so the numbering in Insert and the card order in Of must
 * agree. The past race queries join the kept race, its result and its finishes, and pass over
 * non-runners.
 */
#include "book/results_table.h"

#include <utility>

#include "book/past_race_columns.h"

namespace book {

namespace {

constexpr const char* kInsert =
    "INSERT INTO results (race_id, going, prize) VALUES (:race_id, :going, :prize)";
constexpr const char* kInsertFinish =
    "INSERT INTO finishes (race_id, card, ran, placing, sp_numerator, sp_denominator) "
    "VALUES (:race_id, :card, :ran, :placing, :sp_numerator, :sp_denominator)";
constexpr const char* kOf = "SELECT * FROM results WHERE race_id = ?1";
constexpr const char* kFinishesOf = "SELECT * FROM finishes WHERE race_id = ?1 ORDER BY card";
constexpr const char* kFinishOf = "SELECT * FROM finishes WHERE race_id = ?1 AND card = ?2";
#define TURFOMEX_AS_PAST_RACES                                                                 \
  "SELECT r.id AS race_id, f.card AS card, r.course AS course, r.furlongs AS furlongs,"        \
  " s.going AS going, s.prize AS prize, f.placing AS placing, f.sp_numerator AS sp_numerator," \
  " f.sp_denominator AS sp_denominator"                                                        \
  " FROM races r JOIN results s ON s.race_id = r.id JOIN finishes f ON f.race_id = r.id"       \
  " WHERE f.ran = 1"
// The shared text already ends in a WHERE, so a condition added to it starts with AND.
constexpr const char* kAsPastRace = TURFOMEX_AS_PAST_RACES " AND r.id = ?1 AND f.card = ?2";
constexpr const char* kEveryAsPastRace = TURFOMEX_AS_PAST_RACES;

struct FinishColumns {
  int ran, placing, spNumerator, spDenominator;
  explicit FinishColumns(const Statement& row)
      : ran(row.Column("ran")),
        placing(row.Column("placing")),
        spNumerator(row.Column("sp_numerator")),
        spDenominator(row.Column("sp_denominator")) {}
};

Finish ReadFinish(const Statement& row, const FinishColumns& at) {
  Finish finish;
  finish.ran = row.Int(at.ran) != 0;
  finish.placing = row.Int16(at.placing);
  // A non-runner's price comes back as 0/0, not as an absent one, so ran has to be checked before
  // the price is used.
  finish.startingPrice = {row.Int16(at.spNumerator), row.Int16(at.spDenominator)};
  return finish;
}

}  // namespace

void ResultsTable::Insert(int64_t race, const RaceResult& result) {
  {
    InUse insert = sql_.Use(kInsert);
    insert->BindNamed(":race_id", race)
        .BindNamed(":going", int64_t{result.going})
        .BindNamed(":prize", int64_t{result.prize});
    insert->Run();
  }
  // With three finishes, indexes 0, 1 and 2 become cards 1, 2 and 3. A non-runner keeps its row,
  // so the cards after it do not shift.
  for (std::size_t i = 0; i < result.finishes.size(); ++i) {
    const Finish& finish = result.finishes[i];
    InUse insert = sql_.Use(kInsertFinish);
    insert->BindNamed(":race_id", race)
        .BindNamed(":card", static_cast<int64_t>(i + 1))
        .BindNamed(":ran", int64_t{finish.ran ? 1 : 0})
        .BindNamed(":placing", int64_t{finish.ran ? finish.placing : 0})
        .BindNamed(":sp_numerator", int64_t{finish.ran ? finish.startingPrice.numerator : 0})
        .BindNamed(":sp_denominator", int64_t{finish.ran ? finish.startingPrice.denominator : 0});
    insert->Run();
  }
}

std::optional<RaceResult> ResultsTable::Of(int64_t race) {
  RaceResult result;
  {
    InUse select = sql_.Use(kOf);
    const int going = select->Column("going");
    const int prize = select->Column("prize");
    select->Bind(1, race);
    // Without a results row there is no result, and the finishes are not looked at; a result
    // without finishes comes back with an empty list.
    if (!select->Step()) {
      return std::nullopt;
    }
    result.going = select->Int16(going);
    result.prize = select->Int32(prize);
  }
  InUse select = sql_.Use(kFinishesOf);
  const auto& at = select->Named<FinishColumns>();
  select->Bind(1, race);
  while (select->Step()) {
    result.finishes.push_back(ReadFinish(*select, at));
  }
  return result;
}

std::optional<Finish> ResultsTable::FinishOf(int64_t race, int64_t card) {
  InUse select = sql_.Use(kFinishOf);
  const auto& at = select->Named<FinishColumns>();
  select->Bind(1, race).Bind(2, card);
  // A non-runner has a row too and comes back with ran false; nullopt means that the race has no
  // finish at this card.
  if (!select->Step()) {
    return std::nullopt;
  }
  return ReadFinish(*select, at);
}

std::optional<racecard::TypedPastRace> ResultsTable::AsPastRace(int64_t race, int64_t card) {
  InUse select = sql_.Use(kAsPastRace);
  const auto& at = select->Named<PastRaceColumns>();
  select->Bind(1, race).Bind(2, card);
  // No row comes when the race has no result, when the card has no finish, or when the runner did
  // not run; the caller can't tell these apart.
  if (!select->Step()) {
    return std::nullopt;
  }
  return ReadPastRace(*select, at);
}

void ResultsTable::ForEachAsPastRace(
    const std::function<void(int64_t race, int64_t card, racecard::TypedPastRace)>& visit) {
  // A statement of its own, read to the end: no cached statement is held.
  Statement select = sql_.db.Prepare(kEveryAsPastRace);
  const PastRaceColumns at(select);
  while (select.Step()) {
    visit(select.Int(at.race), select.Int(at.card), ReadPastRace(select, at));
  }
}

int64_t ResultsTable::Count() {
  return sql_.db.QueryInt("SELECT count(*) FROM results");
}

}  // namespace book

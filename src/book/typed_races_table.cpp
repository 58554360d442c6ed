/*
 * Writes typed past races to the past_races table and reads them back by runner, by race or all
 * together. Insert, OfRunner and ForEachOfRace take their statement from sql_ under an InUse,
 * which resets it on every way out, while ForEach prepares its own. The readers share
 * TypedColumns, which finds the column numbers by name, and ReadTyped, which turns the current row
 * into a race.
 */
#include "book/typed_races_table.h"

#include <utility>

#include "book/past_race_columns.h"

namespace book {

namespace {

constexpr const char* kInsert =
    "INSERT INTO past_races (race_id, card, number, day, month, course, furlongs, prize, going, "
    "placing, sp_numerator, sp_denominator) "
    "VALUES (:race_id, :card, :number, :day, :month, :course, :furlongs, :prize, :going, :placing,"
    " :sp_numerator, :sp_denominator)";
// The order by number is what puts the most recent race first, as number 1 is the most recent.
constexpr const char* kOfRunner =
    "SELECT * FROM past_races WHERE race_id = ?1 AND card = ?2 ORDER BY number";
constexpr const char* kOfRace = "SELECT * FROM past_races WHERE race_id = ?1 ORDER BY card, number";
constexpr const char* kEvery = "SELECT * FROM past_races ORDER BY race_id, card, number";

// A typed past race's columns: a past race's, and its day and month.
struct TypedColumns : PastRaceColumns {
  // Positions of the columns in a row, not a date.
  int day, month;
  explicit TypedColumns(const Statement& row)
      : PastRaceColumns(row), day(row.Column("day")), month(row.Column("month")) {}
};

racecard::TypedPastRace ReadTyped(const Statement& row, const TypedColumns& at) {
  racecard::TypedPastRace race = ReadPastRace(row, at);
  race.day = row.Int16(at.day);
  race.month = row.Int16(at.month);
  return race;
}

}  // namespace

void TypedRacesTable::Insert(int64_t race, int64_t card, int64_t number,
                             const racecard::TypedPastRace& past) {
  InUse insert = sql_.Use(kInsert);
  insert->BindNamed(":race_id", race)
      .BindNamed(":card", card)
      .BindNamed(":number", number)
      .BindNamed(":day", int64_t{past.day})
      .BindNamed(":month", int64_t{past.month})
      .BindNamed(":course", std::string_view(past.course))
      .BindNamed(":furlongs", int64_t{past.furlongs})
      .BindNamed(":prize", int64_t{past.prize})
      .BindNamed(":going", int64_t{past.going})
      .BindNamed(":placing", int64_t{past.placing})
      .BindNamed(":sp_numerator", int64_t{past.startingPrice.numerator})
      .BindNamed(":sp_denominator", int64_t{past.startingPrice.denominator});
  // Run resets the statement itself; the InUse matters when a Bind or a step throws before that.
  insert->Run();
}

std::vector<racecard::TypedPastRace> TypedRacesTable::OfRunner(int64_t race, int64_t card) {
  InUse select = sql_.Use(kOfRunner);
  // The column numbers are kept with the statement, so later calls that get the same statement
  // skip the lookup by name.
  const auto& at = select->Named<TypedColumns>();
  select->Bind(1, race).Bind(2, card);
  // Stays empty for a runner with no typed form.
  std::vector<racecard::TypedPastRace> form;
  while (select->Step()) {
    form.push_back(ReadTyped(*select, at));
  }
  return form;
}

void TypedRacesTable::ForEachOfRace(
    int64_t race, const std::function<void(int64_t card, racecard::TypedPastRace)>& visit) {
  InUse select = sql_.Use(kOfRace);
  const auto& at = select->Named<TypedColumns>();
  select->Bind(1, race);
  while (select->Step()) {
    // visit runs while the cached statement is between rows, so it must not start another use of
    // that statement. If visit throws, the InUse still resets it.
    visit(select->Int(at.card), ReadTyped(*select, at));
  }
}

void TypedRacesTable::ForEach(
    const std::function<void(int64_t race, int64_t card, racecard::TypedPastRace)>& visit) {
  // A statement of its own, read to the end: no cached statement is held.
  Statement select = sql_.db.Prepare(kEvery);
  // Looked up directly, since this statement lives for one call and has no later use to keep the
  // numbers for.
  const TypedColumns at(select);
  while (select.Step()) {
    visit(select.Int(at.race), select.Int(at.card), ReadTyped(select, at));
  }
}

}  // namespace book

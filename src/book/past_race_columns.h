// PastRaceColumns and ReadPastRace: the columns of a past race as a query of
// the book names them (race_id, card, course, furlongs, prize, going,
// placing, sp_numerator, sp_denominator), looked up once a statement, and
// the past race a row of them gives. A typed past race's query adds its day
// and month; a result read as a past race has none.
#pragma once

#include "book/book_sql.h"
#include "racecard/typed_race.h"

namespace book {

struct PastRaceColumns {
  int race, card, course, furlongs, prize, going, placing, spNumerator, spDenominator;
  explicit PastRaceColumns(const Statement& row)
      : race(row.Column("race_id")),
        card(row.Column("card")),
        course(row.Column("course")),
        furlongs(row.Column("furlongs")),
        prize(row.Column("prize")),
        going(row.Column("going")),
        placing(row.Column("placing")),
        spNumerator(row.Column("sp_numerator")),
        spDenominator(row.Column("sp_denominator")) {}
};

// The past race of the row, without a date.
inline racecard::TypedPastRace ReadPastRace(const Statement& row, const PastRaceColumns& at) {
  racecard::TypedPastRace race;
  race.course = row.Text(at.course);
  race.furlongs = row.Int16(at.furlongs);
  race.prize = row.Int32(at.prize);
  race.going = row.Int16(at.going);
  race.placing = row.Int16(at.placing);
  race.startingPrice = {row.Int16(at.spNumerator), row.Int16(at.spDenominator)};
  return race;
}

}  // namespace book

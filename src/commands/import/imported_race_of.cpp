/*
 * Copies a race read from a results file into the book's shape, field by field, with the runs kept
 * in order. Two values a run may lack are settled on the way: the starting price, worked out from
 * the field size, and the beaten distance, marked as absent.
 */
#include "commands/import/imported_race_of.h"

#include <utility>

#include "race/off_time.h"

namespace commands::import {

race::Price EvenShareOfField(int16_t fieldSize) {
  // Without this a field of 1 would be priced at 0 to 1 and a field of 0 at -1 to 1.
  if (fieldSize <= 2) {
    return {1, 1};
  }
  return {static_cast<int16_t>(fieldSize - 1), 1};
}

std::string BookOffTime(int16_t offMinutes) {
  return race::DayTimeText(race::OffTime{offMinutes});
}

::book::ImportedRace ImportedRaceOf(const resultsfile::ResultRace& race) {
  ::book::ImportedRace imported;
  imported.date = {race.year, race.month, race.day};
  imported.course = race.course;
  imported.surface = race.surface;
  imported.country = race.country;
  imported.british = race.british;
  imported.offTime = BookOffTime(race.offMinutes);
  imported.kind = race.kind;
  imported.furlongs = race.furlongs;
  imported.going = race.going;
  imported.value = race.value;
  imported.fieldSize = race.fieldSize;
  imported.raceId = race.raceId;
  imported.raceClass = race.raceClass;
  imported.doubtfulKind = race.doubtfulKind;
  imported.runs.reserve(race.runs.size());
  for (const resultsfile::ResultRun& run : race.runs) {
    ::book::ImportedRun kept;
    kept.placing = run.placing;
    kept.finished = run.finished;
    kept.deadHeat = run.deadHeat;
    // The race's stated field size counts here, not the number of runs listed: 8 gives 7 to 1.
    kept.startingPrice = run.startingPrice.value_or(EvenShareOfField(race.fieldSize));
    kept.age = run.age;
    kept.weightPounds = run.weightPounds;
    kept.draw = run.draw;
    kept.cardNumber = run.cardNumber;
    kept.horseId = run.horseId;
    kept.horseName = run.horseName;
    kept.horseKey = run.horseKey;
    kept.officialRating = run.officialRating;
    // -1 marks a distance not given, so that a recorded 0 stays distinct from it.
    kept.beatenTenths = run.beatenTenths.value_or(-1);
    imported.runs.push_back(std::move(kept));
  }
  return imported;
}

}  // namespace commands::import

/*
 * Makes a race with a single run from the few values a test cares about, and fills in the rest
 * with fixed ones.
 */
#include "support/imported_run.h"

#include "horse/horse_key.h"

namespace testing_support {

book::ImportedRace ImportedRun(const book::BookDate& date, const std::string& course,
                               int16_t placing, const std::string& horse, const std::string& id,
                               bool british) {
  book::ImportedRace race;
  race.SetDate(date);
  race.course = course;
  race.british = british;
  race.country = british ? "GB" : "IRE";
  // Minutes since midnight: 14 * 60 + 30 = 870.
  race.offMinutes = 14 * 60 + 30;
  race.furlongs = 10;
  race.going = 4;
  race.value = 6000;
  race.fieldSize = 8;
  book::ImportedRun run;
  run.placing = placing;
  run.startingPrice = {7, 2};
  run.age = 5;
  run.weightPounds = 130;
  run.horseId = id;
  run.horseName = horse;
  // The key comes from the name alone, so races made for the same name belong to the same key
  // whatever their id.
  run.horseKey = horse::HorseKey(horse);
  race.runs.push_back(run);
  return race;
}

}  // namespace testing_support

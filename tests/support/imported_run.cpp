#include "support/imported_run.h"

#include "book/horse_key.h"

namespace testing_support {

book::ImportedRace ImportedRun(const book::BookDate& date, const std::string& course,
                               int16_t placing, const std::string& horse) {
  book::ImportedRace race;
  race.date = date;
  race.course = course;
  race.offTime = "14:30";
  race.furlongs = 10;
  race.going = 4;
  race.value = 6000;
  race.fieldSize = 8;
  book::ImportedRun run;
  run.placing = placing;
  run.startingPrice = {7, 2};
  run.age = 5;
  run.weightPounds = 130;
  run.horseName = horse;
  run.horseKey = book::HorseKey(horse);
  race.runs.push_back(run);
  return race;
}

}  // namespace testing_support

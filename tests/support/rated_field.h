// A race rated and ranked without the dialogue, for the tests of the rating
// steps and their explanation: today's race and the runners with their past
// races are given as plain values, every runner is rated with its steps kept,
// and the field is ranked with the ranking's steps kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "racecard/race_card.h"
#include "racecard/runner_table.h"
#include "rating/field_steps.h"

namespace testing_support {

struct PastRaceSpec {
  int16_t spChance = 20;
  int16_t placing = 4;
  int16_t distance = 8;
  uint8_t goingScore = 60;
  int32_t prizeValue = 0;
  bool listed = false;
};

// Unless a test says otherwise, a four-year-old carrying its standard 140
// pounds whose last race was ten days before today's.
struct RunnerSpec {
  std::string name = {};
  int16_t age = 4;
  int16_t weightPounds = 140;
  std::vector<PastRaceSpec> races = {};  // the last race first; none: no form
  int16_t lastRaceDay = 155;
};

// Unless a test says otherwise, a Flat race over 8 furlongs on 15 June at a
// course not listed.
struct RaceSpec {
  racecard::RaceType raceType = racecard::kFlat;
  int16_t distance = 8;
  int16_t month = 6;
  int16_t dayNumber = 165;
  bool listed = false;
  std::vector<RunnerSpec> runners = {};
};

struct RatedField {
  racecard::RaceCard card;
  racecard::RunnerTable table;  // ranked
  rating::FieldSteps steps;
};

RatedField RateField(const RaceSpec& race);

}  // namespace testing_support

// TypedRace: one race as the punter typed and amended it, in card order,
// with each runner's past races as finally reviewed and, where known, the
// price on offer today and the year. It is what a race file and the form
// book keep, and what the dialogue can be filled from again. Its result,
// once recorded (RecordedResult), is kept beside it, never in it: nothing
// that rates the race can reach it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "race/price.h"
#include "race/race_result.h"
#include "racecard/race_card.h"

namespace racecard {

// One past race as typed. The date is asked for the last race only, so day
// and month are 0 on every later one.
struct TypedPastRace {
  int16_t day = 0;
  int16_t month = 0;
  std::string course;         // up to 255 characters, exactly as typed
  int16_t furlongs = 0;       // miles * 8 + furlongs
  int32_t prize = 0;          // prize value, 0 or more
  int16_t going = 0;          // going code 1 (Firm) to 6 (Heavy)
  int16_t placing = 0;        // 1, 2, 3, ...; 0 fell, unseated or pulled up
  race::Price startingPrice;  // neither number negative, not both 0
  friend bool operator==(const TypedPastRace&, const TypedPastRace&) = default;
};

struct TypedRunner {
  std::string name;  // up to 255 characters
  int16_t age = 0;
  int16_t weightPounds = 0;          // stones * 14 + pounds
  int16_t draw = 0;                  // Flat races; 0 when not known
  std::optional<race::Price> price;  // the price on offer today, when known
  std::vector<TypedPastRace> form;   // most recent first, at most 3
  friend bool operator==(const TypedRunner&, const TypedRunner&) = default;
};

// How one runner finished, and the result of a race (race::RaceResult).
using RecordedFinish = race::Finish;
using RecordedResult = race::RaceResult;

struct TypedRace {
  racecard::RaceType type = racecard::kFlat;
  std::string course;  // up to 20 characters, exactly as typed
  int16_t day = 0;     // 1 to 31
  int16_t month = 0;   // 1 to 12
  std::string time;    // up to 20 characters
  int16_t furlongs = 0;
  std::vector<TypedRunner> runners;  // card order, at most 14
  int16_t year = 0;                  // 0 when not known
  friend bool operator==(const TypedRace&, const TypedRace&) = default;
};

}  // namespace racecard

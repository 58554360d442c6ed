// The values the form book keeps and gives back besides racecard::TypedRace:
// what the analysis said of each runner, a race's result, and the summaries
// that the book's listings show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "race/race_result.h"
#include "racecard/typed_race.h"

namespace book {

// What the analysis said of one runner.
struct RunnerVerdict {
  int16_t rating = 0;
  int16_t position = 0;     // place in the report's ranked order, 1 the top-rated
  std::string forecast;     // the forecast price, e.g. "5/2"; empty without a record
  std::string going;        // the going it runs best on, e.g. "Good"; may be empty
  bool hasPastRace = true;  // false for a runner with no past race
  friend bool operator==(const RunnerVerdict&, const RunnerVerdict&) = default;
};

// The verdicts the book keeps of a race analysed: one per runner, in card
// order.
struct KeptVerdicts {
  std::vector<RunnerVerdict> runners;
  friend bool operator==(const KeptVerdicts&, const KeptVerdicts&) = default;
};

// How one runner of a kept race finished, and the result of a kept race
// as the punter saw it.
using race::Finish;
using race::RaceResult;

// A kept race's place in the book: its number and when it was run.
struct RaceSummary {
  int64_t id = 0;          // the book's number for the race, from 1
  std::string analysedOn;  // YYYY-MM-DD
  int16_t year = 0;        // the year the race is run, from the day of analysis
  racecard::RaceType type = racecard::kFlat;
  std::string course;
  int16_t day = 0;
  int16_t month = 0;
  std::string time;
  int16_t furlongs = 0;
  int16_t runnerCount = 0;
  bool hasResult = false;
  int16_t resultGoing = 0;  // with a result: its going and prize
  int32_t resultPrize = 0;
};

// Everything the book holds of one race.
struct KeptRace {
  RaceSummary summary;
  racecard::TypedRace race;
  KeptVerdicts analysis;
  std::optional<RaceResult> result;
};

struct HorseSummary {
  std::string name;
  int64_t races = 0;  // kept races it was a runner in
};

// One kept race of a horse, newest first in a horse's listing.
struct HorseRun {
  RaceSummary race;
  racecard::TypedRunner runner;  // as it stood on the card, with its form as reviewed
  RunnerVerdict verdict;
  std::optional<Finish> finish;  // when the race's result is recorded
};

}  // namespace book

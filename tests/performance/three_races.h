// Three past races worked by hand, given out of date order, for the tests of
// the record and its renderings:
//   10 Jan 2024, flat, margin 12: Alpha (2/1) wins at SP 3/1 (4.0), the
//     favourite Bravo (5/2, SP evens) second, Charlie (no record, SP 4/1).
//   5 Jan 2024, hurdle, margin 5: Delta (6/4) and Echo (3/1) dead-heat for
//     first as joint favourites at 6/4 (2.5); Foxtrot (5/1) a non-runner;
//     Golf (5/1, SP 5/1) unplaced.
//   1 Feb 2024, chase, margin 20: the top-rated Hotel (1/2) a non-runner;
//     India (7/2) wins at 2/1 (3.0); the favourite Juliet (10/11, SP 4/5) second.
#pragma once

#include <vector>

#include "performance/scored_race.h"

namespace performance::fixture {

inline ScoredRunner Runner(const char* name, race::Price forecast, double sp, int16_t placing) {
  ScoredRunner runner;
  runner.name = name;
  runner.hasPastRace = true;
  runner.forecast = forecast;
  runner.spDecimal = sp;
  runner.placing = placing;
  return runner;
}

inline ScoredRunner NoRecord(const char* name, double sp, int16_t placing) {
  ScoredRunner runner;
  runner.name = name;
  runner.spDecimal = sp;
  runner.placing = placing;
  return runner;
}

inline ScoredRunner NonRunner(ScoredRunner runner) {
  runner.nonRunner = true;
  runner.placing = 0;
  return runner;
}

inline ScoredRace Race(RaceDate date, RaceKind kind, int16_t margin,
                       std::vector<ScoredRunner> runners) {
  ScoredRace race;
  race.date = date;
  race.kind = kind;
  race.margin = margin;
  race.runners = std::move(runners);
  return race;
}

inline std::vector<ScoredRace> ThreeRaces() {
  return {
      Race({2024, 1, 10}, RaceKind::kFlat, 12,
           {Runner("Alpha", {2, 1}, 4.0, 1), Runner("Bravo", {5, 2}, 2.0, 2),
            NoRecord("Charlie", 5.0, 3)}),
      Race({2024, 1, 5}, RaceKind::kHurdle, 5,
           {Runner("Delta", {6, 4}, 2.5, 1), Runner("Echo", {3, 1}, 2.5, 1),
            NonRunner(Runner("Foxtrot", {5, 1}, 6.0, 0)), Runner("Golf", {5, 1}, 6.0, 0)}),
      Race({2024, 2, 1}, RaceKind::kChase, 20,
           {NonRunner(Runner("Hotel", {1, 2}, 1.5, 0)), Runner("India", {7, 2}, 3.0, 1),
            Runner("Juliet", {10, 11}, 1.8, 2)}),
  };
}

}  // namespace performance::fixture

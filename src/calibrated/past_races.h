// PastRaces: the backtest's races as the chance model learns from them and
// the calibrated record scores them, held compactly (the features of each
// runner that ran, and the method's view of the race without names) rather
// than as whole outcomes, so that every race of a large book can be held
// for the walk forward. SampleOf is the chance model's one view of a race's
// outcome.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "backtest/race_outcome.h"
#include "chancemodel/race_sample.h"
#include "performance/scored_race.h"

namespace calibrated {

// The race as the fit sees it: the features of each runner that ran, in
// card order, which of them won, and the market's chance from the starting
// prices (a model without the market reads none of it). cardOf, when given,
// receives each sample runner's card index.
chancemodel::RaceSample SampleOf(const backtest::RaceOutcome& race,
                                 std::vector<std::size_t>* cardOf = nullptr);

// The race as the calibrated record scores it.
struct ScoredPast {
  performance::ScoredRace method;  // backtest::ScoredOf, without names
  std::vector<int16_t> ranked;     // each sample runner's place in method.runners (-1: none)
  // A race the record counts; the others only teach the models that price
  // the races after them.
  bool counted = true;
};

struct PastRace {
  chancemodel::RaceSample sample;
  ScoredPast scored;
};

PastRace PastRaceOf(const backtest::RaceOutcome& race, bool counted = true);

// The races in the order they were added (the backtest's date order).
struct PastRaces {
  std::vector<chancemodel::RaceSample> samples;  // what every fit reads
  std::vector<ScoredPast> scored;                // one per sample, in its order

  void Add(PastRace&& race);
  std::size_t Size() const { return samples.size(); }
};

}  // namespace calibrated

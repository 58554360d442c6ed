// A finished race as the chance model learns from it: the race as it was
// rated on its morning, its analysis, and how each runner fared; turned into
// the fit's RaceSample, with the runners that ran only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/analysis.h"
#include "chancemodel/form_features.h"
#include "chancemodel/race_date.h"
#include "chancemodel/race_sample.h"
#include "racecard/race_record.h"

namespace calibrated {

struct RunnerOutcome {
  bool ran = true;         // false: a non-runner, left out of the field
  int16_t placing = 0;     // 1 won (alone or in a dead heat), 2, 3, ...; 0 did not finish
  double spDecimal = 0.0;  // its starting price as decimal odds; above 1 when known
  std::optional<int32_t> daysSinceRun;  // from real dates, when known
  chancemodel::RunnerForm form{};       // its runs before the race against it
};

struct FinishedRace {
  chancemodel::RaceDate date;
  const racecard::RaceRecord* record = nullptr;
  const analysis::Analysis* analysis = nullptr;
  std::vector<RunnerOutcome> outcomes;  // card order
  // A race the record counts; the others only teach the models that price
  // the races after them.
  bool scored = true;
};

// The sample of the race: the features of each runner that ran, in card
// order, and which won; with the market's chance from the starting prices
// when withMarket. cardOf, when given, receives each sample runner's card
// index.
chancemodel::RaceSample SampleOf(const FinishedRace& race, bool withMarket,
                                 std::vector<std::size_t>* cardOf = nullptr);

}  // namespace calibrated

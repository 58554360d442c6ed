// WalkForward: the chances of a run of races as they could have been known
// on the day: each race is priced only by a model fitted on races run
// strictly before its date, never on itself, a race of the same day or a
// later one. Models are refitted as the races go by, on every race before,
// each fit started from the model before it; the races are stacked once
// for all the fits. A refit that does not converge is reported, and the
// model before it prices on. Each model's scores are shrunk by the factor
// the races priced before it, out of sample, call for (with the market, the
// form's part of them: the market's log chance keeps its fitted weight).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "chancemodel/fit.h"
#include "chancemodel/model.h"
#include "chancemodel/race_date.h"
#include "chancemodel/race_sample.h"

namespace chancemodel {

enum class Refit : uint8_t {
  // At the first race of each new month (a season of racing gives about a
  // dozen fits; a model is a month old at most).
  kEachMonth,
  // Once `everyRaces` more races have been run since the last fit.
  kEveryRaces,
};

struct WalkForwardOptions {
  Refit refit = Refit::kEachMonth;
  int32_t everyRaces = 1000;
  FitOptions fit;  // its start is set by the walk
  // Each model's scores shrunk by the factor that fits best the last
  // `shrinkRaces` races priced before its first day (see OutOfSample), once
  // there are kMinimumRaces of them.
  bool shrink = true;
  int32_t shrinkRaces = 2000;
  // Races after this day are not priced (and no model is fitted for them).
  std::optional<RaceDate> lastDay;
  // Which form candidates the models read is chosen on the races before the
  // refit's day only (see SelectFeatures): at each refit until there are
  // races enough to choose, then again at the first refit of each year (the
  // refits between read what was chosen last). Without, they read none.
  bool selectForm = true;
};

struct WalkedRace {
  // One chance per runner; empty while there is no model yet (fewer than
  // kMinimumRaces races before it).
  std::vector<double> chances;
  int32_t model = -1;  // the index in WalkForwardResult::models of the model that priced it
};

// A refit tried on enough races: the day from which it was to price races.
struct FitAttempt {
  RaceDate day;
  int32_t races = 0;       // the races it was fitted on
  int32_t iterations = 0;  // Newton steps taken
  bool converged = false;
  // The model that priced the races from this day on: the one fitted here,
  // or, after a refit that did not converge, the one before (-1: none).
  int32_t model = -1;
  // The form candidates the refit read, and whether it chose them itself.
  std::vector<Feature> candidatesKept;
  bool chose = false;
};

struct WalkForwardResult {
  std::vector<WalkedRace> races;    // in the order of the races given
  std::vector<Model> models;        // in the order they were fitted
  std::vector<RaceDate> modelDays;  // the first day each model priced
  std::vector<double> shrinks;      // the factor on each model's scores (1: none)
  std::vector<FitAttempt> fits;     // in the order they were tried
};

// Walks the races in date order (races of one day in the order given). Until
// a model is first fitted, a fit is tried at each new day; after, at each
// refit point of the options. A refit that does not converge keeps the
// model before it.
WalkForwardResult WalkForward(std::span<const RaceSample> races,
                              const WalkForwardOptions& options = {});

}  // namespace chancemodel

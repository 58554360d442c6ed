// Record: the method's record over a run of past races, one value that the
// text report, the JSON and the chart render: the races counted (by kind,
// and the period), the races left out by reason, each selection's tally
// overall and by kind with its running profit, the runs of its bets and its
// breakdowns (by course, field size, price and year), the calibration of the
// forecast, and the Brier score and log loss of the forecast and the market.
//
// The forecast scored is the one in each runner's hasPastRace and forecast
// fields, with the ladder of prices it gives (the report's forecast prices
// by default); another forecast, such as a calibrated price, is scored by
// the same computation with its own prices in those fields and its own
// ladder.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "performance/bet_run.h"
#include "performance/breakdown.h"
#include "performance/calibration.h"
#include "performance/forecast_bands.h"
#include "performance/probability_score.h"
#include "performance/scored_race.h"
#include "performance/selection.h"
#include "race/price_ladder.h"

namespace performance {

struct SelectionRecord {
  Selection selection = Selection::kTopRated;
  Tally overall;
  std::array<Tally, kRaceKinds.size()> byKind;  // indexed by KindIndex
  // The profit after each race in date order, one entry per race counted
  // (unchanged after a race with no bet).
  std::vector<double> runningProfit;
  BetRun run;           // overall, in date order
  Breakdown breakdown;  // by course, field size, price and year
};

struct Record {
  int32_t races = 0;
  std::array<int32_t, kRaceKinds.size()> racesByKind{};
  std::optional<RaceDate> first, last;
  std::vector<RaceDate> raceDates;          // each race's, in date order
  std::map<std::string, int32_t> leftOut;   // reason -> races
  std::vector<SelectionRecord> selections;  // in the order of kSelections
  std::vector<CalibrationBand> calibration;
  ProbabilityScore forecast;
  ProbabilityScore market;

  const SelectionRecord& Of(Selection selection) const;
};

// The record built a race at a time, the races given in date order, so
// that no race need be kept once it is added.
// Told each bet as its race is added: the race, the selection and the
// horses it backs.
using BetSink = std::function<void(const ScoredRace& race, Selection selection,
                                   const std::vector<Pick>& picks)>;

class RecordBuilder {
 public:
  explicit RecordBuilder(std::span<const race::Price> ladder = kForecastLadder);
  void Add(const ScoredRace& race);
  // Each bet of the races added from now on told to bets.
  void TellBets(BetSink bets);
  // The record of the races added, with the races the caller left out by
  // reason.
  Record Finish(std::map<std::string, int32_t> leftOut) &&;

 private:
  std::span<const race::Price> ladder_;
  Record record_;
  BetSink bets_;
};

// The record of races, taken in date order (races of one day in the order
// given), with the races the caller left out by reason.
Record ScoreRecord(std::span<const ScoredRace> races, std::map<std::string, int32_t> leftOut,
                   std::span<const race::Price> ladder = kForecastLadder);

}  // namespace performance

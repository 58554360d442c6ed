// The record of the calibrated price over a run of past races, beside the
// method's forecast and the market: every race priced by a model fitted only
// on races run before its date (the walk forward, which learns from every
// race given and scores those marked scored), the same selections as the
// method's record with the calibrated chance picking the horse, a
// calibration table with one band per price of the ladder, and the Brier
// score and log loss of each set of chances on the races priced; with the
// market, a second walk forward whose model reads the starting prices too,
// the weight it gave the market's log chance, and the runners its chance
// times their starting price made value bets.
// Every refit that did not converge is listed with the model that priced
// its races instead.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "calibrated/past_races.h"
#include "calibrated/value_bets.h"
#include "chancemodel/walk_forward.h"
#include "performance/probability_score.h"
#include "performance/record.h"
#include "performance/scored_race.h"
#include "race/price_ladder.h"

namespace calibrated {

// The runners whose calibrated price is one price of the ladder.
struct PriceBand {
  race::Price price;
  int32_t runners = 0;
  double chance = 0.0;  // the sum of their calibrated chances
  double won = 0.0;     // their wins, a dead heat of k counting 1/k each
  double MeanChance() const { return runners > 0 ? chance / runners : 0.0; }
  double ShareWon() const { return runners > 0 ? won / runners : 0.0; }
  // sqrt(mean chance * (1 - mean chance) / runners); 0 for no runners.
  double StandardError() const;
  // |share won - mean chance| > 2 standard errors; never for no runners.
  bool Flagged() const;
};

// A refit of the walk forward that did not converge.
struct FailedFit {
  chancemodel::RaceDate day;  // the first day it was to price
  int32_t races = 0;          // the races it was fitted on
  int32_t iterations = 0;     // Newton steps taken
  // The first day priced by the model that priced its races instead; none
  // when no model had been fitted yet (its races are unpriced).
  std::optional<chancemodel::RaceDate> pricedBy;
};

struct CalibratedRecord {
  int32_t races = 0;     // races priced (of those scored)
  int32_t unpriced = 0;  // races scored before the first model could be fitted
  int32_t models = 0;    // models fitted on the way
  std::vector<FailedFit> failed;
  // The factor on the last model's scores that the races priced before it
  // called for (1: none; see chancemodel/shrink.h).
  double shrink = 1.0;
  // The selections of the method's record, with the runners of each race
  // ordered by calibrated chance, the likeliest first: "top-rated" is the
  // calibrated selection, "at a value price" its starting price longer than
  // its calibrated price (the SP is known only at the off), "10 clear" its
  // calibrated chance at least 10 points (percent) above the second's.
  performance::Record record;
  std::vector<PriceBand> calibration;  // the ladder's prices that priced a runner, shortest first
  // On the races priced, each against the result.
  performance::ProbabilityScore calibrated;
  performance::ProbabilityScore method;  // the forecast prices, normalised in each race
  performance::ProbabilityScore market;  // the starting prices, normalised
  bool withMarket = false;               // the with-market walk forward was run
  performance::ProbabilityScore calibratedWithMarket;  // on the races both priced
  int32_t withMarketRaces = 0;
  int32_t withMarketModels = 0;
  std::vector<FailedFit> withMarketFailed;
  // The last model with the market: its weight per unit of the market's log
  // chance (1 would take the market as it is; the shrink leaves it alone),
  // and the shrink on the form's part of its scores.
  double marketWeight = 0.0;
  double withMarketShrink = 1.0;
  ValueBets valueBets;  // "chance × SP above 1" on the races both priced
};

struct RecordOptions {
  bool withMarket = false;
  // Its fit's threads are those the fits are read on (0: one a core).
  chancemodel::WalkForwardOptions walk;
};

// The record of the races scored, in date order (those of a day in the order
// given), each priced by a model of every race given before its day.
CalibratedRecord ScoreCalibrated(const PastRaces& races, const RecordOptions& options = {});

}  // namespace calibrated

// HeldOut: what each feature of a model adds on races it was not fitted on.
// The races are split by date, whole days on either side: a model is fitted
// on the earlier races (about the first seven in ten) and scored on the later
// ones, then fitted again on the same races without each feature in turn. A
// feature's worth is the held-out log loss per race without it less that
// with it (above 0: the feature helps on races it has not seen), with the
// standard error of the mean of the per-race differences; a feature that
// does not help is one a model could do without. The full model reads the
// form candidates that earn their place on the races it is fitted on alone
// (SelectFeatures, on an inner split of them); a candidate that varies but
// was not kept is measured added to it. A model with the market is also
// held against the market's own chances on the same races.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "chancemodel/features.h"
#include "chancemodel/fit.h"
#include "chancemodel/race_date.h"
#include "chancemodel/race_sample.h"

namespace chancemodel {

// Of the races with a winner, the share held out (the split moves on to the
// end of its day).
inline constexpr double kHeldOutShare = 0.3;
// Held-out races needed for a measure worth printing.
inline constexpr int32_t kMinimumHeldOut = 100;

struct FeatureWorth {
  Feature feature{};
  bool fitted = false;        // the fit without it converged (else the rest is 0)
  double logLossWithout = 0;  // held out, per race
  double gain = 0;            // logLossWithout less the full model's: above 0 it helps
  double standardError = 0;   // of gain, from the per-race differences
  bool candidate = false;     // a form candidate (see SelectFeatures)
  bool kept = true;  // the full model reads it (a candidate's "without" is then the model less it)
};

struct HeldOutWorth {
  int32_t fitRaces = 0;  // races fitted on (those with a winner)
  int32_t heldOutRaces = 0;
  RaceDate lastFitted;     // the last day fitted on
  RaceDate firstHeldOut;   // the first day held out
  double logLoss = 0;      // of the full model, per held-out race
  double nullLogLoss = 0;  // with every runner alike
  // With the market: the market's own normalised chances on the same races,
  // the full model less the market (below 0: the model beats it) with its
  // standard error, and the full model's weight per unit of the market's log
  // chance.
  std::optional<double> marketLogLoss;
  double againstMarket = 0;
  double againstMarketError = 0;
  double marketWeight = 0;
  // In the model's order, then the candidates that vary and were not kept.
  std::vector<FeatureWorth> features;
};

// The worth of each feature the fit reads (options.withMarket chooses them).
// None when the races are too few for both sides (kMinimumRaces fitted on,
// kMinimumHeldOut held out), or the full fit does not converge.
std::optional<HeldOutWorth> MeasureHeldOut(std::span<const RaceSample> races,
                                           const FitOptions& options = {});

}  // namespace chancemodel

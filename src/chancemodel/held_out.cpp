/*
 * Splits the informative races by date, fits on the earlier side and scores on the later one. The
 * races are stacked once, in date order and with every column that may be needed, so each fit is a
 * choice of columns over the same leading races. The full model's per-race losses are the shared
 * yardstick: each refit, and the market, is scored on the same held-out races in the same order,
 * which lets the differences be taken race by race.
 */
#include "chancemodel/held_out.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <tuple>
#include <utility>

#include "chancemodel/feature_selection.h"
#include "chancemodel/model.h"
#include "chancemodel/paired_difference.h"
#include "chancemodel/stacked_races.h"

namespace chancemodel {

namespace {

// The race's log loss under the chances: -(1 / k) log chance for each of
// its k winners.
double LogLoss(const RaceSample& race, const std::vector<double>& chances) {
  // Dividing by the winner count needs at least one winner, which the IsInformative filter sees
  // to. In a dead heat of two, each winner's log counts half.
  const double share = 1.0 / static_cast<double>(WinnerCount(race));
  double loss = 0.0;
  for (std::size_t i = 0; i < chances.size() && i < race.won.size(); ++i) {
    if (race.won[i]) {
      // The floor keeps the log finite when a winner's chance has underflowed to 0, so one race
      // cannot turn the mean infinite.
      loss -= share * std::log(std::max(chances[i], 1e-300));
    }
  }
  return loss;
}

// Each held-out race's log loss under the model.
std::vector<double> Losses(const Model& model, std::span<const RaceSample* const> heldOut) {
  std::vector<double> losses;
  losses.reserve(heldOut.size());
  for (const RaceSample* race : heldOut) {
    losses.push_back(LogLoss(*race, Chances(model, race->runners)));
  }
  return losses;
}

double Mean(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

}  // namespace

std::optional<HeldOutWorth> MeasureHeldOut(std::span<const RaceSample> races,
                                           const FitOptions& options) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < races.size(); ++i) {
    if (IsInformative(races[i])) {
      order.push_back(i);
    }
  }
  // The split and the stacking both rely on date order; stability keeps races of one day in their
  // input order, so the result is repeatable.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return races[a].date < races[b].date; });
  const std::size_t n = order.size();
  auto cut = static_cast<std::size_t>(std::ceil((1.0 - kHeldOutShare) * static_cast<double>(n)));
  // Moves the cut forward until the races on either side of it have different dates. With 1005
  // races it starts at 704; if positions 703 to 706 share a day, it ends at 707.
  while (cut > 0 && cut < n && !(races[order[cut - 1]].date < races[order[cut]].date)) {
    ++cut;
  }
  // Also catches a cut that ran to the end, so order[cut] exists below and the means never divide
  // by 0.
  if (cut < static_cast<std::size_t>(kMinimumRaces) ||
      n - cut < static_cast<std::size_t>(kMinimumHeldOut)) {
    return std::nullopt;
  }
  std::vector<const RaceSample*> heldOut;
  for (std::size_t k = cut; k < n; ++k) {
    heldOut.push_back(&races[order[k]]);
  }

  const std::vector<Feature> always = FeaturesRead(options.withMarket);
  std::vector<Feature> columns = always;
  const std::vector<Feature> candidates = CandidateFeatures();
  columns.insert(columns.end(), candidates.begin(), candidates.end());
  const StackedRaces stacked = StackRaces(races, order, columns);
  const auto fitRaces = static_cast<Eigen::Index>(cut);
  // Selection is given only the first fitRaces races, so the held-out ones have no say in which
  // candidates are read.
  const std::vector<Feature> read = SelectFeatures(stacked, fitRaces, always, options).features;
  const auto fitted = [&](const std::vector<Feature>& features,
                          const std::optional<Model>& start) -> std::optional<Model> {
    FitOptions fitOptions = options;
    // The start only shortens the search: the refits below begin from the full model, whose
    // weights are mostly close to theirs.
    fitOptions.start = start;
    FitResult fit = FitStacked(ColumnsOf(stacked, features, fitRaces), fitRaces, fitOptions);
    if (fit.refusal != Refusal::kNone) {
      return std::nullopt;
    }
    return std::move(fit.model);
  };
  const std::optional<Model> full = fitted(read, options.start);
  if (!full) {
    return std::nullopt;
  }

  HeldOutWorth out;
  out.fitRaces = static_cast<int32_t>(cut);
  out.heldOutRaces = static_cast<int32_t>(n - cut);
  out.lastFitted = races[order[cut - 1]].date;
  out.firstHeldOut = races[order[cut]].date;
  const std::vector<double> losses = Losses(*full, heldOut);
  out.logLoss = Mean(losses);
  double nullLoss = 0.0;
  for (const RaceSample* race : heldOut) {
    // With N runners alike each has a chance of 1/N, so the loss is log N whoever won: about 2.08
    // for 8 runners.
    nullLoss += std::log(static_cast<double>(race->runners.size()));
  }
  out.nullLogLoss = nullLoss / static_cast<double>(heldOut.size());

  if (options.withMarket) {
    // The market alone: its log chances with a weight of 1, renormalised.
    Model market;
    // A mean of 0 and a scale of 1 make the score the log chance itself, and with lows and highs
    // left empty Scores does not clamp it.
    market.features = {Feature::kMarketLogChance};
    market.weights = {1.0};
    market.means = {0.0};
    market.scales = {1.0};
    const std::vector<double> marketLosses = Losses(market, heldOut);
    out.marketLogLoss = Mean(marketLosses);
    std::tie(out.againstMarket, out.againstMarketError) = PairedDifference(losses, marketLosses);
    const auto at =
        std::find(full->features.begin(), full->features.end(), Feature::kMarketLogChance);
    // RawWeight does not check its index, so this needs the market feature to be among those the
    // full model reads.
    out.marketWeight = RawWeight(*full, static_cast<std::size_t>(at - full->features.begin()));
  }

  for (const Feature feature : read) {
    FeatureWorth worth;
    worth.feature = feature;
    std::vector<Feature> without;
    std::copy_if(read.begin(), read.end(), std::back_inserter(without),
                 [&](Feature f) { return f != feature; });
    // When the refit is refused the feature is still listed, with fitted false and its figures at
    // 0.
    if (const std::optional<Model> less = fitted(without, full)) {
      const std::vector<double> lossesWithout = Losses(*less, heldOut);
      worth.fitted = true;
      worth.logLossWithout = Mean(lossesWithout);
      std::tie(worth.gain, worth.standardError) = PairedDifference(lossesWithout, losses);
    }
    worth.candidate = IsCandidate(feature);
    out.features.push_back(worth);
  }
  // The candidates that vary and were left out: what each would add.
  for (const Feature feature : candidates) {
    if (std::find(read.begin(), read.end(), feature) != read.end() ||
        !Varies(stacked, feature, fitRaces)) {
      continue;
    }
    FeatureWorth worth;
    worth.feature = feature;
    worth.candidate = true;
    worth.kept = false;
    std::vector<Feature> with = read;
    with.push_back(feature);
    if (const std::optional<Model> more = fitted(with, full)) {
      worth.fitted = true;
      // Here the full model is the side without the feature, so the arguments swap and a gain
      // above 0 still means it helps: 1.90 without and 1.88 with it gives 0.02.
      worth.logLossWithout = out.logLoss;
      std::tie(worth.gain, worth.standardError) = PairedDifference(losses, Losses(*more, heldOut));
    }
    out.features.push_back(worth);
  }
  return out;
}

}  // namespace chancemodel

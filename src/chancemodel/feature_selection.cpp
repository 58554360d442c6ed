/*
 * Decides which candidate groups join the features always read, by comparing per-race losses on
 * later races. SelectFeatures drops candidates that never vary, cuts the races at a day boundary,
 * fits the base model on the early side through ColumnsOf and FitStacked, and scores it on the
 * late side with LossesOf. It then does the same once for each group added to that base, and
 * merges the groups that pass. Races must be in date order, and stacked must have a column for
 * each feature fitted.
 */
#include "chancemodel/feature_selection.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "chancemodel/held_out.h"
#include "chancemodel/model.h"
#include "chancemodel/paired_difference.h"

namespace chancemodel {

namespace {

// Returns nothing for a feature that is not stacked. LossesOf and ColumnsOf dereference the result
// directly, so their features must all be present; Varies accepts a missing one.
std::optional<std::size_t> ColumnOf(const StackedRaces& stacked, Feature feature) {
  const auto at = std::find(stacked.features.begin(), stacked.features.end(), feature);
  if (at == stacked.features.end()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(at - stacked.features.begin());
}

// The log loss of each of races [first, end) of stacked under the model
// (whose features are all columns of stacked).
std::vector<double> LossesOf(const Model& model, const StackedRaces& stacked, Eigen::Index first,
                             Eigen::Index end) {
  std::vector<std::size_t> columns;
  for (const Feature feature : model.features) {
    columns.push_back(*ColumnOf(stacked, feature));
  }
  // Values are limited only when the model has a low and a high for each feature; otherwise they
  // are read as they are.
  const bool bounded =
      model.lows.size() == model.features.size() && model.highs.size() == model.features.size();
  std::vector<double> losses;
  std::vector<double> scores;
  for (Eigen::Index r = first; r < end; ++r) {
    const Eigen::Index from = stacked.starts[static_cast<std::size_t>(r)];
    const Eigen::Index to = stacked.starts[static_cast<std::size_t>(r) + 1];
    scores.clear();
    for (Eigen::Index row = from; row < to; ++row) {
      double score = 0.0;
      for (std::size_t i = 0; i < columns.size(); ++i) {
        double x = stacked.x(row, static_cast<Eigen::Index>(columns[i]));
        if (bounded) {
          x = std::clamp(x, model.lows[i], model.highs[i]);
        }
        // Standardises with the model's own mean and scale, not those of the races scored: weight
        // 0.5, value 12, mean 10 and scale 4 add 0.25.
        score += model.weights[i] * (x - model.means[i]) / model.scales[i];
      }
      scores.push_back(score);
    }
    const std::vector<double> chances = ChancesFromScores(scores);
    double loss = 0.0;
    for (Eigen::Index row = from; row < to; ++row) {
      const double share = stacked.outcome(row);
      if (share > 0.0) {
        // The shares weight the winners of a dead heat: two with chances 0.25 and 0.5 give 0.5 ×
        // 1.386 + 0.5 × 0.693 = 1.04. The floor keeps the loss finite when a winner's chance
        // underflows to 0.
        loss -= share * std::log(std::max(chances[static_cast<std::size_t>(row - from)], 1e-300));
      }
    }
    losses.push_back(loss);
  }
  return losses;
}

// `features` with `added`, in the order of Feature after those always read.
std::vector<Feature> With(std::span<const Feature> always, std::vector<Feature> candidates) {
  // Only the candidates are sorted; those always read keep the caller's order. Duplicates are not
  // removed.
  std::sort(candidates.begin(), candidates.end());
  std::vector<Feature> features(always.begin(), always.end());
  features.insert(features.end(), candidates.begin(), candidates.end());
  return features;
}

}  // namespace

// Built on the first call and kept for the program's life, so references to it stay valid.
// GroupTrial::group is an index into this order.
const std::vector<CandidateGroup>& CandidateGroups() {
  static const std::vector<CandidateGroup> groups{
      {"official rating",
       {Feature::kRatingAboveField, Feature::kRatingUnknown, Feature::kRatingChange}},
      {"beaten distances", {Feature::kLogBeatenInForm, Feature::kBeatenUnknown}},
      {"class", {Feature::kClassDrop}},
      {"weight", {Feature::kWeightChange}},
      {"trip", {Feature::kPlacedAtTrip}},
      {"course and distance", {Feature::kCourseDistanceWinner}},
      {"field size", {Feature::kRatingShareByLogField}},
  };
  return groups;
}

std::vector<Feature> CandidateFeatures() {
  std::vector<Feature> features;
  for (const CandidateGroup& group : CandidateGroups()) {
    features.insert(features.end(), group.features.begin(), group.features.end());
  }
  // Sorted so that the column order does not depend on how the groups are listed.
  std::sort(features.begin(), features.end());
  return features;
}

// Relies on the candidates being numbered from kFeatureCount upwards in Feature, after all the
// others.
bool IsCandidate(Feature feature) {
  return static_cast<std::size_t>(feature) >= kFeatureCount;
}

// Copies, so the result does not depend on stacked afterwards. The columns come out in the order
// of features, whatever their order in stacked.
StackedRaces ColumnsOf(const StackedRaces& stacked, std::span<const Feature> features,
                       Eigen::Index races) {
  StackedRaces out;
  out.features.assign(features.begin(), features.end());
  const auto count = static_cast<std::size_t>(races);
  const Eigen::Index rows = stacked.starts[count];
  std::vector<Eigen::Index> from;
  for (const Feature feature : features) {
    from.push_back(static_cast<Eigen::Index>(*ColumnOf(stacked, feature)));
  }
  const auto columns = static_cast<Eigen::Index>(features.size());
  out.x.resize(rows, columns);
  // Row by row, as both are laid out.
  for (Eigen::Index row = 0; row < rows; ++row) {
    // Plain pointers work only because the values of a row lie next to each other in both
    // matrices.
    const double* in = stacked.x.row(row).data();
    double* to = out.x.row(row).data();
    for (Eigen::Index c = 0; c < columns; ++c) {
      to[c] = in[from[static_cast<std::size_t>(c)]];
    }
  }
  // One entry more than races, for the end of the last: starts of 0, 8 and 15 describe two races
  // and 15 rows.
  out.starts.assign(stacked.starts.begin(),
                    stacked.starts.begin() + static_cast<std::ptrdiff_t>(count + 1));
  out.outcome = stacked.outcome.head(rows);
  out.dates.assign(stacked.dates.begin(),
                   stacked.dates.begin() + static_cast<std::ptrdiff_t>(count));
  out.nullLogLikelihood.assign(
      stacked.nullLogLikelihood.begin(),
      stacked.nullLogLikelihood.begin() + static_cast<std::ptrdiff_t>(count + 1));
  return out;
}

bool Varies(const StackedRaces& stacked, Feature feature, Eigen::Index races) {
  const std::optional<std::size_t> column = ColumnOf(stacked, feature);
  const Eigen::Index rows = stacked.starts[static_cast<std::size_t>(races)];
  // An empty column has no minimum or maximum to take, so it must be caught here.
  if (!column || rows == 0) {
    return false;
  }
  const auto values = stacked.x.col(static_cast<Eigen::Index>(*column)).head(rows);
  return values.minCoeff() < values.maxCoeff();
}

// Until the base fit succeeds, each early return leaves features equal to always and made false,
// except where no candidate varies.
Selection SelectFeatures(const StackedRaces& stacked, Eigen::Index races,
                         std::span<const Feature> always, const FitOptions& options) {
  Selection selection;
  selection.features.assign(always.begin(), always.end());
  const std::vector<CandidateGroup>& groups = CandidateGroups();
  // Filled before any return, so that callers find one trial per group even when none was run.
  for (std::size_t g = 0; g < groups.size(); ++g) {
    selection.trials.push_back({.group = g});
  }
  // The candidates that vary at all: without any, nothing to choose.
  std::vector<std::vector<Feature>> varying(groups.size());
  bool any = false;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (const Feature feature : groups[g].features) {
      if (Varies(stacked, feature, races)) {
        varying[g].push_back(feature);
        any = true;
      }
    }
  }
  if (!any) {
    selection.made = true;
    return selection;
  }
  // The split, at the end of a day.
  const auto n = static_cast<std::size_t>(races);
  auto cut = static_cast<std::size_t>(std::ceil((1.0 - kHeldOutShare) * static_cast<double>(n)));
  // Moves the cut forward until it falls between two days, so no day is both fitted and scored.
  // With a held-out share of 0.3, 1001 races start at 701; if races 699 to 703, counted from 0,
  // share a day, the cut becomes 704. If the last day reaches back over the cut, nothing is left
  // to hold out.
  while (cut > 0 && cut < n && !(stacked.dates[cut - 1] < stacked.dates[cut])) {
    ++cut;
  }
  if (cut < static_cast<std::size_t>(kMinimumRaces) ||
      n - cut < static_cast<std::size_t>(kMinimumHeldOut)) {
    return selection;
  }
  // Hands the fit only the races before cut, so the later ones cannot influence the weights, means
  // or scales.
  const auto fitted = [&](const std::vector<Feature>& features,
                          const std::optional<Model>& start) -> std::optional<Model> {
    const StackedRaces columns = ColumnsOf(stacked, features, static_cast<Eigen::Index>(cut));
    FitOptions fitOptions = options;
    fitOptions.start = start;
    FitResult fit = FitStacked(columns, static_cast<Eigen::Index>(cut), fitOptions);
    if (fit.refusal != Refusal::kNone) {
      return std::nullopt;
    }
    return std::move(fit.model);
  };
  const std::vector<Feature> base(always.begin(), always.end());
  const std::optional<Model> without = fitted(base, options.start);
  if (!without) {
    return selection;
  }
  selection.made = true;
  const auto first = static_cast<Eigen::Index>(cut);
  // Computed once for all the groups. The losses are in race order, as are those of each trial,
  // which lets them be paired race by race.
  const std::vector<double> baseLosses = LossesOf(*without, stacked, first, races);
  std::vector<Feature> kept;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (varying[g].empty()) {
      continue;
    }
    // Each group is added to the base alone, not to the groups already kept, so the order of
    // trials does not change the outcome. The base model is given as the start.
    const std::optional<Model> with = fitted(With(always, varying[g]), without);
    if (!with) {
      continue;
    }
    GroupTrial& trial = selection.trials[g];
    trial.tried = true;
    std::tie(trial.gain, trial.standardError) =
        PairedDifference(baseLosses, LossesOf(*with, stacked, first, races));
    // Strictly greater: with a standard error of 0.003 a gain of 0.004 is kept and 0.002 is not,
    // and a gain of 0 with no error is not kept either.
    trial.kept = trial.gain > trial.standardError;
    if (trial.kept) {
      kept.insert(kept.end(), varying[g].begin(), varying[g].end());
    }
  }
  selection.features = With(always, kept);
  return selection;
}

}  // namespace chancemodel

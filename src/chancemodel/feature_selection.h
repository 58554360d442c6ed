// FeatureSelection: which of the form candidates a model reads. Each group
// of candidates (the official rating's three, the beaten distances' two, and
// one each of the others) earns its place on races the fit has not seen:
// the races a model is to learn from are split by date, whole days on
// either side (about the first seven in ten, then the rest), a model of the
// features it always reads is fitted on the earlier ones, then again with
// the group added, and the group is kept when it lowers the log loss of the
// later races by more than one standard error of the per-race differences.
// A candidate that never varies over the races is never tried, so races
// that give no figures fit the features they always did.
#pragma once

#include <Eigen/Dense>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "chancemodel/features.h"
#include "chancemodel/fit.h"
#include "chancemodel/stacked_races.h"

namespace chancemodel {

struct CandidateGroup {
  std::string_view name;
  std::vector<Feature> features;
};

// The groups, in the order they are tried.
const std::vector<CandidateGroup>& CandidateGroups();
// Their features, in the order of Feature.
std::vector<Feature> CandidateFeatures();
bool IsCandidate(Feature feature);

// The columns `features` (each one of stacked's) of the first `races` races.
StackedRaces ColumnsOf(const StackedRaces& stacked, std::span<const Feature> features,
                       Eigen::Index races);

// Whether the column of the feature takes two values or more over the first
// `races` races (false for one stacked does not hold).
bool Varies(const StackedRaces& stacked, Feature feature, Eigen::Index races);

struct GroupTrial {
  std::size_t group = 0;  // in CandidateGroups()
  bool tried = false;     // some feature of it varies and the fit with it converged
  double gain = 0.0;      // held-out log loss per race without it less with it
  double standardError = 0.0;
  bool kept = false;
};

struct Selection {
  // The features to fit: those always read, then the candidates kept, in
  // the order of Feature.
  std::vector<Feature> features;
  std::vector<GroupTrial> trials;  // one per group
  // The races sufficed for the split and the fit without the candidates
  // converged (or no candidate varies): the choice was made, not defaulted.
  bool made = false;
};

// The selection on the first `races` races of stacked (in date order),
// whose columns hold `always` and the candidates. With too few races for
// both sides of the split (kMinimumRaces, kMinimumHeldOut), or when the fit
// of `always` alone does not converge, no candidate is kept.
Selection SelectFeatures(const StackedRaces& stacked, Eigen::Index races,
                         std::span<const Feature> always, const FitOptions& options);

}  // namespace chancemodel

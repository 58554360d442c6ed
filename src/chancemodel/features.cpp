/*
 * Turns a runner's rating steps and form into the numbers the chance model reads, and maps
 * features to and from their text names. FeaturesOf works on one runner at a time, with the points
 * from RankingPointsOf passed in by the caller. The market feature needs the whole field, so
 * SetMarketChances writes it in a separate step.
 */
#include "chancemodel/features.h"

#include <algorithm>
#include <cmath>

namespace chancemodel {

namespace {

// Indexed by the value of Feature, so the order must match the enum. A missing entry would still
// compile and leave an empty name at the end.
constexpr std::array<std::string_view, kEveryFeatureCount> kNames{
    "base",
    "weightPoints",
    "marketPoints",
    "absencePoints",
    "coursePoints",
    "distancePoints",
    "oddsPoints",
    "trendPoints",
    "floorPoints",
    "rankingPoints",
    "noPastRace",
    "logRatingShare",
    "logDaysSinceRun",
    "wonLastTime",
    "placedLastTime",
    "winsInForm",
    "marketLogChance",
    // The form candidates.
    "ratingAboveField",
    "ratingUnknown",
    "ratingChange",
    "logBeatenInForm",
    "beatenUnknown",
    "classDrop",
    "weightChange",
    "placedAtTrip",
    "courseDistanceWinner",
    "shareByLogField",
};

double Flag(bool on) {
  return on ? 1.0 : 0.0;
}

}  // namespace

std::string_view FeatureName(Feature feature) {
  return kNames[static_cast<std::size_t>(feature)];
}

// The match is exact, including case.
std::optional<Feature> FeatureNamed(std::string_view name) {
  for (std::size_t i = 0; i < kEveryFeatureCount; ++i) {
    if (kNames[i] == name) {
      return static_cast<Feature>(i);
    }
  }
  return std::nullopt;
}

Features FeaturesOf(const rating::RatingSteps& steps, int32_t rankingPoints, const Extras& extras) {
  Features f;
  // Without a past race the steps have nothing to report, and kNoPastRace below marks the case for
  // the model.
  if (!steps.noPastRace) {
    f[Feature::kBase] = steps.base;
    f[Feature::kWeightPoints] = steps.weightPoints;
    f[Feature::kMarketPoints] = steps.marketPoints;
    f[Feature::kAbsencePoints] = steps.absencePoints;
    f[Feature::kCoursePoints] = steps.coursePoints;
    f[Feature::kDistancePoints] = steps.distancePoints;
    f[Feature::kOddsPoints] = steps.oddsPoints;
    f[Feature::kTrendPoints] = steps.trendPoints;
    f[Feature::kFloorPoints] = steps.floorPoints;
    const int32_t days = extras.daysSinceLastRun.value_or(steps.daysSinceLastRace);
    // Negative day counts become 0, whose logarithm here is 0.
    f[Feature::kLogDaysSinceRun] = std::log1p(static_cast<double>(std::clamp(days, 0, kDaysCap)));
  }
  f[Feature::kRankingPoints] = rankingPoints;
  f[Feature::kNoPastRace] = Flag(steps.noPastRace);

  const double rating = std::max(0.0, static_cast<double>(int32_t{steps.rating} + rankingPoints));
  const double field = std::max(0.0, static_cast<double>(extras.fieldRating)) +
                       std::max(1.0, static_cast<double>(extras.fieldSize));
  // The 1 added for each runner keeps the logarithm finite at a rating of 0. Rating 79 in a field
  // of 8 totalling 392 gives 80 / 400, so log 0.2 = -1.61. The inner maximum holds the share to 1
  // at most.
  f[Feature::kLogRatingShare] = std::log((rating + 1.0) / std::max(field, rating + 1.0));

  const int16_t last = extras.placings[0];
  f[Feature::kWonLastTime] = Flag(last == 1);
  f[Feature::kPlacedLastTime] = Flag(last == 2 || last == 3);
  f[Feature::kWinsInForm] =
      static_cast<double>(std::count(extras.placings.begin(), extras.placings.end(), int16_t{1}));
  return f;
}

// Only the winner of a challenge gains points here: a challenger rated 70 who wins and is then
// rated 73 gets 3, the loser 0. An entry that wins both challenges gets the sum.
int32_t RankingPointsOf(const rating::RankingSteps& ranking, int16_t entry) {
  int32_t points = 0;
  for (const rating::Challenge* c : {&ranking.thirdAgainstSecond, &ranking.secondAgainstFirst}) {
    if (!c->made) {
      continue;
    }
    if (c->challengerWon && c->challenger == entry) {
      points += int32_t{c->ratingAfter} - c->challengerRating;
    } else if (!c->challengerWon && c->defender == entry) {
      points += int32_t{c->ratingAfter} - c->defenderRating;
    }
  }
  return points;
}

void SetMarketChances(std::span<Features> field, std::span<const double> spChances) {
  double total = 0.0;
  for (std::size_t i = 0; i < field.size() && i < spChances.size(); ++i) {
    total += std::max(0.0, spChances[i]);
  }
  for (std::size_t i = 0; i < field.size(); ++i) {
    double share = 1.0 / static_cast<double>(field.size());
    if (total > 0.0) {
      share = i < spChances.size() ? std::max(0.0, spChances[i]) / total : 0.0;
    }
    field[i][Feature::kMarketLogChance] = std::log(std::max(share, kMarketChanceFloor));
  }
}

}  // namespace chancemodel

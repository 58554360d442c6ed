// Features: what the chance model knows of one runner before its race, as
// numbers: the points of each step of its rating, the points the ranking gave
// it, whether it has a record, the method's own forecast share, how fresh it
// is and how it finished last time; and, for a model fitted with the market,
// the log of its share of the starting-price market.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "rating/ranking_steps.h"
#include "rating/rating_steps.h"

namespace chancemodel {

// The features, in the order a model keeps them. A feature that is the same
// for every runner of a race (the field size itself) cancels out of the
// chances, so the field size enters only through the rating share.
enum class Feature : uint8_t {
  // The rating's own steps, as the rating recorded their points. Each is a
  // weight the method fixed by hand; fitted, each gets the weight the
  // results give it.
  kBase,            // the centre of its past starting-price chances: the old market's view
  kWeightPoints,    // standard weight less weight carried
  kMarketPoints,    // the steady-market bonus or penalty
  kAbsencePoints,   // -10 after more than 56 days off
  kCoursePoints,    // the listed-course bonus or penalty of its last win
  kDistancePoints,  // -10 with no past race within a furlong of today's
  kOddsPoints,      // -20 when every past price was beyond 99/1
  kTrendPoints,     // the market trend added to a rating above 25
  kFloorPoints,     // what the floor at 0 added back
  kRankingPoints,   // what the adjustment of close ratings gave it
  // Its record.
  kNoPastRace,  // 1 for a runner with no past race (every point above is 0)
  // The method's forecast: log((rating + 1) / (field's ratings + field size)),
  // its share of the field's total rating, softened so that a rating of 0 has
  // a finite log. The rating itself is the sum of the points above and adds
  // nothing to them; its share of the field is what the forecast price says.
  kLogRatingShare,
  // Freshness: log(1 + days since its last run, capped at 365). The absence
  // step is a single cliff at 56 days; this lets the results draw the curve.
  kLogDaysSinceRun,
  // Its last placings, which the rating reads only through the going and
  // the merit points.
  kWonLastTime,     // 1 when it won its last race
  kPlacedLastTime,  // 1 when it was second or third last time
  kWinsInForm,      // wins among its last three races
  // The market today (a model fitted "with the market" only): the log of its
  // starting-price chance normalised over the field, floored at
  // kMarketChanceFloor.
  kMarketLogChance,
  // The form the book holds of the runner's past races (see form_features.h):
  // candidates that a model reads only where they earn their place on races
  // it has not seen.
  kRatingAboveField,       // its last official rating less the field's mean of them
  kRatingUnknown,          // 1 when none of its past races gave an official rating
  kRatingChange,           // its last official rating less the one before
  kLogBeatenInForm,        // the mean of log(1 + lengths beaten, capped) over its last three
  kBeatenUnknown,          // 1 when none of its last three gave a beaten distance
  kClassDrop,              // today's class number less the last race's: above 0 it drops
  kWeightChange,           // pounds carried today less last time
  kPlacedAtTrip,           // 1 when it won or placed within a furlong of today's trip
  kCourseDistanceWinner,   // 1 when it won at today's course over today's distance
  kRatingShareByLogField,  // kLogRatingShare times the log of the field size
};

// The features a model fitted before the form candidates reads: the
// method's and the market's.
inline constexpr std::size_t kFeatureCount = 17;
// The features of the method alone: all but the market.
inline constexpr std::size_t kMethodFeatureCount = 16;
// Every feature, the form candidates after the market.
inline constexpr std::size_t kEveryFeatureCount = 27;
inline constexpr int32_t kDaysCap = 365;
inline constexpr double kMarketChanceFloor = 0.001;

// The feature's name as a model stores it, e.g. "weightPoints".
std::string_view FeatureName(Feature feature);
// The feature of that name; none for a name this program does not know.
std::optional<Feature> FeatureNamed(std::string_view name);

// One runner's value of every feature, indexed by Feature.
struct Features {
  std::array<double, kEveryFeatureCount> values{};
  double& operator[](Feature f) { return values[static_cast<std::size_t>(f)]; }
  double operator[](Feature f) const { return values[static_cast<std::size_t>(f)]; }
};

// What else is known of a runner before the race, besides its rating steps.
struct Extras {
  int16_t fieldSize = 0;    // runners in the race
  int32_t fieldRating = 0;  // the sum of the field's ratings, after the ranking
  // Days since its last run from real dates, when they are known; otherwise
  // the rating's own count from day numbers is taken.
  std::optional<int32_t> daysSinceLastRun;
  // Its last three placings, the last race first: 1, 2, 3, ...; 0 for a race
  // it did not finish or did not run.
  std::array<int16_t, 3> placings{};
};

// The features of one runner, the market feature left at 0.
Features FeaturesOf(const rating::RatingSteps& steps, int32_t rankingPoints, const Extras& extras);

// The points the adjustment of close ratings gave the runner entered as
// `entry` (1 to 14): 0 unless a challenge changed its rating.
int32_t RankingPointsOf(const rating::RankingSteps& ranking, int16_t entry);

// Sets the market feature of each runner of a field from the chances its
// starting price implies (0 to 1 each, in field order), normalised to sum to
// 1 so that the bookmakers' margin drops out. A field whose chances do not
// add up to more than 0 gets equal shares.
void SetMarketChances(std::span<Features> field, std::span<const double> spChances);

}  // namespace chancemodel

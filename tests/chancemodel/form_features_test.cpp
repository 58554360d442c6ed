/*
 * Checks how past races become a runner's form figures, and how those figures become numbers in
 * the feature vectors of a field. FormOf is run on hand-made run lists against today's race, and
 * its optional results are compared one by one with a table. SetFormFeatures then writes forms
 * into a field whose rating shares are already filled in, because one form feature is derived from
 * that share. The last test takes feature names there and back.
 */
#include "chancemodel/form_features.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using chancemodel::Feature;
using chancemodel::Features;
using chancemodel::FormOf;
using chancemodel::PriorRun;
using chancemodel::RunnerForm;
using chancemodel::TodayRun;

// Today: 8 furlongs at York in a class 4 race, carrying 9-4 (130 lb).
constexpr TodayRun kToday{.course = "York", .furlongs = 8, .raceClass = 4, .weightPounds = 130};

// The defaults mean the figure was not given: 0 for rating, class and weight, but -1 for the
// beaten distance. A beaten distance of 0 is a real reading and adds log(1 + 0) = 0 to the mean,
// so it must not be used for a missing one.
PriorRun Past(std::string_view course, int16_t furlongs, int16_t placing, int16_t rating = 0,
              int16_t beaten = -1, int16_t raceClass = 0, int16_t pounds = 0) {
  return {.course = course,
          .furlongs = furlongs,
          .placing = placing,
          .officialRating = rating,
          .beatenTenths = beaten,
          .raceClass = raceClass,
          .weightPounds = pounds};
}

// A member left out of expected is still compared, so each row also states which figures must stay
// unknown.
struct FormCase {
  const char* what;
  std::vector<PriorRun> runs;  // newest first
  RunnerForm expected;
};

TEST(FormOf, EachFigureFromThePastRacesThatGiveIt) {
  // The log of 1 + 3 lengths, from 30 tenths. In the beaten-distance row the newest three races
  // hold 30, 0 and -1 tenths: the -1 uses up a place in the window but is not averaged, and the
  // fourth race's 200 is never reached, giving (log 4 + 0) / 2.
  const double log3 = std::log1p(3.0);
  // Differences are signed as today minus the last race for class and weight (4 - 2 = 2, 130 - 126
  // = 4) and as newer minus older for ratings (75 - 80 = -5). A placing of 1 to 3 within one
  // furlong of today's 8 counts as placed at the trip, however old the race is.
  const std::vector<FormCase> cases = {
      {"no past race: nothing known", {}, {}},
      {"the last rating, and its change from the one before",
       {Past("ASCOT", 6, 4, 82), Past("ASCOT", 6, 2, 78), Past("ASCOT", 6, 2, 70)},
       {.officialRating = 82, .ratingChange = 4, .placedAtTrip = false}},
      {"a race without a rating is passed over for both",
       {Past("ASCOT", 6, 4, 0), Past("ASCOT", 6, 4, 75), Past("ASCOT", 6, 4, 0),
        Past("ASCOT", 6, 4, 80)},
       {.officialRating = 75, .ratingChange = -5}},
      {"one rating: no change",
       {Past("ASCOT", 6, 4, 0), Past("ASCOT", 6, 4, 75)},
       {.officialRating = 75}},
      {"beaten distances: the mean of log(1 + lengths) of the last three that give one",
       {Past("ASCOT", 6, 5, 0, 30), Past("ASCOT", 6, 1, 0, 0), Past("ASCOT", 6, 4, 0, -1),
        Past("ASCOT", 6, 9, 0, 200)},
       {.logBeaten = log3 / 2}},
      {"beaten by more than the cap reads as the cap",
       {Past("ASCOT", 6, 9, 0, 600)},
       {.logBeaten = std::log1p(chancemodel::kBeatenLengthsCap)}},
      {"class and weight against the last race only",
       {Past("ASCOT", 6, 4, 0, -1, 2, 126), Past("ASCOT", 6, 4, 0, -1, 6, 140)},
       {.classDrop = 2, .weightChange = 4}},
      {"a last race without class or weight: neither",
       {Past("ASCOT", 6, 4, 0, -1, 0, 0), Past("ASCOT", 6, 4, 0, -1, 6, 140)},
       {}},
      {"placed a furlong off today's trip, long ago",
       {Past("ASCOT", 12, 1), Past("ASCOT", 5, 2), Past("ASCOT", 6, 4), Past("ASCOT", 7, 3)},
       {.placedAtTrip = true}},
      {"fourth at the trip is not placed", {Past("ASCOT", 8, 4), Past("ASCOT", 10, 1)}, {}},
      {"won at the course over the distance, in either letter case",
       {Past("ASCOT", 6, 4), Past("york", 8, 1)},
       {.placedAtTrip = true, .courseDistanceWinner = true}},
      {"won at the course a furlong longer: placed at the trip, no course and distance",
       {Past("YORK", 9, 1), Past("YORK", 8, 2)},
       {.placedAtTrip = true}},
  };
  for (const FormCase& c : cases) {
    const RunnerForm form = FormOf(kToday, c.runs);
    EXPECT_EQ(form.officialRating, c.expected.officialRating) << c.what;
    EXPECT_EQ(form.ratingChange, c.expected.ratingChange) << c.what;
    EXPECT_EQ(form.logBeaten.has_value(), c.expected.logBeaten.has_value()) << c.what;
    // Presence was compared just above, so a mismatch is already reported; this guard only keeps
    // an empty optional from being dereferenced.
    if (form.logBeaten && c.expected.logBeaten) {
      EXPECT_DOUBLE_EQ(*form.logBeaten, *c.expected.logBeaten) << c.what;
    }
    EXPECT_EQ(form.classDrop, c.expected.classDrop) << c.what;
    EXPECT_EQ(form.weightChange, c.expected.weightChange) << c.what;
    EXPECT_EQ(form.placedAtTrip, c.expected.placedAtTrip) << c.what;
    EXPECT_EQ(form.courseDistanceWinner, c.expected.courseDistanceWinner) << c.what;
  }
}

// The past run would give all four figures against kToday: a class drop of 4 - 3 = 1, a weight
// change of 130 - 128 = 2, and a win over course and distance. Matching the course alone must
// therefore yield nothing.
TEST(FormOf, TodayWithoutClassOrWeightOrTripComparesNone) {
  const std::vector<PriorRun> runs = {Past("YORK", 8, 1, 0, -1, 3, 128)};
  const RunnerForm form = FormOf({.course = "YORK"}, runs);
  EXPECT_FALSE(form.classDrop);
  EXPECT_FALSE(form.weightChange);
  EXPECT_FALSE(form.placedAtTrip);
  EXPECT_FALSE(form.courseDistanceWinner);
}

// Forms are matched to runners by position, and the list may be shorter than the field. The known
// ratings 90 and 70 centre on 80, hence 10 and -10; runners without a rating stay out of that
// centre and get 0 with the unknown flag at 1.
TEST(SetFormFeatures, TheRatingAgainstTheFieldsKnownRatingsAndTheFlagsOfWhatIsUnknown) {
  std::vector<Features> field(4);
  const double shares[] = {-1.0, -1.5, -2.0, -0.5};
  for (std::size_t i = 0; i < field.size(); ++i) {
    field[i][Feature::kLogRatingShare] = shares[i];
  }
  // The fourth runner is given no form at all.
  const std::vector<RunnerForm> forms = {
      {.officialRating = 90, .ratingChange = -3, .logBeaten = 0.5, .classDrop = 1},
      {.officialRating = 70, .weightChange = -7, .placedAtTrip = true},
      {.courseDistanceWinner = true},
  };
  chancemodel::SetFormFeatures(field, forms);
  struct Expected {
    Feature feature;
    std::array<double, 4> values;
  };
  const Expected expected[] = {
      {Feature::kRatingAboveField, {10, -10, 0, 0}},  {Feature::kRatingUnknown, {0, 0, 1, 1}},
      {Feature::kRatingChange, {-3, 0, 0, 0}},        {Feature::kLogBeatenInForm, {0.5, 0, 0, 0}},
      {Feature::kBeatenUnknown, {0, 1, 1, 1}},        {Feature::kClassDrop, {1, 0, 0, 0}},
      {Feature::kWeightChange, {0, -7, 0, 0}},        {Feature::kPlacedAtTrip, {0, 1, 0, 0}},
      {Feature::kCourseDistanceWinner, {0, 0, 1, 0}},
  };
  for (const Expected& e : expected) {
    for (std::size_t i = 0; i < field.size(); ++i) {
      EXPECT_DOUBLE_EQ(field[i][e.feature], e.values[i])
          << chancemodel::FeatureName(e.feature) << " of runner " << i;
    }
  }
  for (std::size_t i = 0; i < field.size(); ++i) {
    // The factor is the log of the whole field of four, including the runners whose rating or form
    // is unknown.
    EXPECT_DOUBLE_EQ(field[i][Feature::kRatingShareByLogField], shares[i] * std::log(4.0));
    // The method's own features are left as they were.
    EXPECT_EQ(field[i][Feature::kLogRatingShare], shares[i]);
  }
}

// The cast relies on the features being numbered from 0 without gaps. If two shared a name, the
// lookup could return only one of them, and the round trip would fail for the other.
TEST(FormFeatures, KeptModelsNameEachOnce) {
  for (std::size_t i = 0; i < chancemodel::kEveryFeatureCount; ++i) {
    const auto feature = static_cast<Feature>(i);
    const std::string_view name = chancemodel::FeatureName(feature);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(chancemodel::FeatureNamed(name), feature) << name;
  }
}

}  // namespace

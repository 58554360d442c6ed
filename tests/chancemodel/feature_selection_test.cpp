/*
 * Tests the choice of form candidates on drawn races where it is known which candidate moves the
 * chances. FormRaces draws the races, Stacked lays them out with a column for each candidate, and
 * SelectFeatures is then asked which groups to keep. The walk-forward and held-out tests pass the
 * unstacked races instead and check that the same choice reaches their models and measurements.
 * Several tests draw with the same arguments, so the fixed seeds matter to what they expect.
 */
#include "chancemodel/feature_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "chancemodel/held_out.h"
#include "chancemodel/stacked_races.h"
#include "chancemodel/synthetic_races.h"
#include "chancemodel/walk_forward.h"

namespace {

using chancemodel::Feature;
using chancemodel::Features;
using chancemodel::RaceSample;

// The method's features drawn as for the fit's tests, and two form
// candidates: the official rating against the field's, which moves the
// chances (a rating unknown for one runner in five), and the weight change,
// which does not. The other candidates stay 0, as on a book without them.
std::vector<RaceSample> FormRaces(int races, uint64_t seed, double ratingWeight) {
  // One generator feeds every draw in turn, so adding, removing or reordering a draw changes all
  // the races after it, and with them what the tests' seeds produce.
  std::mt19937_64 random(seed);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::bernoulli_distribution unknown(0.2);
  std::uniform_int_distribution<int> fieldSize(6, 12);
  const calibration_test::Weights weights = calibration_test::KnownWeights();
  std::vector<RaceSample> out;
  for (int r = 0; r < races; ++r) {
    RaceSample race;
    // Eight races share a day by integer division: races 0 to 7 fall on day 0, race 8 on day 1.
    // The walk-forward tests need days with several races on them.
    race.date = calibration_test::DayOf(2024, r / 8);
    const int n = fieldSize(random);
    std::vector<double> strength;
    for (int i = 0; i < n; ++i) {
      Features f = calibration_test::RandomRunner(random);
      const bool rated = !unknown(random);
      // An unknown rating sets the flag and leaves the difference at 0, so the flag is what tells
      // it from a rating level with the field.
      f[Feature::kRatingUnknown] = rated ? 0.0 : 1.0;
      f[Feature::kRatingAboveField] = rated ? 10.0 * normal(random) : 0.0;
      f[Feature::kWeightChange] = std::round(5.0 * normal(random));
      // With a rating weight of 0.05, a runner rated 10 above the field gains 0.5 in score, which
      // multiplies its strength by about 1.65.
      double score = ratingWeight * f[Feature::kRatingAboveField];
      for (std::size_t k = 0; k < chancemodel::kFeatureCount; ++k) {
        score += weights[k] * f.values[k];
      }
      race.runners.push_back(f);
      strength.push_back(std::exp(score));
    }
    // The winner is drawn with chance exp(score) over the field's sum, the form a conditional
    // logit assumes, so a fit can recover the weights behind the draw.
    std::discrete_distribution<std::size_t> winner(strength.begin(), strength.end());
    race.won.assign(static_cast<std::size_t>(n), false);
    race.won[winner(random)] = true;
    out.push_back(std::move(race));
  }
  return out;
}

chancemodel::StackedRaces Stacked(const std::vector<RaceSample>& races) {
  std::vector<std::size_t> order(races.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::vector<Feature> columns = chancemodel::FeaturesRead(false);
  const std::vector<Feature> candidates = chancemodel::CandidateFeatures();
  // The method's columns come first and the candidates after them, whether or not they vary in
  // these races.
  columns.insert(columns.end(), candidates.begin(), candidates.end());
  return chancemodel::StackRaces(races, order, columns);
}

bool Reads(const std::vector<Feature>& features, Feature feature) {
  return std::find(features.begin(), features.end(), feature) != features.end();
}

const chancemodel::GroupTrial& TrialOf(const chancemodel::Selection& selection,
                                       std::string_view group) {
  const auto& groups = chancemodel::CandidateGroups();
  for (const chancemodel::GroupTrial& trial : selection.trials) {
    // A trial names its group by index into CandidateGroups, so the name has to be looked up
    // there.
    if (groups[trial.group].name == group) {
      return trial;
    }
  }
  // An unknown name fails the test without stopping it; the first trial is returned only because a
  // reference is owed, so the selection must hold at least one trial.
  ADD_FAILURE() << group;
  return selection.trials.front();
}

TEST(SelectFeatures, KeepsTheCandidateThatPredictsAndDropsNoiseAndWhatNeverVaries) {
  const std::vector<Feature> always = chancemodel::FeaturesRead(false);
  // Three seeds guard against a result that hangs on one lucky draw.
  for (const uint64_t seed : {3u, 4u, 5u}) {
    const std::vector<RaceSample> races = FormRaces(3000, seed, 0.05);
    const chancemodel::StackedRaces stacked = Stacked(races);
    const chancemodel::Selection selection =
        chancemodel::SelectFeatures(stacked, stacked.RaceCount(), always, {});
    const chancemodel::GroupTrial& rating = TrialOf(selection, "official rating");
    const chancemodel::GroupTrial& weight = TrialOf(selection, "weight");
    EXPECT_TRUE(rating.tried && rating.kept) << seed;
    EXPECT_GT(rating.gain, 3.0 * rating.standardError) << seed;
    EXPECT_TRUE(weight.tried) << seed;
    EXPECT_FALSE(weight.kept) << seed;
    // The always-read features first, then the rating's three (its change
    // never varies here, so it is not read).
    std::vector<Feature> expected = always;
    expected.insert(expected.end(), {Feature::kRatingAboveField, Feature::kRatingUnknown});
    // The comparison includes the order of the features, not just which ones were chosen.
    EXPECT_EQ(selection.features, expected) << seed;
    // FormRaces leaves these groups' figures at 0 in every race, so there is nothing to try.
    for (const char* idle : {"beaten distances", "class", "trip", "course and distance"}) {
      EXPECT_FALSE(TrialOf(selection, idle).tried) << idle;
    }
  }
}

TEST(SelectFeatures, WithoutSignalOrWithTooFewRacesOrNothingVaryingItKeepsNone) {
  const std::vector<Feature> always = chancemodel::FeaturesRead(false);
  // A rating weight of 0 still draws varying ratings, so the rating group is tried but has no
  // effect on who wins and must not be kept.
  const std::vector<RaceSample> noise = FormRaces(3000, 7, 0.0);
  const chancemodel::StackedRaces stacked = Stacked(noise);
  const chancemodel::Selection none =
      chancemodel::SelectFeatures(stacked, stacked.RaceCount(), always, {});
  EXPECT_EQ(none.features, always);
  EXPECT_TRUE(TrialOf(none, "official rating").tried);
  // 700 races leave fewer than 500 to fit on: nothing is tried.
  const chancemodel::StackedRaces few = Stacked(FormRaces(700, 3, 0.05));
  const chancemodel::Selection tooFew =
      chancemodel::SelectFeatures(few, few.RaceCount(), always, {});
  EXPECT_EQ(tooFew.features, always);
  EXPECT_TRUE(std::none_of(tooFew.trials.begin(), tooFew.trials.end(),
                           [](const chancemodel::GroupTrial& t) { return t.tried; }));
  // No candidate varies: the fit's races as they always were.
  calibration_test::Draw draw;
  draw.races = 3000;
  const chancemodel::StackedRaces plain = Stacked(calibration_test::DrawRaces(draw));
  const chancemodel::Selection unchanged =
      chancemodel::SelectFeatures(plain, plain.RaceCount(), always, {});
  EXPECT_EQ(unchanged.features, always);
  EXPECT_TRUE(std::none_of(unchanged.trials.begin(), unchanged.trials.end(),
                           [](const chancemodel::GroupTrial& t) { return t.tried; }));
}

TEST(WalkForward, EachRefitChoosesTheFormItReadsFromTheRacesBeforeItsDay) {
  const std::vector<RaceSample> races = FormRaces(4000, 11, 0.05);
  const chancemodel::WalkForwardResult walked = chancemodel::WalkForward(races);
  ASSERT_GE(walked.fits.size(), 3u);
  // The last refits have races enough to tell the rating is worth reading.
  const chancemodel::FitAttempt& last = walked.fits.back();
  EXPECT_TRUE(Reads(last.candidatesKept, Feature::kRatingAboveField));
  EXPECT_FALSE(Reads(last.candidatesKept, Feature::kWeightChange));
  EXPECT_TRUE(Reads(walked.models.back().features, Feature::kRatingAboveField));
  for (const chancemodel::Model& model : walked.models) {
    // This candidate is 0 throughout the drawn races, so no refit, early or late, has grounds to
    // read it.
    EXPECT_FALSE(Reads(model.features, Feature::kPlacedAtTrip));
  }
  // Without the choice, no model reads a candidate.
  chancemodel::WalkForwardOptions options;
  options.selectForm = false;
  for (const chancemodel::Model& model : chancemodel::WalkForward(races, options).models) {
    EXPECT_EQ(model.features, chancemodel::FeaturesRead(false));
  }
}

TEST(WalkForward, TheChoiceOfFormOwesNothingToTheRaceOrItsDayOrLater) {
  const std::vector<RaceSample> races = FormRaces(4000, 11, 0.05);
  const chancemodel::WalkForwardResult walked = chancemodel::WalkForward(races);
  // The first race of the last year's first refit, and one later that month.
  const auto chose = std::find_if(walked.fits.rbegin(), walked.fits.rend(),
                                  [](const chancemodel::FitAttempt& f) { return f.chose; });
  // The search runs backwards from the last fit, so this is the latest one that made a choice,
  // when the most races lay behind it.
  ASSERT_NE(chose, walked.fits.rend());
  const auto first = static_cast<std::size_t>(
      std::find_if(races.begin(), races.end(),
                   [&](const RaceSample& r) { return r.date == chose->day; }) -
      races.begin());
  // Both targets must exist. At eight races a day, the second lies two days after the first, so
  // the races between them are changed for the first target but not for the second.
  ASSERT_LT(first + 20, races.size());
  for (const std::size_t target : {first, first + 20}) {
    // Without this a race that was never priced would pass, since two empty lists compare equal.
    ASSERT_FALSE(walked.races[target].chances.empty());
    // Every result from the race's day on reversed, and every form figure
    // of those races changed: the same chances to the last bit.
    std::vector<RaceSample> changed = races;
    for (std::size_t r = 0; r < changed.size(); ++r) {
      // Only strictly earlier races are left alone, so other races on the target's own day change
      // too, and a choice or fit that used them would show.
      if (changed[r].date < races[target].date) {
        continue;
      }
      // Reversing moves the win to the mirrored runner, from first to last for instance; only a
      // winner in the exact middle of an odd field stays put.
      std::reverse(changed[r].won.begin(), changed[r].won.end());
      // The target keeps its own figures because its chances rightly depend on them; its result is
      // still reversed, as that must not matter.
      if (r != target) {
        for (Features& f : changed[r].runners) {
          // This ties the weight change, otherwise noise, to the rating, so a choice that looked
          // at these races would be working from different evidence.
          f[Feature::kWeightChange] = -3.0 * f[Feature::kRatingAboveField];
        }
      }
    }
    EXPECT_EQ(chancemodel::WalkForward(changed).races[target].chances, walked.races[target].chances)
        << target;
  }
}

TEST(WalkForward, ARaceWithoutFormFiguresIsFittedAsBefore) {
  calibration_test::Draw draw;
  draw.races = 1500;
  const std::vector<RaceSample> races = calibration_test::DrawRaces(draw);
  chancemodel::WalkForwardOptions without;
  without.selectForm = false;
  const chancemodel::WalkForwardResult chosen = chancemodel::WalkForward(races);
  const chancemodel::WalkForwardResult plain = chancemodel::WalkForward(races, without);
  // Whole models are compared: with no candidate varying, making the choice must leave every fit
  // exactly as it is with the choice switched off.
  EXPECT_EQ(chosen.models, plain.models);
  ASSERT_EQ(chosen.races.size(), plain.races.size());
  for (std::size_t r = 0; r < races.size(); ++r) {
    EXPECT_EQ(chosen.races[r].chances, plain.races[r].chances) << r;
  }
}

TEST(MeasureHeldOut, ShowsEachCandidateThatVariesWithWhetherItWasKept) {
  const std::vector<RaceSample> races = FormRaces(4000, 13, 0.05);
  const auto worth = chancemodel::MeasureHeldOut(races);
  ASSERT_TRUE(worth.has_value());
  const auto find = [&](Feature feature) {
    return std::find_if(worth->features.begin(), worth->features.end(),
                        [&](const chancemodel::FeatureWorth& f) { return f.feature == feature; });
  };
  const auto rating = find(Feature::kRatingAboveField);
  const auto weight = find(Feature::kWeightChange);
  // The lookup gives the end iterator for a feature not listed, so both results are checked before
  // they are read.
  ASSERT_NE(rating, worth->features.end());
  ASSERT_NE(weight, worth->features.end());
  EXPECT_TRUE(rating->candidate && rating->kept && rating->fitted);
  EXPECT_GT(rating->gain, 2.0 * rating->standardError);
  // Being fitted and being kept are separate: the weight change was measured although the choice
  // left it out.
  EXPECT_TRUE(weight->candidate && !weight->kept && weight->fitted);
  // Left out: its "without" is the model as it is.
  EXPECT_DOUBLE_EQ(weight->logLossWithout, worth->logLoss);
  EXPECT_LT(weight->gain, 2.0 * weight->standardError);
  // Candidates that never vary are not shown; the method's are, uncandidate.
  EXPECT_EQ(find(Feature::kClassDrop), worth->features.end());
  EXPECT_FALSE(find(Feature::kBase)->candidate);
  // The three beyond the method's features are the candidates FormRaces varies: the rating against
  // the field, its unknown flag and the weight change.
  EXPECT_EQ(worth->features.size(), chancemodel::kMethodFeatureCount + 3);
}

}  // namespace

// The shrink of a walk forward's scores: the factor that the races priced
// out of sample call for, found where the scores were too wide, 1 where they
// were right; and a walk forward over races whose signal fades, where the
// models fitted on the past are over-confident, priced better with it. With
// the market, only the form's part is shrunk: the market's part is left as
// the fit weighed it.
#include "chancemodel/shrink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chancemodel/sample_scores.h"
#include "chancemodel/synthetic_races.h"
#include "chancemodel/walk_forward.h"

namespace {

using chancemodel::OutOfSample;
using chancemodel::RaceSample;

// Each race's scores under the weights it was drawn from, times `spread`.
OutOfSample Scored(const std::vector<RaceSample>& races, double spread) {
  const calibration_test::Weights w = calibration_test::KnownWeights();
  OutOfSample kept;
  for (const RaceSample& race : races) {
    std::vector<double> scores;
    for (const chancemodel::Features& runner : race.runners) {
      double score = 0.0;
      for (std::size_t k = 0; k < chancemodel::kFeatureCount; ++k) {
        score += w[k] * runner.values[k];
      }
      scores.push_back(spread * score);
    }
    kept.Add(scores, race);
  }
  return kept;
}

TEST(OutOfSample, TheFactorIsWhatTheScoresWereTooWideBy) {
  calibration_test::Draw draw;
  draw.races = 4000;
  draw.seed = 31;
  const std::vector<RaceSample> races = calibration_test::DrawRaces(draw);
  // The estimate is drawn towards 1 by two of its standard errors (about
  // 0.02 to 0.03 here).
  struct Case {
    double spread;
    double low;
    double high;
  };
  const Case cases[] = {{1.0, 1.0, 1.0}, {2.0, 0.5, 0.58}, {1.25, 0.8, 0.88}};
  for (const Case& c : cases) {
    const OutOfSample kept = Scored(races, c.spread);
    EXPECT_EQ(kept.Races(), 4000u);
    const double factor = kept.Factor(4000, 500);
    EXPECT_GE(factor, c.low) << c.spread;
    EXPECT_LE(factor, c.high) << c.spread;
    // Too few races: no factor.
    EXPECT_EQ(kept.Factor(4000, 4001), 1.0) << c.spread;
  }
  // Scores too narrow are never widened.
  EXPECT_EQ(Scored(races, 0.5).Factor(4000, 500), 1.0);
  // The window is the last races kept.
  OutOfSample mixed = Scored(races, 1.0);
  const OutOfSample wide = Scored(races, 2.0);
  for (const RaceSample& race : races) {
    std::vector<double> scores;
    for (const chancemodel::Features& runner : race.runners) {
      double score = 0.0;
      for (std::size_t k = 0; k < chancemodel::kFeatureCount; ++k) {
        score += 2.0 * calibration_test::KnownWeights()[k] * runner.values[k];
      }
      scores.push_back(score);
    }
    mixed.Add(scores, race);
  }
  EXPECT_NEAR(mixed.Factor(4000, 500), wide.Factor(4000, 500), 1e-12);
}

// 2,000 races of a strong signal, then 4,000 where it is half as strong: a
// model of every race before a day reads the signal as it was.
TEST(OutOfSample, AWalkForwardWhoseSignalFadesIsPricedBetterShrunk) {
  calibration_test::Draw strong;
  strong.races = 2000;
  strong.seed = 37;
  for (double& w : strong.weights) {
    w *= 2.0;
  }
  std::vector<RaceSample> races = calibration_test::DrawRaces(strong);
  calibration_test::Draw weak;
  weak.races = 4000;
  weak.seed = 41;
  weak.year = 2025;
  const std::vector<RaceSample> later = calibration_test::DrawRaces(weak);
  races.insert(races.end(), later.begin(), later.end());

  const auto scored = [&](bool shrink, std::vector<double>& factors) {
    chancemodel::WalkForwardOptions options;
    options.shrink = shrink;
    const chancemodel::WalkForwardResult walked = chancemodel::WalkForward(races, options);
    factors = walked.shrinks;
    std::vector<std::vector<double>> chances;
    for (std::size_t r = 2000; r < races.size(); ++r) {
      chances.push_back(walked.races[r].chances);
    }
    return calibration_test::ScoreSamples(std::span(races).subspan(2000), chances).chances;
  };
  std::vector<double> plain;
  std::vector<double> factors;
  const performance::ProbabilityScore without = scored(false, plain);
  const performance::ProbabilityScore with = scored(true, factors);
  for (const double f : plain) {
    EXPECT_EQ(f, 1.0);
  }
  ASSERT_FALSE(factors.empty());
  EXPECT_LT(factors.back(), 0.9);
  EXPECT_LT(with.LogLoss(), without.LogLoss() - 0.005);
  EXPECT_LT(with.Brier(), without.Brier());
}

// The form's scores twice as wide as they should be, beside a market part
// at its true weight: the factor is read on the form alone.
TEST(OutOfSample, TheMarketsPartOfTheScoresIsLeftAsItIs) {
  calibration_test::Draw draw;
  draw.races = 4000;
  draw.seed = 43;
  draw.weights[static_cast<std::size_t>(chancemodel::Feature::kMarketLogChance)] = 1.0;
  const std::vector<RaceSample> races = calibration_test::DrawRaces(draw);
  const calibration_test::Weights w = calibration_test::KnownWeights();
  OutOfSample split;
  OutOfSample summed;
  for (const RaceSample& race : races) {
    std::vector<double> form;
    std::vector<double> market;
    std::vector<double> both;
    for (const chancemodel::Features& runner : race.runners) {
      double score = 0.0;
      for (std::size_t k = 0; k < chancemodel::kFeatureCount; ++k) {
        score += 2.0 * w[k] * runner.values[k];
      }
      form.push_back(score);
      market.push_back(runner[chancemodel::Feature::kMarketLogChance]);
      both.push_back(form.back() + market.back());
    }
    split.Add(form, race, market);
    summed.Add(both, race);
  }
  EXPECT_NEAR(split.Factor(4000, 500), 0.54, 0.04);
  // Shrinking the market with the form would leave the form too wide.
  EXPECT_GT(summed.Factor(4000, 500), split.Factor(4000, 500) + 0.1);
}

// A market whose favourites win more often than it says (its log chance
// weighs 1.25) and a form feature whose effect turns round after 3,000
// races: the walk forward shrinks the form's part away and keeps the
// market's weight, so it still beats the market on the races after.
TEST(OutOfSample, AWalkWithTheMarketShrinksTheFormAndKeepsTheMarket) {
  const auto season = [](double form, uint64_t seed, int16_t year) {
    calibration_test::Draw draw;
    draw.races = 3000;
    draw.seed = seed;
    draw.year = year;
    draw.weights = {};
    draw.weights[static_cast<std::size_t>(chancemodel::Feature::kMarketLogChance)] = 1.25;
    draw.weights[static_cast<std::size_t>(chancemodel::Feature::kLogRatingShare)] = form;
    return calibration_test::DrawRaces(draw);
  };
  std::vector<RaceSample> races = season(1.0, 47, 2024);
  const std::vector<RaceSample> later = season(-1.0, 53, 2025);
  races.insert(races.end(), later.begin(), later.end());
  chancemodel::WalkForwardOptions options;
  options.fit.withMarket = true;
  const chancemodel::WalkForwardResult walked = chancemodel::WalkForward(races, options);
  ASSERT_FALSE(walked.models.empty());
  EXPECT_LT(walked.shrinks.back(), 0.5);

  // On the last 1,500 races, the walk's chances against the market's own.
  chancemodel::Model market;
  market.features = {chancemodel::Feature::kMarketLogChance};
  market.weights = {1.0};
  market.means = {0.0};
  market.scales = {1.0};
  const auto last = std::span(races).subspan(races.size() - 1500);
  std::vector<std::vector<double>> walkChances;
  std::vector<std::vector<double>> marketChances;
  for (std::size_t r = races.size() - 1500; r < races.size(); ++r) {
    walkChances.push_back(walked.races[r].chances);
    marketChances.push_back(chancemodel::Chances(market, races[r].runners));
  }
  const performance::ProbabilityScore walk =
      calibration_test::ScoreSamples(last, walkChances).chances;
  const performance::ProbabilityScore alone =
      calibration_test::ScoreSamples(last, marketChances).chances;
  EXPECT_LT(walk.LogLoss(), alone.LogLoss());
}

}  // namespace

#include "chancemodel/held_out.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "chancemodel/synthetic_races.h"

namespace {

using chancemodel::Feature;
using chancemodel::FeatureWorth;
using chancemodel::HeldOutWorth;
using chancemodel::MeasureHeldOut;

const FeatureWorth& WorthOf(const HeldOutWorth& worth, Feature feature) {
  const auto found = std::find_if(worth.features.begin(), worth.features.end(),
                                  [&](const FeatureWorth& f) { return f.feature == feature; });
  EXPECT_NE(found, worth.features.end());
  return *found;
}

// Races whose winners follow the market's log chance with a weight of 1.25
// (a market flatter than the results: its favourites win more often than
// it says, its outsiders less) and some form besides.
std::vector<chancemodel::RaceSample> BiasedMarket() {
  calibration_test::Draw draw;
  draw.races = 6000;
  draw.seed = 24;
  draw.weights[static_cast<std::size_t>(Feature::kMarketLogChance)] = 1.25;
  return calibration_test::DrawRaces(draw);
}

TEST(MeasureHeldOut, AMarketWithAFavouriteLongshotBiasTakesAWeightAboveOneAndIsBeaten) {
  const std::vector<chancemodel::RaceSample> races = BiasedMarket();
  chancemodel::FitOptions options;
  options.withMarket = true;
  const auto worth = MeasureHeldOut(races, options);
  ASSERT_TRUE(worth.has_value());
  // Whole days on either side, about seven in ten fitted on.
  EXPECT_EQ(worth->fitRaces + worth->heldOutRaces, 6000);
  EXPECT_NEAR(worth->fitRaces, 4200, 8);
  EXPECT_LT(worth->lastFitted, worth->firstHeldOut);
  EXPECT_GT(worth->marketWeight, 1.1);
  EXPECT_NEAR(worth->marketWeight, 1.25, 0.12);
  ASSERT_TRUE(worth->marketLogLoss.has_value());
  EXPECT_LT(worth->logLoss, *worth->marketLogLoss);
  EXPECT_LT(worth->againstMarket, -2.0 * worth->againstMarketError);
  EXPECT_LT(worth->logLoss, worth->nullLogLoss);

  // The market itself earns the most; a form feature with signal earns its
  // place, one without does not by more than noise.
  ASSERT_EQ(worth->features.size(), chancemodel::kFeatureCount);
  const FeatureWorth& market = WorthOf(*worth, Feature::kMarketLogChance);
  const FeatureWorth& share = WorthOf(*worth, Feature::kLogRatingShare);
  const FeatureWorth& idle = WorthOf(*worth, Feature::kTrendPoints);
  for (const FeatureWorth* f : {&market, &share, &idle}) {
    EXPECT_TRUE(f->fitted);
    EXPECT_GT(f->standardError, 0.0);
    EXPECT_NEAR(f->logLossWithout - worth->logLoss, f->gain, 1e-12);
  }
  EXPECT_GT(market.gain, share.gain);
  EXPECT_GT(share.gain, 3.0 * share.standardError);
  EXPECT_LT(idle.gain, 3.0 * idle.standardError);
  EXPECT_LT(idle.gain, 0.002);
}

TEST(MeasureHeldOut, WithoutTheMarketNoMarketFiguresAndTooFewRacesGiveNone) {
  calibration_test::Draw draw;
  draw.races = 1000;
  const std::vector<chancemodel::RaceSample> races = calibration_test::DrawRaces(draw);
  const auto worth = MeasureHeldOut(races);
  ASSERT_TRUE(worth.has_value());
  EXPECT_FALSE(worth->marketLogLoss.has_value());
  EXPECT_EQ(worth->features.size(), chancemodel::kMethodFeatureCount);

  // 700 races leave fewer than 500 to fit on; 560 fitted leave too few held out.
  for (const int n : {700, 570}) {
    draw.races = n;
    const std::vector<chancemodel::RaceSample> few = calibration_test::DrawRaces(draw);
    EXPECT_FALSE(MeasureHeldOut(few).has_value()) << n;
  }
}

}  // namespace

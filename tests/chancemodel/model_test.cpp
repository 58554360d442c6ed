/*
 * Checks the path from feature values to chances and on to a quoted price. Scores standardises and
 * weights each feature, Chances turns a field's scores into shares that add up to one, and QuoteOf
 * maps a single chance to a ladder price and a percentage. The inputs are small enough to work out
 * by hand.
 */
#include "chancemodel/model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chancemodel/quote.h"

namespace {

using chancemodel::Feature;
using chancemodel::Features;
using chancemodel::Model;

// A base of 30 scores 0.5 * (30 - 20) / 10 = 0.5. Lows and highs stay empty, so no value is
// limited until a test sets them.
Model BaseOnly(double weight) {
  Model m;
  m.features = {Feature::kBase};
  m.weights = {weight};
  m.means = {20.0};
  m.scales = {10.0};
  return m;
}

std::vector<Features> FieldOfBases(const std::vector<double>& bases) {
  std::vector<Features> field(bases.size());
  for (std::size_t i = 0; i < bases.size(); ++i) {
    field[i][Feature::kBase] = bases[i];
  }
  return field;
}

TEST(Chances, ExpOfTheStandardisedScoreOverTheField) {
  const Model m = BaseOnly(0.5);
  const auto field = FieldOfBases({30.0, 20.0, 10.0});
  EXPECT_EQ(chancemodel::Scores(m, field), (std::vector<double>{0.5, 0.0, -0.5}));
  const std::vector<double> chances = chancemodel::Chances(m, field);
  const double total = std::exp(0.5) + 1.0 + std::exp(-0.5);
  EXPECT_NEAR(chances[0], std::exp(0.5) / total, 1e-15);
  EXPECT_NEAR(chances[2], std::exp(-0.5) / total, 1e-15);
  // Per unit of the raw feature: 0.5 / 10.
  EXPECT_DOUBLE_EQ(chancemodel::RawWeight(m, 0), 0.05);
  EXPECT_TRUE(chancemodel::Chances(m, std::vector<Features>{}).empty());
}

// A value beyond the range the model was fitted on is read at the edge of
// that range; a model kept without ranges reads every value as it is.
TEST(Scores, AValueBeyondTheRangeFittedOnIsReadAtItsEdge) {
  Model m = BaseOnly(0.5);
  const auto field = FieldOfBases({100.0, 40.0, 25.0, 0.0, -50.0});
  EXPECT_EQ(chancemodel::Scores(m, field), (std::vector<double>{4.0, 1.0, 0.25, -1.0, -3.5}));
  // The limits are in raw units and apply before standardising: 100 is read as 40 and scores 0.5 *
  // (40 - 20) / 10 = 1.
  m.lows = {0.0};
  m.highs = {40.0};
  EXPECT_EQ(chancemodel::Scores(m, field), (std::vector<double>{1.0, 1.0, 0.25, -1.0, -1.0}));
}

TEST(Chances, ScoresFarBeyondExpsRangeStillAddUpToOne) {
  // exp(1000) overflows a double, so the shares have to come from differences between scores; 2000
  // below the top, the last runner's share underflows to exactly 0.
  const std::vector<double> chances =
      chancemodel::ChancesFromScores(std::vector<double>{1000.0, 999.0, -1000.0});
  EXPECT_NEAR(chances[0], 1.0 / (1.0 + std::exp(-1.0)), 1e-15);
  EXPECT_NEAR(chances[0] + chances[1] + chances[2], 1.0, 1e-15);
  EXPECT_EQ(chances[2], 0.0);
}

TEST(QuoteOf, TheLadderPriceNearestTheChanceAndItsPercentage) {
  struct Case {
    double chance;
    race::Price price;
    double percent;
  };
  // Odds of 9/4 stand for 4 / 13, about 0.3077. The percentage follows the chance rather than the
  // price, so 1.5 is held to 100 although its price is 1/50; chances of 0 or less get 1000/1.
  const Case cases[] = {
      {0.5, {1, 1}, 50.0}, {0.2, {4, 1}, 20.0},   {0.3077, {9, 4}, 30.77},
      {0.0, {1000, 1}, 0}, {1.5, {1, 50}, 100.0}, {-0.1, {1000, 1}, 0.0},
  };
  for (const Case& c : cases) {
    const chancemodel::Quote q = chancemodel::QuoteOf(c.chance);
    EXPECT_EQ(q.price, c.price) << c.chance;
    EXPECT_NEAR(q.percent, c.percent, 1e-9) << c.chance;
  }
}

}  // namespace

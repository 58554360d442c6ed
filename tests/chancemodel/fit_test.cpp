#include "chancemodel/fit.h"

#include <LBFGS.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "chancemodel/conditional_logit.h"
#include "chancemodel/sample_scores.h"
#include "chancemodel/stacked_races.h"
#include "chancemodel/synthetic_races.h"

namespace {

using calibration_test::Draw;
using calibration_test::DrawRaces;
using chancemodel::FitModel;
using chancemodel::FitOptions;
using chancemodel::FitResult;
using chancemodel::RaceSample;
using chancemodel::Refusal;

// The fit's raw weight of feature i against the truth, in standard errors.
double ZScore(const FitResult& fit, std::size_t i, double truth) {
  const double scale = fit.model.scales[i];
  return (fit.model.weights[i] / scale - truth) / (fit.standardErrors[i] / scale);
}

TEST(FitModel, RecoversTheWeightsOfTheModelTheRacesWereDrawnFrom) {
  Draw draw;
  draw.races = 4000;
  const std::vector<RaceSample> races = DrawRaces(draw);
  const FitResult fit = FitModel(races);
  ASSERT_EQ(fit.refusal, Refusal::kNone);
  ASSERT_EQ(fit.model.features.size(), chancemodel::kMethodFeatureCount);
  for (std::size_t i = 0; i < fit.model.features.size(); ++i) {
    EXPECT_LT(std::fabs(ZScore(fit, i, draw.weights[i])), 3.0)
        << chancemodel::FeatureName(fit.model.features[i]) << ": fitted "
        << chancemodel::RawWeight(fit.model, i) << " for " << draw.weights[i];
  }
  // The signal is there and the fit knows it.
  EXPECT_GT(fit.logLikelihood, fit.nullLogLikelihood + 100.0);
  // The log likelihood reported is that of the model's own chances.
  const auto chances = calibration_test::ChancesUnder(fit.model, races);
  EXPECT_NEAR(fit.logLikelihood, calibration_test::ScoreSamples(races, chances).LogLikelihood(),
              1e-6);
  // The weights are the optimum: moving any one lowers the penalised log
  // likelihood.
  const auto penalised = [&](const chancemodel::Model& model) {
    double norm = 0.0;
    for (double w : model.weights) {
      norm += w * w;
    }
    return calibration_test::ScoreSamples(races, calibration_test::ChancesUnder(model, races))
               .LogLikelihood() -
           0.5 * model.penalty * norm;
  };
  const double best = penalised(fit.model);
  for (std::size_t i = 0; i < fit.model.weights.size(); ++i) {
    for (const double step : {-0.002, 0.002}) {
      chancemodel::Model moved = fit.model;
      moved.weights[i] += step;
      EXPECT_LT(penalised(moved), best) << chancemodel::FeatureName(fit.model.features[i]) << step;
    }
  }
  EXPECT_EQ(fit.model.races, 4000);
  EXPECT_EQ(fit.model.firstRace, calibration_test::DayOf(draw.year, 0));
  EXPECT_EQ(fit.model.lastRace, races.back().date);
}

TEST(FitModel, ItsChancesHoldOnRacesItWasNotFittedOn) {
  Draw draw;
  draw.races = 6000;
  draw.seed = 7;
  const std::vector<RaceSample> races = DrawRaces(draw);
  const std::vector<RaceSample> fitted(races.begin(), races.begin() + 4000);
  const std::vector<RaceSample> heldOut(races.begin() + 4000, races.end());
  const FitResult fit = FitModel(fitted);
  ASSERT_EQ(fit.refusal, Refusal::kNone);

  const double bounds[] = {0.0, 0.03, 0.06, 0.1, 0.15, 0.2, 0.3, 1.0};
  // The bands where the winners were further from the forecast than three
  // times the spread it expects, with some slack for the weights being
  // estimates.
  const auto bandsOff = [&](const chancemodel::Model& model, std::string& table) {
    int off = 0;
    const auto chances = calibration_test::ChancesUnder(model, heldOut);
    for (const calibration_test::ChanceBand& band :
         calibration_test::ChanceBands(heldOut, chances, bounds)) {
      EXPECT_GT(band.runners, 50) << band.low;
      const bool isOff = std::fabs(band.winners - band.forecastWinners) >
                         3.0 * band.spread + 0.05 * band.forecastWinners;
      off += isOff ? 1 : 0;
      table += std::to_string(band.low) + ": " + std::to_string(band.forecastWinners) +
               " forecast, " + std::to_string(band.winners) + " won" + (isOff ? " (off)\n" : "\n");
    }
    return off;
  };
  std::string table;
  EXPECT_EQ(bandsOff(fit.model, table), 0) << table;
  // The same model made overconfident, its weights doubled, fails the table.
  chancemodel::Model overconfident = fit.model;
  for (double& w : overconfident.weights) {
    w *= 2.0;
  }
  std::string overconfidentTable;
  EXPECT_GE(bandsOff(overconfident, overconfidentTable), 2) << overconfidentTable;

  const auto chances = calibration_test::ChancesUnder(fit.model, heldOut);
  const calibration_test::SampleScore score = calibration_test::ScoreSamples(heldOut, chances);
  EXPECT_LT(score.chances.LogLoss(), score.uniform.LogLoss() - 0.05);
  EXPECT_LT(score.chances.Brier(), score.uniform.Brier());
}

TEST(FitModel, LearnsNothingFromRacesWithoutSignal) {
  Draw draw;
  draw.races = 3000;
  draw.uniformWinners = true;
  draw.seed = 11;
  const std::vector<RaceSample> races = DrawRaces(draw);
  const std::vector<RaceSample> fitted(races.begin(), races.begin() + 2500);
  const std::vector<RaceSample> heldOut(races.begin() + 2500, races.end());
  const FitResult fit = FitModel(fitted);
  ASSERT_EQ(fit.refusal, Refusal::kNone);
  for (std::size_t i = 0; i < fit.model.features.size(); ++i) {
    EXPECT_LT(std::fabs(ZScore(fit, i, 0.0)), 3.0)
        << chancemodel::FeatureName(fit.model.features[i]);
  }
  // Twice the gain in log likelihood over equal chances is about chi-squared
  // with a degree of freedom per weight: 16 on average, rarely above 40.
  EXPECT_LT(2.0 * (fit.logLikelihood - fit.nullLogLikelihood), 40.0);
  double worst = 0.0;
  for (const RaceSample& race : heldOut) {
    const double even = 1.0 / static_cast<double>(race.runners.size());
    for (double p : chancemodel::Chances(fit.model, race.runners)) {
      worst = std::max(worst, std::fabs(p - even) / even);
    }
  }
  EXPECT_LT(worst, 0.6) << "a chance that far from 1 / field size";
  const auto chances = calibration_test::ChancesUnder(fit.model, heldOut);
  const calibration_test::SampleScore score = calibration_test::ScoreSamples(heldOut, chances);
  EXPECT_NEAR(score.chances.LogLoss(), score.uniform.LogLoss(), 0.01);
}

TEST(FitModel, RefusesFewerThanTheMinimumOfRacesWithAWinner) {
  struct Case {
    int races;
    int withoutWinner;  // of those, how many have no winner (no result)
    int singleRunner;   // and how many have one runner
    Refusal expected;
  };
  const Case cases[] = {
      {0, 0, 0, Refusal::kTooFewRaces},     {499, 0, 0, Refusal::kTooFewRaces},
      {500, 0, 0, Refusal::kNone},          {520, 21, 0, Refusal::kTooFewRaces},
      {520, 10, 11, Refusal::kTooFewRaces}, {520, 10, 10, Refusal::kNone},
  };
  for (const Case& c : cases) {
    Draw draw;
    draw.races = c.races;
    std::vector<RaceSample> races = DrawRaces(draw);
    for (int i = 0; i < c.withoutWinner; ++i) {
      races[static_cast<std::size_t>(i)].won.assign(races[static_cast<std::size_t>(i)].won.size(),
                                                    false);
    }
    for (int i = c.withoutWinner; i < c.withoutWinner + c.singleRunner; ++i) {
      RaceSample& race = races[static_cast<std::size_t>(i)];
      race.runners.resize(1);
      race.won = {true};
    }
    const FitResult fit = FitModel(races);
    EXPECT_EQ(fit.refusal, c.expected) << c.races << " races";
    EXPECT_EQ(fit.usableRaces, c.races - c.withoutWinner - c.singleRunner);
    if (c.expected != Refusal::kNone) {
      EXPECT_TRUE(fit.model.features.empty());
    }
  }
}

// A book's races may never vary in a feature (no runner was floored) or
// move two together: the penalty keeps every weight finite.
TEST(FitModel, AFeatureThatNeverVariesOrCopiesAnotherStillFits) {
  Draw draw;
  draw.races = 800;
  std::vector<RaceSample> races = DrawRaces(draw);
  for (RaceSample& race : races) {
    for (chancemodel::Features& runner : race.runners) {
      runner[chancemodel::Feature::kFloorPoints] = 0.0;
      runner[chancemodel::Feature::kCoursePoints] = runner[chancemodel::Feature::kBase];
    }
  }
  const FitResult fit = FitModel(races);
  ASSERT_EQ(fit.refusal, Refusal::kNone);
  const auto floor = static_cast<std::size_t>(chancemodel::Feature::kFloorPoints);
  const auto course = static_cast<std::size_t>(chancemodel::Feature::kCoursePoints);
  const auto base = static_cast<std::size_t>(chancemodel::Feature::kBase);
  EXPECT_EQ(fit.model.weights[floor], 0.0);
  EXPECT_EQ(fit.model.scales[floor], 1.0);
  EXPECT_NEAR(fit.model.weights[course], fit.model.weights[base], 1e-4);
  for (std::size_t i = 0; i < fit.standardErrors.size(); ++i) {
    EXPECT_TRUE(std::isfinite(fit.standardErrors[i]) && fit.standardErrors[i] > 0.0) << i;
  }
}

// A dead heat of runners a and b counts as half a win each: twice a race
// with the dead heat fits as the race won once by a and once by b.
TEST(FitModel, TheWinnersOfADeadHeatShareTheRacesWeight) {
  Draw draw;
  draw.races = 600;
  const std::vector<RaceSample> base = DrawRaces(draw);
  std::vector<RaceSample> deadHeats;
  std::vector<RaceSample> split;
  for (std::size_t r = 0; r < base.size(); ++r) {
    RaceSample race = base[r];
    if (r % 5 != 0) {
      deadHeats.push_back(race);
      deadHeats.push_back(race);
      split.push_back(race);
      split.push_back(race);
      continue;
    }
    // The winner and the last runner dead-heat.
    std::size_t winner = 0;
    while (!race.won[winner]) {
      ++winner;
    }
    const std::size_t other = winner + 1 == race.won.size() ? 0 : race.won.size() - 1;
    RaceSample both = race;
    both.won[other] = true;
    deadHeats.push_back(both);
    deadHeats.push_back(both);
    RaceSample second = race;
    second.won[winner] = false;
    second.won[other] = true;
    split.push_back(race);
    split.push_back(second);
  }
  const FitResult a = FitModel(deadHeats);
  const FitResult b = FitModel(split);
  ASSERT_EQ(a.refusal, Refusal::kNone);
  ASSERT_EQ(b.refusal, Refusal::kNone);
  EXPECT_NEAR(a.logLikelihood, b.logLikelihood, 1e-6);
  for (std::size_t i = 0; i < a.model.weights.size(); ++i) {
    EXPECT_NEAR(a.model.weights[i], b.model.weights[i], 1e-4) << i;
  }
  // Counted as one win for the first runner alone, the fit differs.
  std::vector<RaceSample> firstOnly = split;
  for (std::size_t r = 1; r < firstOnly.size(); r += 2) {
    firstOnly[r] = firstOnly[r - 1];
  }
  const FitResult c = FitModel(firstOnly);
  EXPECT_GT(std::fabs(c.logLikelihood - a.logLikelihood), 1.0);
}

TEST(FitModel, WithTheMarketReadsItsChancesToo) {
  Draw draw;
  draw.races = 3000;
  draw.weights[static_cast<std::size_t>(chancemodel::Feature::kMarketLogChance)] = 0.8;
  const std::vector<RaceSample> races = DrawRaces(draw);
  FitOptions options;
  options.withMarket = true;
  const FitResult fit = FitModel(races, options);
  ASSERT_EQ(fit.refusal, Refusal::kNone);
  ASSERT_EQ(fit.model.features.size(), chancemodel::kFeatureCount);
  EXPECT_TRUE(chancemodel::WithMarket(fit.model));
  const std::size_t market = chancemodel::kFeatureCount - 1;
  EXPECT_EQ(fit.model.features[market], chancemodel::Feature::kMarketLogChance);
  EXPECT_LT(std::fabs(ZScore(fit, market, 0.8)), 3.0) << chancemodel::RawWeight(fit.model, market);

  const FitResult without = FitModel(races);
  EXPECT_FALSE(chancemodel::WithMarket(without.model));
  EXPECT_GT(fit.logLikelihood, without.logLikelihood + 50.0);
}

// The quasi-Newton fit the chance model had before, on the same objective
// (a mean over races, its gradient to 1e-9), from every weight at 0.
std::vector<double> QuasiNewtonWeights(const std::vector<RaceSample>& races) {
  std::vector<std::size_t> order(races.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const chancemodel::StackedRaces stacked =
      chancemodel::StackRaces(races, order, chancemodel::FeaturesRead(false));
  const chancemodel::ConditionalLogit logit(stacked, stacked.RaceCount(), 1.0, 1);
  const double count = static_cast<double>(stacked.RaceCount());
  const auto objective = [&](const Eigen::VectorXd& w, Eigen::VectorXd& gradient) {
    const auto at = logit.Evaluate(w, chancemodel::ConditionalLogit::Need::kGradient);
    gradient = at.gradient / count;
    return at.value / count;
  };
  LBFGSpp::LBFGSParam<double> param;
  param.epsilon = 1e-9;
  param.epsilon_rel = 1e-9;
  param.max_iterations = 5000;
  param.linesearch = LBFGSpp::LBFGS_LINESEARCH_BACKTRACKING_STRONG_WOLFE;
  LBFGSpp::LBFGSSolver<double, LBFGSpp::LineSearchNocedalWright> solver(param);
  Eigen::VectorXd w = Eigen::VectorXd::Zero(logit.FeatureCount());
  double value = 0.0;
  solver.minimize(objective, w, value);
  return {w.begin(), w.end()};
}

TEST(FitModel, NewtonsMethodFindsTheOptimumTheQuasiNewtonFitFinds) {
  Draw draw;
  draw.races = 2500;
  draw.seed = 23;
  const std::vector<RaceSample> races = DrawRaces(draw);
  const FitResult fit = FitModel(races);
  ASSERT_EQ(fit.refusal, Refusal::kNone);
  EXPECT_LE(fit.iterations, 12);
  const std::vector<double> reference = QuasiNewtonWeights(races);
  ASSERT_EQ(reference.size(), fit.model.weights.size());
  for (std::size_t i = 0; i < reference.size(); ++i) {
    EXPECT_NEAR(fit.model.weights[i], reference[i], 1e-6)
        << chancemodel::FeatureName(fit.model.features[i]);
  }
}

// Each runner's feature that names the winner: no finite weights give the
// winners every chance, and only the penalty holds the fit.
std::vector<RaceSample> Separable(int races) {
  Draw draw;
  draw.races = races;
  std::vector<RaceSample> out = DrawRaces(draw);
  for (RaceSample& race : out) {
    for (std::size_t i = 0; i < race.runners.size(); ++i) {
      race.runners[i][chancemodel::Feature::kWonLastTime] = race.won[i] ? 1.0 : 0.0;
    }
  }
  return out;
}

TEST(FitModel, EveryFitConvergesOrSaysThatItDidNot) {
  struct Case {
    const char* name;
    std::vector<RaceSample> races;
    int32_t maxIterations;
    Refusal expected;
  };
  std::vector<RaceSample> notFinite = DrawRaces(Draw{});
  notFinite[17].runners[2][chancemodel::Feature::kBase] = std::numeric_limits<double>::infinity();
  std::vector<RaceSample> undefined = DrawRaces(Draw{});
  undefined[400].runners[0][chancemodel::Feature::kWeightPoints] =
      std::numeric_limits<double>::quiet_NaN();
  Case cases[] = {
      {"separable", Separable(1000), 100, Refusal::kNone},
      {"separable, two steps allowed", Separable(1000), 2, Refusal::kNotConverged},
      {"a feature infinite", std::move(notFinite), 100, Refusal::kNotConverged},
      {"a feature not a number", std::move(undefined), 100, Refusal::kNotConverged},
  };
  for (const Case& c : cases) {
    FitOptions options;
    options.maxIterations = c.maxIterations;
    const FitResult fit = FitModel(c.races, options);
    EXPECT_EQ(fit.refusal, c.expected) << c.name;
    EXPECT_LE(fit.iterations, c.maxIterations) << c.name;
    if (fit.refusal != Refusal::kNone) {
      EXPECT_TRUE(fit.model.weights.empty()) << c.name;
      continue;
    }
    // The separable races: the winners' feature takes a weight far beyond
    // any the drawn races give, yet finite, and every other weight too.
    const auto won = static_cast<std::size_t>(chancemodel::Feature::kWonLastTime);
    EXPECT_GT(chancemodel::RawWeight(fit.model, won), 5.0) << c.name;
    for (const double w : fit.model.weights) {
      EXPECT_TRUE(std::isfinite(w)) << c.name;
    }
    EXPECT_GT(fit.logLikelihood, -0.1 * static_cast<double>(c.races.size())) << c.name;
  }
}

TEST(FitModel, AWarmStartOrAnyNumberOfThreadsEndsAtTheSameOptimum) {
  Draw draw;
  draw.races = 3000;
  draw.seed = 29;
  const std::vector<RaceSample> races = DrawRaces(draw);
  FitOptions one;
  one.threads = 1;
  const FitResult alone = FitModel(races, one);
  ASSERT_EQ(alone.refusal, Refusal::kNone);
  // The races are read in blocks whose sums are added in order: the same
  // fit to the last bit on any number of threads.
  for (const int threads : {2, 3, 8}) {
    FitOptions many;
    many.threads = threads;
    const FitResult fit = FitModel(races, many);
    EXPECT_EQ(fit.model, alone.model) << threads << " threads";
    EXPECT_EQ(fit.standardErrors, alone.standardErrors) << threads << " threads";
    EXPECT_EQ(fit.logLikelihood, alone.logLikelihood) << threads << " threads";
  }
  // Started from a model of the first 2,000 races, the fit of all 3,000
  // takes fewer steps to the same weights.
  const std::vector<RaceSample> first(races.begin(), races.begin() + 2000);
  FitOptions warm;
  warm.start = FitModel(first).model;
  const FitResult started = FitModel(races, warm);
  ASSERT_EQ(started.refusal, Refusal::kNone);
  EXPECT_LT(started.iterations, alone.iterations);
  for (std::size_t i = 0; i < alone.model.weights.size(); ++i) {
    EXPECT_NEAR(started.model.weights[i], alone.model.weights[i], 1e-9) << i;
  }
  EXPECT_NEAR(started.logLikelihood, alone.logLikelihood, 1e-9);
}

}  // namespace

// The record of calibrated prices on races whose winners follow a known
// model of the method's steps: calibrated in every band of 500 runners or
// more, better than the method's own forecasts by Brier score and log loss,
// no worse than the market once it reads the market; on races without
// signal it learns none; and no race is priced before a model could be
// fitted on races before its day.
#include "calibrated/calibrated_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "calibrated/calibrated_report.h"
#include "chancemodel/model.h"
#include "generated_history.h"

namespace {

TEST(ScoreCalibrated, CalibratedAndBetterThanTheForecastsWhenTheStepsTellTheWinner) {
  const calibrated_test::Generated history = calibrated_test::Generate(6000, true, 7);
  const calibrated::CalibratedRecord record =
      calibrated::ScoreCalibrated(history.races, {.withMarket = true, .walk = {}});
  ASSERT_GT(record.races, 4000);
  EXPECT_EQ(record.races + record.unpriced, 6000);
  // Each band of the ladder with 500 runners or more: the share that won
  // within 2 points of the chance, or, at the short prices where 500
  // runners cannot promise 2 points from sampling alone, within three
  // standard errors.
  int checked = 0;
  for (const calibrated::PriceBand& band : record.calibration) {
    if (band.runners >= 500) {
      ++checked;
      const double p = band.MeanChance();
      const double allowed = std::max(0.02, 3.0 * std::sqrt(p * (1.0 - p) / band.runners));
      EXPECT_NEAR(band.ShareWon(), p, allowed)
          << band.price.numerator << "/" << band.price.denominator << ", " << band.runners
          << " runners";
    }
  }
  EXPECT_GE(checked, 20);
  // Pooled into bands of 5 points of chance, each of 2000 runners or more
  // within 2 points: no lean at any length of price.
  std::map<int, calibrated::PriceBand> pooled;
  for (const calibrated::PriceBand& band : record.calibration) {
    calibrated::PriceBand& into = pooled[static_cast<int>(band.MeanChance() / 0.05)];
    into.runners += band.runners;
    into.chance += band.chance;
    into.won += band.won;
  }
  int pooledChecked = 0;
  for (const auto& [bin, band] : pooled) {
    if (band.runners >= 2000) {
      ++pooledChecked;
      EXPECT_NEAR(band.ShareWon(), band.MeanChance(), 0.02) << "from " << bin * 5 << "%";
    }
  }
  EXPECT_GE(pooledChecked, 4);
  EXPECT_LT(record.calibrated.Brier(), record.method.Brier());
  EXPECT_LT(record.calibrated.LogLoss(), record.method.LogLoss() - 0.02);
  // The market here knows the true chances up to noise: with it, the fit is
  // at least as good as the market alone.
  ASSERT_TRUE(record.withMarket);
  EXPECT_EQ(record.withMarketRaces, record.races);
  EXPECT_LE(record.calibratedWithMarket.LogLoss(), record.market.LogLoss() + 0.005);
  // The selections are the method's record's, the calibrated chance picking.
  EXPECT_EQ(record.record.races, record.races);
  EXPECT_EQ(record.record.Of(performance::Selection::kTopRated).overall.bets, record.races);
}

TEST(ScoreCalibrated, LearnsNothingWhereTheWinnersAreDrawnBlind) {
  const calibrated_test::Generated history = calibrated_test::Generate(4000, false, 11);
  const calibrated::CalibratedRecord record = calibrated::ScoreCalibrated(history.races);
  ASSERT_GT(record.races, 3000);
  // Every runner alike gives log(field size) a race; the fit may not beat
  // that by more than chance.
  double uniform = 0.0;
  int counted = 0;
  for (std::size_t r = 0; r < history.races.Size(); ++r) {
    if (r >= static_cast<std::size_t>(record.unpriced)) {
      uniform += std::log(static_cast<double>(history.races.scored[r].method.runners.size()));
      ++counted;
    }
  }
  uniform /= counted;
  EXPECT_NEAR(record.calibrated.LogLoss(), uniform, 0.01);
  EXPECT_GE(record.calibrated.LogLoss(), uniform - 0.005);
}

TEST(ScoreCalibrated, NoRaceIsPricedBeforeAFitOnRacesBeforeItsDay) {
  // 12 races a day: the 500th race is on day 42, so the races of days 1 to
  // 42 (504 of them) precede the first model.
  const calibrated_test::Generated history = calibrated_test::Generate(700, true, 3);
  const calibrated::CalibratedRecord record = calibrated::ScoreCalibrated(history.races);
  EXPECT_EQ(record.unpriced, 504);
  EXPECT_EQ(record.races, 196);
  EXPECT_EQ(record.record.leftOut.at("before the first fit"), 504);
  // Too few races for any model: nothing priced, never a guess.
  const calibrated_test::Generated few = calibrated_test::Generate(499, true, 3, 1);
  const calibrated::CalibratedRecord none = calibrated::ScoreCalibrated(few.races);
  EXPECT_EQ(none.races, 0);
  EXPECT_EQ(none.models, 0);
  EXPECT_TRUE(none.calibration.empty());
}

// The races scored are chosen; the races learned from are every race given.
TEST(ScoreCalibrated, LearnsFromEveryRaceGivenAndScoresThoseChosen) {
  calibrated_test::Generated history = calibrated_test::Generate(1500, true, 9);
  // Every second race of the last 600 scored (as a type of race chosen
  // would be), the others and the 900 before only learned from.
  int32_t scored = 0;
  int32_t runners = 0;
  for (std::size_t r = 0; r < history.races.Size(); ++r) {
    history.races.scored[r].counted = r >= 900 && r % 2 == 0;
    if (history.races.scored[r].counted) {
      ++scored;
      runners += static_cast<int32_t>(history.races.scored[r].method.runners.size());
    }
  }
  const calibrated::CalibratedRecord record = calibrated::ScoreCalibrated(history.races);
  EXPECT_EQ(record.races, scored);
  EXPECT_EQ(record.unpriced, 0);
  EXPECT_EQ(record.record.races, scored);
  int32_t banded = 0;
  for (const calibrated::PriceBand& band : record.calibration) {
    banded += band.runners;
  }
  EXPECT_EQ(banded, runners);
  EXPECT_GT(record.models, 0);
  EXPECT_TRUE(record.failed.empty());
  // Learned from alone, the 600 races leave all but their last days
  // unpriced.
  calibrated::PastRaces alone;
  alone.samples.assign(history.races.samples.begin() + 900, history.races.samples.end());
  alone.scored.assign(history.races.scored.begin() + 900, history.races.scored.end());
  const calibrated::CalibratedRecord fewer = calibrated::ScoreCalibrated(alone);
  EXPECT_EQ(fewer.races + fewer.unpriced, scored);
  EXPECT_LT(fewer.races, scored / 4);
}

// A fit allowed a single step never converges: every try is reported, and
// with no model fitted yet none priced its races.
TEST(ScoreCalibrated, EachRefitThatDidNotConvergeIsListed) {
  const calibrated_test::Generated history = calibrated_test::Generate(700, true, 3);
  calibrated::RecordOptions options;
  options.withMarket = true;
  options.walk.fit.maxIterations = 1;
  const calibrated::CalibratedRecord record = calibrated::ScoreCalibrated(history.races, options);
  EXPECT_EQ(record.races, 0);
  EXPECT_EQ(record.models, 0);
  // A try at each day with 500 races before it: days 43 to 59 of the 59.
  ASSERT_EQ(record.failed.size(), 17u);
  EXPECT_EQ(record.withMarketFailed.size(), 17u);
  EXPECT_EQ(record.failed.front().races, 504);
  EXPECT_EQ(record.failed.front().iterations, 1);
  EXPECT_EQ(record.failed.back().races, 58 * 12);
  for (const calibrated::FailedFit& fit : record.failed) {
    EXPECT_FALSE(fit.pricedBy.has_value());
  }
  // The text lists the first twelve and counts the rest; the JSON all.
  const std::string text = calibrated::CalibratedText(record);
  EXPECT_NE(text.find("  not converged              17\n    " +
                      chancemodel::DateText(record.failed.front().day) +
                      ", 504 races, 1 step: "
                      "no model priced its races\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n    and 5 more, the last on " +
                      chancemodel::DateText(record.failed.back().day) + " (all in --json)\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(calibrated::CalibratedJson(record)["failed"].size(), 17u);
}

}  // namespace

// The calibrated record's own view of a race: its selections picked and its
// "10 clear" measured by the calibrated chance (never the method's rating),
// a tie for the likeliest left in the method's order, a race in which no
// runner ran never priced, and a band of the calibration table with one
// runner as good as one with many.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "analysis/analysis.h"
#include "backtest/race_outcome.h"
#include "calibrated/calibrated_record.h"
#include "calibrated/past_races.h"
#include "generated_history.h"

namespace {

TEST(PriceBand, MeansOfAnyNumberOfRunners) {
  struct Case {
    int32_t runners;
    double chance, won;
    double meanChance, shareWon, standardError;
    bool flagged;
  };
  for (const Case& c : {
           Case{0, 0.0, 0.0, 0.0, 0.0, 0.0, false},
           Case{1, 0.1, 1.0, 0.1, 1.0, 0.3, true},
           Case{1, 0.6, 0.0, 0.6, 0.0, 0.489898, false},
           Case{4, 1.0, 0.5, 0.25, 0.125, 0.216506, false},
           Case{100, 20.0, 35.0, 0.2, 0.35, 0.04, true},
       }) {
    calibrated::PriceBand band;
    band.runners = c.runners;
    band.chance = c.chance;
    band.won = c.won;
    EXPECT_DOUBLE_EQ(band.MeanChance(), c.meanChance) << c.runners << " " << c.chance;
    EXPECT_DOUBLE_EQ(band.ShareWon(), c.shareWon) << c.runners << " " << c.chance;
    EXPECT_NEAR(band.StandardError(), c.standardError, 1e-6) << c.runners << " " << c.chance;
    EXPECT_EQ(band.Flagged(), c.flagged) << c.runners << " " << c.chance;
  }
}

// Races of 2024 to learn from (none scored), then races of April to score.
class CalibratedSelection : public ::testing::Test {
 protected:
  CalibratedSelection() : history(calibrated_test::Generate(700, true, 3)) {
    for (calibrated::ScoredPast& scored : history.races.scored) {
      scored.counted = false;
    }
  }

  // Two runners alike in everything the model reads, so that their
  // calibrated chances are the same to the last bit; the method's rating of the second
  // lowered by ratingGap. The method's top-rated wins at 2.0.
  backtest::RaceOutcome Twins(int16_t day, int16_t ratingGap) {
    backtest::RaceOutcome race;
    racecard::TypedRace* record = &race.card;
    record->type = racecard::kFlat;
    record->course = "YORK";
    record->day = day;
    record->month = 4;
    record->year = 2024;
    record->time = "3.10";
    record->furlongs = 8;
    for (const char* name : {"CASTOR", "POLLUX"}) {
      racecard::TypedRunner runner;
      runner.name = name;
      runner.age = 5;
      runner.weightPounds = 9 * 14;
      racecard::TypedPastRace past;
      past.day = 10;
      past.month = 3;
      past.course = "YORK";
      past.furlongs = 8;
      past.prize = 6000;
      past.going = 3;
      past.placing = 2;
      past.startingPrice = {3, 1};
      runner.form = {past, past};
      runner.form[1].day = 0;
      runner.form[1].month = 0;
      record->runners.push_back(runner);
      race.runners.push_back({.horse = {}, .name = name});
    }
    race.analysis = analysis::AnalyseTypedRace(*record);
    analysis::Analysis& analysed = race.analysis;
    EXPECT_EQ(analysed.runners.size(), 2U);
    // The ranking's point for the defender of the top place, which alone
    // would tell them apart, not given.
    analysed.steps.ranking.secondAgainstFirst = {};
    analysed.runners[1].verdict.rating =
        static_cast<int16_t>(analysed.runners[0].verdict.rating - ratingGap);
    race.date = {2024, 4, day};
    race.course = "YORK";
    race.offTime = "3.10";
    race.result.resize(2);
    const auto top = static_cast<std::size_t>(analysed.runners[0].cardIndex);
    for (std::size_t i = 0; i < 2; ++i) {
      race.result[i].placing = i == top ? int16_t{1} : int16_t{2};
      race.result[i].finished = true;
      race.result[i].spDecimal = 2.0;
    }
    return race;
  }

  void AddTwins(int16_t day, int16_t ratingGap) {
    history.races.Add(calibrated::PastRaceOf(Twins(day, ratingGap)));
  }

  calibrated_test::Generated history;
};

TEST_F(CalibratedSelection, ATieIsLeftInTheMethodsOrderAndTenClearIsTheCalibratedMargin) {
  // The method has one twin 15 clear of the other, then 3 clear; the
  // calibrated chances are level.
  AddTwins(2, 15);
  AddTwins(3, 3);
  const calibrated::CalibratedRecord record = calibrated::ScoreCalibrated(history.races);
  ASSERT_EQ(record.races, 2);
  EXPECT_EQ(record.unpriced, 0);
  EXPECT_TRUE(record.record.leftOut.empty());
  EXPECT_DOUBLE_EQ(record.calibrated.Brier(), 0.25);
  const performance::Tally& top = record.record.Of(performance::Selection::kTopRated).overall;
  EXPECT_EQ(top.bets, 2);
  EXPECT_DOUBLE_EQ(top.winners, 2.0);
  EXPECT_DOUBLE_EQ(top.profit, 2.0);
  EXPECT_EQ(record.record.Of(performance::Selection::kTenClear).overall.bets, 0);
  // Both twins of both races in one band at evens.
  ASSERT_EQ(record.calibration.size(), 1U);
  EXPECT_EQ(record.calibration[0].runners, 4);
  EXPECT_NEAR(record.calibration[0].MeanChance(), 0.5, 1e-12);
  EXPECT_DOUBLE_EQ(record.calibration[0].ShareWon(), 0.5);
}

TEST_F(CalibratedSelection, ARaceWhereNoRunnerRanIsNeverPriced) {
  AddTwins(2, 0);
  backtest::RaceOutcome none = Twins(3, 0);
  for (backtest::RunnerResult& result : none.result) {
    result.nonRunner = true;
    result.finished = false;
    result.placing = 0;
    result.spDecimal = 0.0;
  }
  history.races.Add(calibrated::PastRaceOf(none));
  const calibrated::CalibratedRecord record = calibrated::ScoreCalibrated(history.races);
  EXPECT_EQ(record.races, 1);
  EXPECT_EQ(record.record.races, 1);
  EXPECT_EQ(record.races + record.unpriced, 2);
  EXPECT_EQ(record.calibrated.runners, 2);
  ASSERT_EQ(record.calibration.size(), 1U);
  EXPECT_EQ(record.calibration[0].runners, 2);
}

}  // namespace

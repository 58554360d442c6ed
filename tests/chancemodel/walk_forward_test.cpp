#include "chancemodel/walk_forward.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "chancemodel/synthetic_races.h"

namespace {

using chancemodel::RaceDate;
using chancemodel::RaceSample;
using chancemodel::Refit;
using chancemodel::WalkForward;
using chancemodel::WalkForwardOptions;
using chancemodel::WalkForwardResult;

// 1,200 races, 8 a day, 28-day months: the minimum is reached in the third
// month (day 63), and the last races are in the sixth.
std::vector<RaceSample> Season() {
  calibration_test::Draw draw;
  draw.races = 1200;
  draw.seed = 5;
  return calibration_test::DrawRaces(draw);
}

// Gives race r a different winner.
void ChangeWinner(RaceSample& race) {
  const auto winner = static_cast<std::size_t>(std::find(race.won.begin(), race.won.end(), true) -
                                               race.won.begin());
  race.won[winner] = false;
  race.won[(winner + 1) % race.won.size()] = true;
}

WalkForwardOptions Options(Refit refit) {
  WalkForwardOptions options;
  options.refit = refit;
  options.everyRaces = 200;
  return options;
}

TEST(WalkForward, PricesARaceOnlyWithRacesOfEarlierDays) {
  const std::vector<RaceSample> season = Season();
  for (const Refit refit : {Refit::kEachMonth, Refit::kEveryRaces}) {
    const WalkForwardOptions options = Options(refit);
    const WalkForwardResult walked = WalkForward(season, options);
    // A race at a refit point and one later in its day and month.
    for (const std::size_t target : {std::size_t{112 * 8}, std::size_t{120 * 8 + 5}}) {
      ASSERT_FALSE(walked.races[target].chances.empty()) << target;
      // Its own result, those of its day and of every later day changed:
      // its chances are the same to the last bit.
      std::vector<RaceSample> changed = season;
      for (std::size_t r = target / 8 * 8; r < changed.size(); ++r) {
        ChangeWinner(changed[r]);
      }
      EXPECT_EQ(WalkForward(changed, options).races[target].chances, walked.races[target].chances)
          << "race " << target;
      // The results of the last day its model was fitted on do change them.
      const RaceDate lastFitted =
          walked.models[static_cast<std::size_t>(walked.races[target].model)].lastRace;
      std::vector<RaceSample> before = season;
      for (RaceSample& race : before) {
        if (race.date == lastFitted) {
          ChangeWinner(race);
        }
      }
      EXPECT_NE(WalkForward(before, options).races[target].chances, walked.races[target].chances)
          << "race " << target;
    }
  }
}

TEST(WalkForward, NoRaceIsPricedBeforeTheMinimumOfEarlierRaces) {
  const std::vector<RaceSample> season = Season();
  const WalkForwardResult walked = WalkForward(season, Options(Refit::kEachMonth));
  // The minimum of 500 is passed on day 63 (504 races before it).
  for (std::size_t r = 0; r < season.size(); ++r) {
    EXPECT_EQ(walked.races[r].chances.empty(), r < 63 * 8) << r;
  }
  // Fitted on day 63 with its 504 races, then at each month: days 84, 112, 140.
  ASSERT_EQ(walked.models.size(), 4u);
  EXPECT_EQ(walked.models[0].races, 504);
  EXPECT_EQ(walked.models[0].lastRace, (RaceDate{2024, 3, 7}));
  EXPECT_EQ(walked.models[1].races, 84 * 8);
  EXPECT_EQ(walked.models[3].lastRace, (RaceDate{2024, 5, 28}));
  EXPECT_EQ(walked.races[season.size() - 1].model, 3);
  EXPECT_EQ(walked.races[84 * 8 - 1].model, 0);

  const WalkForwardResult everyTwoHundred = WalkForward(season, Options(Refit::kEveryRaces));
  // From 504 races, again once 200 more have been run, at the first new day:
  // 704, 904 and 1104.
  EXPECT_EQ(everyTwoHundred.models.size(), 4u);
  EXPECT_EQ(everyTwoHundred.models[1].races, 704);
  EXPECT_EQ(everyTwoHundred.models[3].races, 1104);
}

TEST(WalkForward, TakesTheRacesInDateOrderWhateverTheirOrderGiven) {
  const std::vector<RaceSample> season = Season();
  // Shuffled by whole days, so that the races of one day keep their order.
  std::vector<std::size_t> days(season.size() / 8);
  for (std::size_t d = 0; d < days.size(); ++d) {
    days[d] = d;
  }
  std::shuffle(days.begin(), days.end(), std::mt19937_64(3));
  std::vector<RaceSample> shuffled;
  std::vector<std::size_t> from;
  for (std::size_t d : days) {
    for (std::size_t r = d * 8; r < d * 8 + 8; ++r) {
      shuffled.push_back(season[r]);
      from.push_back(r);
    }
  }
  const WalkForwardResult inOrder = WalkForward(season, Options(Refit::kEachMonth));
  const WalkForwardResult outOfOrder = WalkForward(shuffled, Options(Refit::kEachMonth));
  for (std::size_t k = 0; k < shuffled.size(); ++k) {
    EXPECT_EQ(outOfOrder.races[k].chances, inOrder.races[from[k]].chances) << from[k];
  }
}

// A race of day 100 with a feature no fit can read: every refit on it, from
// the month of day 112, fails, and the model of day 84 prices on.
TEST(WalkForward, ARefitThatDoesNotConvergeIsReportedAndTheModelBeforePricesOn) {
  std::vector<RaceSample> season = Season();
  season[100 * 8].runners[0][chancemodel::Feature::kBase] =
      std::numeric_limits<double>::quiet_NaN();
  const WalkForwardResult walked = WalkForward(season, Options(Refit::kEachMonth));
  ASSERT_EQ(walked.models.size(), 2u);
  EXPECT_EQ(walked.modelDays, (std::vector<RaceDate>{calibration_test::DayOf(2024, 63),
                                                     calibration_test::DayOf(2024, 84)}));
  struct Expected {
    int day;
    int races;
    bool converged;
    int model;
  };
  const Expected expected[] = {
      {63, 504, true, 0}, {84, 672, true, 1}, {112, 896, false, 1}, {140, 1120, false, 1}};
  ASSERT_EQ(walked.fits.size(), std::size(expected));
  for (std::size_t i = 0; i < walked.fits.size(); ++i) {
    const chancemodel::FitAttempt& fit = walked.fits[i];
    EXPECT_EQ(fit.day, calibration_test::DayOf(2024, expected[i].day)) << i;
    EXPECT_EQ(fit.races, expected[i].races) << i;
    EXPECT_EQ(fit.converged, expected[i].converged) << i;
    EXPECT_EQ(fit.model, expected[i].model) << i;
    EXPECT_EQ(fit.iterations > 0, fit.converged) << i;  // no step is taken from a value not finite
  }
  for (std::size_t r = 84 * 8; r < season.size(); ++r) {
    EXPECT_EQ(walked.races[r].model, 1) << r;
  }
}

TEST(WalkForward, AnyNumberOfThreadsWalksTheSameAndNoModelIsFittedPastTheLastDay) {
  const std::vector<RaceSample> season = Season();
  WalkForwardOptions one = Options(Refit::kEachMonth);
  one.fit.threads = 1;
  const WalkForwardResult alone = WalkForward(season, one);
  WalkForwardOptions many = one;
  many.fit.threads = 6;
  const WalkForwardResult walked = WalkForward(season, many);
  EXPECT_EQ(walked.models, alone.models);
  for (std::size_t r = 0; r < season.size(); ++r) {
    EXPECT_EQ(walked.races[r].chances, alone.races[r].chances) << r;
  }
  // Each refit after the first starts from the model before: a few steps.
  for (std::size_t i = 1; i < alone.fits.size(); ++i) {
    EXPECT_LE(alone.fits[i].iterations, alone.fits[0].iterations) << i;
  }
  // Up to day 120: the refit of day 140 is never made, its races unpriced.
  WalkForwardOptions until = one;
  until.lastDay = calibration_test::DayOf(2024, 120);
  const WalkForwardResult shorter = WalkForward(season, until);
  EXPECT_EQ(shorter.fits.size(), 3u);
  for (std::size_t r = 0; r < season.size(); ++r) {
    if (r < 121 * 8) {
      EXPECT_EQ(shorter.races[r].chances, alone.races[r].chances) << r;
    } else {
      EXPECT_TRUE(shorter.races[r].chances.empty()) << r;
    }
  }
}

}  // namespace

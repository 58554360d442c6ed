// A field larger than the dialogue's 14, as a race file or a racecard gives
// it, is rated and ranked by the rules of any field: every runner rated as
// it would be alone, the field sorted by rating, the close ratings adjusted
// among the first three only, and runners without form changing nothing of
// the others' verdicts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "racecard/runner_table.h"
#include "support/record_answers.h"

namespace analysis {
namespace {

// A race of 40 runners: the card of one random race with the runners of as
// many random races as it takes.
racecard::TypedRace FieldOfForty(std::mt19937& random) {
  racecard::TypedRace race = testing_support::RandomRace(random);
  race.runners.clear();
  while (race.runners.size() < static_cast<std::size_t>(racecard::kMostFieldRunners)) {
    for (racecard::TypedRunner& runner : testing_support::RandomRace(random).runners) {
      if (race.runners.size() < static_cast<std::size_t>(racecard::kMostFieldRunners)) {
        race.runners.push_back(std::move(runner));
      }
    }
  }
  return race;
}

int16_t RatingAlone(const racecard::TypedRace& race, std::size_t cardIndex) {
  racecard::TypedRace alone = race;
  alone.runners = {race.runners[cardIndex]};
  return AnalyseTypedRace(alone).runners.at(0).verdict.rating;
}

TEST(AnalyseTypedRace, AFieldOfFortyIsRankedByTheRulesOfAnyField) {
  std::mt19937 random(40);
  for (int n = 0; n < 30; ++n) {
    SCOPED_TRACE(n);
    const racecard::TypedRace race = FieldOfForty(random);
    const Analysis analysis = AnalyseTypedRace(race);
    ASSERT_EQ(analysis.runners.size(), race.runners.size());
    std::vector<int> cardIndexes;
    int32_t total = 0;
    for (const RankedRunner& runner : analysis.runners) {
      cardIndexes.push_back(runner.cardIndex);
      total += runner.verdict.rating;
      EXPECT_EQ(runner.verdict.name,
                race.runners.at(static_cast<std::size_t>(runner.cardIndex)).name);
      EXPECT_EQ(runner.price, race.runners.at(static_cast<std::size_t>(runner.cardIndex)).price);
    }
    std::sort(cardIndexes.begin(), cardIndexes.end());
    for (int i = 0; i < racecard::kMostFieldRunners; ++i) {
      EXPECT_EQ(cardIndexes[static_cast<std::size_t>(i)], i);
    }
    EXPECT_EQ(analysis.ratingTotal, total);
    // From the fourth place down, the ratings the runners have alone, in
    // descending order, a tie in card order.
    for (std::size_t p = 3; p < analysis.runners.size(); ++p) {
      const RankedRunner& runner = analysis.runners[p];
      EXPECT_EQ(runner.verdict.rating,
                RatingAlone(race, static_cast<std::size_t>(runner.cardIndex)))
          << p;
      if (p > 3) {
        const RankedRunner& above = analysis.runners[p - 1];
        EXPECT_TRUE(
            above.verdict.rating > runner.verdict.rating ||
            (above.verdict.rating == runner.verdict.rating && above.cardIndex < runner.cardIndex))
            << p;
      }
    }
  }
}

TEST(AnalyseTypedRace, RunnersWithoutFormAddedToAFieldChangeNoOtherVerdict) {
  std::mt19937 random(14);
  for (int n = 0; n < 30; ++n) {
    SCOPED_TRACE(n);
    racecard::TypedRace race = FieldOfForty(random);
    race.runners.resize(static_cast<std::size_t>(racecard::kMaxRunners));
    const Analysis fourteen = AnalyseTypedRace(race);
    for (int r = racecard::kMaxRunners; r < racecard::kMostFieldRunners; ++r) {
      race.runners.push_back({"UNRACED " + std::to_string(r), 2, 126, 0, std::nullopt, {}});
    }
    const Analysis forty = AnalyseTypedRace(race);
    ASSERT_EQ(forty.runners.size(), static_cast<std::size_t>(racecard::kMostFieldRunners));
    EXPECT_EQ(forty.ratingTotal, fourteen.ratingTotal);
    for (std::size_t p = 0; p < forty.runners.size(); ++p) {
      const report::RunnerVerdict& verdict = forty.runners[p].verdict;
      if (p >= fourteen.runners.size()) {
        EXPECT_FALSE(verdict.hasPastRace) << p;
        EXPECT_EQ(forty.runners[p].cardIndex, static_cast<int>(p)) << p;
        continue;
      }
      const report::RunnerVerdict& before = fourteen.runners[p].verdict;
      EXPECT_EQ(verdict.name, before.name) << p;
      EXPECT_EQ(verdict.rating, before.rating) << p;
      EXPECT_EQ(verdict.hasPastRace, before.hasPastRace) << p;
      EXPECT_EQ(verdict.forecast.text, before.forecast.text) << p;
      EXPECT_EQ(verdict.going, before.going) << p;
    }
  }
}

}  // namespace
}  // namespace analysis

// A race's outcome as the record scores it: runners in the analysis's ranked
// order with their own starting price and finish, the forecast's price, the
// margin of the top-rated over the second, and a non-runner kept as one.
#include "backtest/scored_outcome.h"

#include <gtest/gtest.h>

#include "analysis/analysis.h"
#include "book/book_fixture.h"

namespace {

// Builds a three-runner race by hand, has the analysis rank its card, and checks ScoredOf against
// both. The race's own lists run in card order while the scored runners run in ranked order, so
// the checking loop goes through each ranked runner's cardIndex to find the price and finish it
// should carry.
TEST(ScoredOf, RunnersComeInRankedOrderWithTheirOwnResult) {
  backtest::RaceOutcome race;
  race.date = {2025, 7, 1};
  race.kind = book::RaceKind::kHurdle;
  race.card.type = racecard::kHurdle;
  race.card.course = "KELSO";
  race.card.day = 1;
  race.card.month = 7;
  race.card.time = "14:00";
  race.card.furlongs = 20;
  // Card order: a poor horse, a good one, one without form.
  for (const auto& [name, placing] :
       {std::pair{"POOR", 9}, std::pair{"GOOD", 1}, std::pair{"NEW", 0}}) {
    racecard::TypedRunner runner;
    runner.name = name;
    runner.age = 6;
    runner.weightPounds = 150;
    // Placing 0 leaves the form empty, which makes NEW the runner without a past race.
    if (placing > 0) {
      const auto p = static_cast<int16_t>(placing);
      runner.form = {book_testing::PastRace("KELSO", p, 1, 6), book_testing::PastRace("KELSO", p)};
    }
    // The card's runners, the rated runners and the results must grow together, since they are
    // matched by index alone.
    race.card.runners.push_back(runner);
    backtest::RatedRunner rated;
    rated.name = name;
    race.runners.push_back(rated);
    race.result.emplace_back();
  }
  // POOR wins at 6.0 while GOOD, ranked first, is second at 2.5: the first scored runner must show
  // 2.5 and placing 2, so results copied by ranked position would fail.
  race.result[0].spDecimal = 6.0;
  race.result[0].placing = 1;
  race.result[1].spDecimal = 2.5;
  race.result[1].placing = 2;
  race.result[2].nonRunner = true;
  // Must follow the loop that fills the card, as the ranking and every cardIndex come from it.
  race.analysis = analysis::AnalyseTypedRace(race.card);

  const performance::ScoredRace scored = backtest::ScoredOf(race);
  EXPECT_EQ(scored.date, (race::RaceDate{2025, 7, 1}));
  EXPECT_EQ(scored.kind, performance::RaceKind::kHurdle);
  ASSERT_EQ(scored.runners.size(), 3U);
  for (std::size_t p = 0; p < 3; ++p) {
    const analysis::RankedRunner& ranked = race.analysis.runners[p];
    const auto card = static_cast<std::size_t>(ranked.cardIndex);
    const backtest::RatedRunner& runner = race.runners[card];
    const backtest::RunnerResult& result = race.result[card];
    EXPECT_EQ(scored.runners[p].name, runner.name);
    EXPECT_EQ(scored.runners[p].rating, ranked.verdict.rating);
    EXPECT_EQ(scored.runners[p].hasPastRace, ranked.verdict.hasPastRace);
    EXPECT_EQ(scored.runners[p].spDecimal, result.spDecimal);
    EXPECT_EQ(scored.runners[p].placing, result.placing);
    EXPECT_EQ(scored.runners[p].nonRunner, result.nonRunner);
    EXPECT_EQ(scored.runners[p].forecast.numerator, ranked.verdict.forecast.odds.numerator);
    EXPECT_EQ(scored.runners[p].forecast.denominator, ranked.verdict.forecast.odds.denominator);
  }
  EXPECT_EQ(scored.runners[0].name, "GOOD");
  EXPECT_FALSE(scored.runners[2].hasPastRace);
  EXPECT_TRUE(scored.runners[2].nonRunner);
  EXPECT_EQ(scored.margin, scored.runners[0].rating - scored.runners[1].rating);
  // With two equal ratings the check above would pass on a margin of 0.
  EXPECT_GT(scored.margin, 0);
}

}  // namespace

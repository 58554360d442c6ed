/*
 * Builds the analysis of a race in three layers: AnalyseTypedRace rates the runners of a recorded
 * race, Analyse ranks a copy of the rated table, and AnalysisOf works out verdicts, prices and
 * value from the ranked result. Rating steps and prices stay in card order while the table is
 * reordered, so cardIndex is what ties a ranked runner back to them.
 */
#include "analysis/analysis.h"

#include <cstddef>
#include <cstdint>

#include "form/past_race.h"
#include "rating/ranking.h"
#include "rating/runner_rating.h"
#include "rating/weight_for_age.h"
#include "report/forecast.h"
#include "typedrace/conversion.h"

namespace analysis {

namespace {

// The number of runners the report shows: runnerCount, at most the 40 of a
// field.
int ReportedCount(const racecard::RunnerTable& runners) {
  // A negative count would become an enormous size in AnalysisOf's reserve.
  if (runners.runnerCount < 0) {
    return 0;
  }
  return runners.runnerCount < racecard::kMostFieldRunners ? runners.runnerCount
                                                           : racecard::kMostFieldRunners;
}

}  // namespace

// Widened to 64 bits before multiplying. 7/2 against 3/1 compares 7 with 6 and is longer; 4/2
// against 2/1 compares 4 with 4 and is not.
bool IsLonger(const race::Price& offered, const race::Price& forecast) {
  // Compared without division, so that a 0 denominator (infinitely long odds)
  // needs no case of its own.
  return int64_t{offered.numerator} * forecast.denominator >
         int64_t{forecast.numerator} * offered.denominator;
}

Analysis AnalysisOf(const racecard::RaceCard& card, const racecard::RunnerTable& ranked,
                    const rating::FieldSteps& steps, const Prices& prices) {
  Analysis analysis;
  analysis.card = card;
  analysis.ranked = ranked;
  analysis.steps = steps;
  analysis.ratingTotal = report::ratingTotal(ranked);
  const int count = ReportedCount(ranked);
  analysis.runners.reserve(static_cast<std::size_t>(count));
  for (int p = 1; p <= count; ++p) {
    RankedRunner runner;
    // finalEntry counts card places from 1: if the card's third runner ranks first, finalEntry[1]
    // is 3 and cardIndex 2.
    runner.cardIndex = p <= steps.ranking.count
                           ? steps.ranking.finalEntry[static_cast<std::size_t>(p)] - 1
                           : p - 1;
    runner.verdict = report::VerdictOf(ranked, p, analysis.ratingTotal);
    // A negative index wraps to a huge size_t, so this one test rejects it as well as a price list
    // shorter than the field.
    if (const auto index = static_cast<std::size_t>(runner.cardIndex); index < prices.size()) {
      runner.price = prices[index];
    }
    runner.value = runner.price.has_value() && runner.verdict.hasPastRace &&
                   IsLonger(*runner.price, runner.verdict.forecast.odds);
    analysis.runners.push_back(std::move(runner));
  }
  return analysis;
}

Analysis Analyse(const racecard::RaceCard& card, const racecard::RunnerTable& rated,
                 const racecard::RunnerColumn<rating::RatingSteps>& ratingSteps,
                 const Prices& prices) {
  // RankRunners reorders the table it is given, so it works on a copy.
  racecard::RunnerTable ranked = rated;
  rating::FieldSteps steps;
  steps.runners = ratingSteps;
  steps.ranking = rating::RankRunners(ranked);
  return AnalysisOf(card, ranked, steps, prices);
}

Analysis AnalyseTypedRace(const racecard::TypedRace& race) {
  const racecard::RaceCard card = typedrace::ToRaceCard(race);
  racecard::RunnerTable rated = typedrace::ToRunnerTable(race);
  const racecard::RaceType raceType = racecard::RaceTypeOf(card);
  racecard::RunnerColumn<rating::RatingSteps> ratingSteps{};
  Prices prices;
  // The table and the steps count from 1, the race's runners and the prices from 0.
  for (int16_t i = 1; i <= rated.runnerCount; ++i) {
    const racecard::TypedRunner& runner = race.runners[static_cast<std::size_t>(i - 1)];
    rating::RateRunner(rating::kWeightForAgeScale, card, raceType, typedrace::ToPastRaces(runner),
                       i, rated, &ratingSteps[static_cast<std::size_t>(i)]);
    prices.push_back(runner.price);
  }
  return Analyse(card, rated, ratingSteps, prices);
}

}  // namespace analysis

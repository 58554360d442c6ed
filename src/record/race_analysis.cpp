/*
 * Takes one race record through conversion, rating and ranking, all on a single runner table that
 * is changed in place. Every runner must be rated before the ranking, which sorts by those
 * ratings. After it, a table slot no longer matches the same runner in the record, and only the
 * ranking's steps lead back to card order.
 */
#include "record/race_analysis.h"

#include <cstddef>

#include "form/past_race.h"
#include "rating/ranking.h"
#include "rating/runner_rating.h"
#include "rating/weight_for_age.h"
#include "record/record_conversion.h"
#include "report/report_lines.h"

namespace record {

namespace {

const rating::WeightForAgeScale& Scale() {
  // Built on the first call and shared by all later ones.
  static const rating::WeightForAgeScale scale = [] {
    rating::WeightForAgeScale built{};
    rating::BuildWeightForAgeScale(built);
    return built;
  }();
  return scale;
}

}  // namespace

CardIndex CardIndexOf(const rating::RankingSteps& ranking) {
  CardIndex cardIndex{};
  for (int i = 1; i <= ranking.count; ++i) {
    // Entry numbers start at 1, record indexes at 0: finalEntry 5 at position 1 gives cardIndex[1]
    // = 4.
    cardIndex[static_cast<std::size_t>(i)] = ranking.finalEntry[static_cast<std::size_t>(i)] - 1;
  }
  return cardIndex;
}

RaceAnalysis AnalyseRace(const racecard::RaceRecord& race) {
  RaceAnalysis analysis;
  analysis.card = ToRaceCard(race);
  analysis.ranked = ToRunnerTable(race);
  const racecard::RaceType raceType = racecard::RaceTypeOf(analysis.card);
  racecard::RunnerTable& runners = analysis.ranked;
  for (int16_t i = 1; i <= runners.runnerCount; ++i) {
    const form::PastRaces past = ToPastRaces(race.runners[static_cast<std::size_t>(i - 1)]);
    rating::RateRunner(Scale(), analysis.card, raceType, past, i, runners,
                       &analysis.steps.runners[static_cast<std::size_t>(i)]);
  }

  // The ranking's steps say which runner, by card order, went where.
  rating::RankRunners(runners, &analysis.steps.ranking);
  analysis.cardIndex = CardIndexOf(analysis.steps.ranking);

  analysis.printedCopy = report::PrintedCopy(analysis.card, runners);
  return analysis;
}

}  // namespace record

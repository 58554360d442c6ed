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
  static const rating::WeightForAgeScale scale = [] {
    rating::WeightForAgeScale built{};
    rating::BuildWeightForAgeScale(built);
    return built;
  }();
  return scale;
}

}  // namespace

RaceAnalysis AnalyseRace(const RaceRecord& race) {
  RaceAnalysis analysis;
  analysis.card = ToRaceCard(race);
  analysis.ranked = ToRunnerTable(race);
  const racecard::RaceType raceType = racecard::RaceTypeOf(analysis.card);
  racecard::RunnerTable& runners = analysis.ranked;
  for (int16_t i = 1; i <= runners.runnerCount; ++i) {
    const form::PastRaces past = ToPastRaces(race.runners[static_cast<std::size_t>(i - 1)]);
    rating::RateRunner(Scale(), analysis.card, raceType, past, i, runners);
  }

  // The ranking moves a runner's name and assessment together; a copy named
  // by card index, ranked alongside, shows where each runner went.
  racecard::RunnerTable positions = runners;
  for (int i = 1; i <= runners.runnerCount; ++i) {
    positions.name[static_cast<std::size_t>(i)] = std::to_string(i - 1);
  }
  rating::RankRunners(runners);
  rating::RankRunners(positions);
  for (int i = 1; i <= runners.runnerCount; ++i) {
    analysis.cardIndex[static_cast<std::size_t>(i)] =
        std::stoi(positions.name[static_cast<std::size_t>(i)]);
  }

  analysis.printedCopy = report::PrintedCopy(analysis.card, runners);
  return analysis;
}

}  // namespace record

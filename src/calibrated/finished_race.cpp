/*
 * Turns a finished race into the sample the fit reads. Features are worked out over the whole card
 * first; then features, results and price chances are collected together for the runners that ran,
 * so the lists stay in step.
 */
#include "calibrated/finished_race.h"

#include "calibrated/race_features.h"

namespace calibrated {

chancemodel::RaceSample SampleOf(const FinishedRace& race, bool withMarket,
                                 std::vector<std::size_t>* cardOf) {
  std::vector<std::optional<int32_t>> days;
  std::vector<chancemodel::RunnerForm> forms;
  for (const RunnerOutcome& outcome : race.outcomes) {
    days.push_back(outcome.daysSinceRun);
    forms.push_back(outcome.form);
  }
  const std::vector<chancemodel::Features> field =
      FieldFeatures(*race.record, *race.analysis, days, forms);
  chancemodel::RaceSample sample;
  sample.date = race.date;
  std::vector<double> spChances;
  if (cardOf != nullptr) {
    cardOf->clear();
  }
  for (std::size_t i = 0; i < field.size() && i < race.outcomes.size(); ++i) {
    const RunnerOutcome& outcome = race.outcomes[i];
    if (!outcome.ran) {
      continue;
    }
    sample.runners.push_back(field[i]);
    sample.won.push_back(outcome.placing == 1);
    // A price of 4.0 gives 0.25; an unknown one gives 0.
    spChances.push_back(outcome.spDecimal > 1.0 ? 1.0 / outcome.spDecimal : 0.0);
    if (cardOf != nullptr) {
      cardOf->push_back(i);
    }
  }
  if (withMarket) {
    // Must follow the loop, since spChances has one entry for each runner kept.
    chancemodel::SetMarketChances(sample.runners, spChances);
  }
  return sample;
}

}  // namespace calibrated

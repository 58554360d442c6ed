/*
 * Reduces a backtest outcome to the two views kept of it: the sample that a fit reads and the
 * scored race that the record reads. PastRaceOf builds the sample first, because the card indexes
 * it yields are needed to find each sample runner's place in the ranking. Add appends both halves
 * together, which keeps the two lists at matching indexes.
 */
#include "calibrated/past_races.h"

#include <optional>
#include <utility>

#include "backtest/scored_outcome.h"
#include "calibrated/race_features.h"

namespace calibrated {

chancemodel::RaceSample SampleOf(const backtest::RaceOutcome& race,
                                 std::vector<std::size_t>* cardOf) {
  std::vector<std::optional<int32_t>> days;
  std::vector<chancemodel::RunnerForm> forms;
  days.reserve(race.runners.size());
  forms.reserve(race.runners.size());
  for (const backtest::RatedRunner& runner : race.runners) {
    forms.push_back(runner.form);
    days.push_back(runner.daysSinceLastRun >= 0 ? std::optional<int32_t>(runner.daysSinceLastRun)
                                                : std::nullopt);
  }
  const std::vector<chancemodel::Features> field =
      FieldFeatures(race.card, race.analysis, days, forms);
  chancemodel::RaceSample sample;
  sample.date = {race.date.year, race.date.month, race.date.day};
  std::vector<double> spChances;
  if (cardOf != nullptr) {
    cardOf->clear();
  }
  // The shorter list bounds the loop, so a card runner without a result is left out.
  for (std::size_t i = 0; i < field.size() && i < race.result.size(); ++i) {
    const backtest::RunnerResult& result = race.result[i];
    // Skipping here keeps runners, won and spChances parallel. With three on the card and the
    // second a non-runner, cardOf becomes {0, 2}.
    if (result.nonRunner) {
      continue;
    }
    sample.runners.push_back(field[i]);
    // In a dead heat more than one runner is marked as having won.
    sample.won.push_back(result.placing == 1);
    // A starting price of 4.0 gives 0.25. A price of 1.0 or less goes in as 0.0 rather than being
    // skipped, so the list stays as long as the runners.
    spChances.push_back(result.spDecimal > 1.0 ? 1.0 / result.spDecimal : 0.0);
    if (cardOf != nullptr) {
      cardOf->push_back(i);
    }
  }
  chancemodel::SetMarketChances(sample.runners, spChances);
  return sample;
}

PastRace PastRaceOf(const backtest::RaceOutcome& race, bool counted) {
  PastRace past;
  std::vector<std::size_t> cardOf;
  past.sample = SampleOf(race, &cardOf);
  past.scored.method = backtest::ScoredOf(race, false);
  past.scored.counted = counted;
  // Inverts the ranking: if analysis.runners[0] has cardIndex 3, placeOnCard[3] becomes 0. A card
  // runner that the analysis does not rank keeps -1.
  std::vector<int16_t> placeOnCard(race.runners.size(), -1);
  for (std::size_t p = 0; p < race.analysis.runners.size(); ++p) {
    const auto card = static_cast<std::size_t>(race.analysis.runners[p].cardIndex);
    // A negative cardIndex becomes a huge value in the cast, so this one test rejects both ends.
    if (card < placeOnCard.size()) {
      placeOnCard[card] = static_cast<int16_t>(p);
    }
  }
  past.scored.ranked.reserve(cardOf.size());
  for (const std::size_t card : cardOf) {
    past.scored.ranked.push_back(placeOnCard[card]);
  }
  return past;
}

void PastRaces::Add(PastRace&& race) {
  samples.push_back(std::move(race.sample));
  scored.push_back(std::move(race.scored));
}

}  // namespace calibrated

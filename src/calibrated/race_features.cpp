#include "calibrated/race_features.h"

#include <algorithm>

#include "rating/rating_steps.h"

namespace calibrated {

std::vector<chancemodel::Features> FieldFeatures(
    const racecard::RaceRecord& race, const analysis::Analysis& analysis,
    std::span<const std::optional<int32_t>> daysSinceRun,
    std::span<const chancemodel::RunnerForm> forms) {
  const std::size_t count = race.runners.size();
  std::vector<chancemodel::Features> field;
  field.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto entry = static_cast<int16_t>(i + 1);
    const rating::RatingSteps& steps = analysis.steps.runners[static_cast<std::size_t>(entry)];
    chancemodel::Extras extras;
    extras.fieldSize = static_cast<int16_t>(count);
    extras.fieldRating = analysis.ratingTotal;
    if (i < daysSinceRun.size()) {
      extras.daysSinceLastRun = daysSinceRun[i];
    }
    const std::vector<racecard::PastRaceRecord>& form = race.runners[i].form;
    for (std::size_t k = 0; k < extras.placings.size() && k < form.size(); ++k) {
      extras.placings[k] = form[k].placing;
    }
    field.push_back(chancemodel::FeaturesOf(
        steps, chancemodel::RankingPointsOf(analysis.steps.ranking, entry), extras));
  }
  std::vector<chancemodel::RunnerForm> cardForms;
  if (forms.size() < count) {
    for (const racecard::RunnerRecord& runner : race.runners) {
      std::vector<chancemodel::PriorRun> prior;
      for (const racecard::PastRaceRecord& past : runner.form) {
        prior.push_back(
            {.course = past.course, .furlongs = past.furlongs, .placing = past.placing});
      }
      cardForms.push_back(chancemodel::FormOf(
          {.course = race.course, .furlongs = race.furlongs, .weightPounds = runner.weightPounds},
          prior));
    }
    forms = cardForms;
  }
  chancemodel::SetFormFeatures(field, forms);
  return field;
}

bool SetMarketFromPrices(std::span<chancemodel::Features> field,
                         std::span<const std::optional<racecard::Odds>> prices) {
  if (prices.size() < field.size()) {
    return false;
  }
  std::vector<double> chances;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const std::optional<racecard::Odds>& price = prices[i];
    if (!price || price->numerator + price->denominator <= 0) {
      return false;
    }
    chances.push_back(static_cast<double>(price->denominator) /
                      static_cast<double>(price->numerator + price->denominator));
  }
  chancemodel::SetMarketChances(field, chances);
  return true;
}

}  // namespace calibrated

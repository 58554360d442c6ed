/*
 * Builds the chance model's inputs for one race. FieldFeatures first makes each runner's features
 * from the analysis, then sets the form features over the whole field. SetMarketFromPrices is a
 * separate step on that finished field, because a race may lack prices and still be priced without
 * the market.
 */
#include "calibrated/race_features.h"

#include <algorithm>

#include "race/price.h"
#include "rating/rating_steps.h"

namespace calibrated {

std::vector<chancemodel::Features> FieldFeatures(
    const racecard::TypedRace& race, const analysis::Analysis& analysis,
    std::span<const std::optional<int32_t>> daysSinceRun,
    std::span<const chancemodel::RunnerForm> forms) {
  const std::size_t count = race.runners.size();
  std::vector<chancemodel::Features> field;
  field.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The rating and ranking steps count runners from 1, so the card's first runner (i = 0) reads
    // steps.runners[1].
    const auto entry = static_cast<int16_t>(i + 1);
    const rating::RatingSteps& steps = analysis.steps.runners[static_cast<std::size_t>(entry)];
    chancemodel::Extras extras;
    extras.fieldSize = static_cast<int16_t>(count);
    extras.fieldRating = analysis.ratingTotal;
    if (i < daysSinceRun.size()) {
      extras.daysSinceLastRun = daysSinceRun[i];
    }
    const std::vector<racecard::TypedPastRace>& form = race.runners[i].form;
    // Stops at whichever is shorter, the placings the model holds or the runner's past races;
    // places left over keep their default.
    for (std::size_t k = 0; k < extras.placings.size() && k < form.size(); ++k) {
      extras.placings[k] = form[k].placing;
    }
    field.push_back(chancemodel::FeaturesOf(
        steps, chancemodel::RankingPointsOf(analysis.steps.ranking, entry), extras));
  }
  std::vector<chancemodel::RunnerForm> cardForms;
  // The given forms are used for the whole field or not at all: 8 forms for 9 runners means that
  // all nine are rebuilt from the card.
  if (forms.size() < count) {
    for (const racecard::TypedRunner& runner : race.runners) {
      std::vector<chancemodel::PriorRun> prior;
      for (const racecard::TypedPastRace& past : runner.form) {
        prior.push_back(
            {.course = past.course, .furlongs = past.furlongs, .placing = past.placing});
      }
      cardForms.push_back(chancemodel::FormOf(
          {.course = race.course, .furlongs = race.furlongs, .weightPounds = runner.weightPounds},
          prior));
    }
    // The span now views cardForms, which is declared outside this block so that it is still alive
    // when SetFormFeatures reads it.
    forms = cardForms;
  }
  chancemodel::SetFormFeatures(field, forms);
  return field;
}

bool SetMarketFromPrices(std::span<chancemodel::Features> field,
                         std::span<const std::optional<race::Price>> prices) {
  if (prices.size() < field.size()) {
    return false;
  }
  std::vector<double> chances;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const std::optional<race::Price>& price = prices[i];
    // Nothing is written to the field until every price has passed, which is how a false return
    // leaves it as it was.
    if (!price || !race::IsPrice(*price)) {
      return false;
    }
    // A price of 3/1 gives 1 / (3 + 1) = 0.25 before the field is normalised.
    chances.push_back(price->Chance());
  }
  chancemodel::SetMarketChances(field, chances);
  return true;
}

}  // namespace calibrated

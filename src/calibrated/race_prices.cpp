/*
 * Applies a fitted model to an analysed race. PriceRace builds the features in card order, settles
 * which model can be used, computes the field's chances together and lists them in ranked order.
 * CalibrateRace wraps it, answering with race counts when the book has no model and otherwise
 * recording which model did the pricing and the days it was fitted on.
 */
#include "calibrated/race_prices.h"

#include <cstdio>

#include "calibrated/race_features.h"
#include "chancemodel/race_date.h"
#include "performance/forecast_bands.h"
#include "report/forecast.h"

namespace calibrated {

PricedRace PriceRace(const chancemodel::Model& model, const racecard::TypedRace& race,
                     const analysis::Analysis& analysis, const chancemodel::Model* withMarket,
                     std::span<const chancemodel::RunnerForm> forms) {
  PricedRace priced;
  if (race.runners.empty()) {
    return priced;
  }
  // The empty list of days makes the features fall back on the rating's own count of days since
  // the last run.
  std::vector<chancemodel::Features> field = FieldFeatures(race, analysis, {}, forms);
  const chancemodel::Model* used = &model;
  if (withMarket != nullptr) {
    std::vector<std::optional<race::Price>> prices;
    for (const racecard::TypedRunner& runner : race.runners) {
      prices.push_back(runner.price);
    }
    // This call both fills in the market feature and decides the model. If it fails, the field is
    // unchanged and the plain model prices it, so a market model never reads a field without its
    // market feature.
    if (SetMarketFromPrices(field, prices)) {
      used = withMarket;
      priced.withMarket = true;
    }
  }
  const std::vector<double> chances = chancemodel::Chances(*used, field);
  for (const analysis::RankedRunner& ranked : analysis.runners) {
    // Chances are in card order but this loop runs in ranked order, so cardIndex links them: a
    // top-ranked runner with cardIndex 4 takes chances[4]. An index outside the field gets 0.0.
    const auto card = static_cast<std::size_t>(ranked.cardIndex);
    const double chance = card < chances.size() ? chances[card] : 0.0;
    priced.runners.push_back({ranked.cardIndex, ranked.verdict.name, ranked.verdict.hasPastRace,
                              report::PlainText(ranked.verdict.forecast), chance,
                              chancemodel::QuoteOf(chance)});
  }
  return priced;
}

RaceCalibration CalibrateRace(const BookModel& model, const racecard::TypedRace& race,
                              const analysis::Analysis& analysis, const BookModel* withMarket,
                              std::span<const chancemodel::RunnerForm> forms) {
  RaceCalibration calibration;
  // Here priced stays empty, which is how callers recognise that there is no calibrated price.
  if (!model.model) {
    calibration.races = model.races;
    calibration.needs = chancemodel::kMinimumRaces;
    return calibration;
  }
  const chancemodel::Model* market =
      withMarket != nullptr && withMarket->model ? &*withMarket->model : nullptr;
  calibration.priced = PriceRace(*model.model, race, analysis, market, forms);
  // Which model was used is known only after pricing, so this must follow PriceRace. The pointer
  // refers into the caller's BookModel, and the count and dates below are read through it.
  calibration.model = calibration.priced->withMarket ? market : &*model.model;
  calibration.races = calibration.model->races;
  calibration.from = chancemodel::DateText(calibration.model->firstRace);
  calibration.to = chancemodel::DateText(calibration.model->lastRace);
  return calibration;
}

std::string PriceText(const chancemodel::Quote& quote) {
  return performance::PriceText(quote.price);
}

std::string PercentText(const chancemodel::Quote& quote) {
  char text[16];
  // The doubled percent sign prints one. The longest expected text, "100.0%", needs 7 of the 16
  // bytes with its terminator.
  std::snprintf(text, sizeof text, "%.1f%%", quote.percent);
  return text;
}

}  // namespace calibrated

// The calibrated prices of an analysed race: each runner's chance of winning
// under a fitted model, in the ranked order of the analysis, beside the
// method's own forecast, as a price on the bookmakers' ladder and a
// percentage.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"
#include "calibrated/book_model.h"
#include "chancemodel/form_features.h"
#include "chancemodel/model.h"
#include "chancemodel/quote.h"
#include "racecard/typed_race.h"

namespace calibrated {

struct PricedRunner {
  int cardIndex = 0;  // 0 for the card's first runner
  std::string name;
  bool hasPastRace = false;
  std::string_view forecast;  // the method's, as files write it: "5/2"
  double chance = 0.0;        // the model's, 0 to 1; the field's add up to 1
  chancemodel::Quote quote;   // the chance as a ladder price and a percentage
};

struct PricedRace {
  std::vector<PricedRunner> runners;  // the analysis's ranked order
  // The model read today's prices too: every runner had one and a model
  // fitted with the market was given.
  bool withMarket = false;
};

// The race priced by `model`; by `withMarket` instead when it is given and
// every runner has today's price. forms, when given, holds each runner's form
// from the book (card order, see today_form.h); otherwise it is taken from
// the card's past races. A race without runners gives none.
PricedRace PriceRace(const chancemodel::Model& model, const racecard::TypedRace& race,
                     const analysis::Analysis& analysis,
                     const chancemodel::Model* withMarket = nullptr,
                     std::span<const chancemodel::RunnerForm> forms = {});

// The calibrated prices of an analysed race as they are shown beside its
// analysis: the race priced by the book's model (by the model with the
// market when one is given and every runner has today's price), with the
// model that priced it; or, when the book has too few races for a model,
// how many it has.
struct RaceCalibration {
  std::optional<PricedRace> priced;           // none: too few races
  const chancemodel::Model* model = nullptr;  // the one that priced it
  // The races that model was fitted on, from its first day to its last
  // ("2024-01-06"); with too few, the book's races and the races a fit
  // needs.
  int32_t races = 0;
  std::string from, to;
  int32_t needs = 0;
};

// The models must outlive the calibration.
RaceCalibration CalibrateRace(const BookModel& model, const racecard::TypedRace& race,
                              const analysis::Analysis& analysis,
                              const BookModel* withMarket = nullptr,
                              std::span<const chancemodel::RunnerForm> forms = {});

// "3/1" ("1/1" for evens, as the record writes prices) and "24.6%": the
// quote as the lines write it.
std::string PriceText(const chancemodel::Quote& quote);
std::string PercentText(const chancemodel::Quote& quote);

}  // namespace calibrated

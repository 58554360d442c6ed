// The calibrated prices of an analysed race: each runner's chance of winning
// under a fitted model, in the ranked order of the analysis, beside the
// method's own forecast, as a price on the bookmakers' ladder and a
// percentage.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"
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
// every runner has today's price. A race without runners gives none.
PricedRace PriceRace(const chancemodel::Model& model, const racecard::TypedRace& race,
                     const analysis::Analysis& analysis,
                     const chancemodel::Model* withMarket = nullptr);

// "3/1" ("1/1" for evens, as the record writes prices) and "24.6%": the
// quote as the lines write it.
std::string PriceText(const chancemodel::Quote& quote);
std::string PercentText(const chancemodel::Quote& quote);

}  // namespace calibrated

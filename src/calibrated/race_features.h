// The features of an analysed race for the chance model: each runner's, in
// card order, from the steps of its rating and of the ranking that the
// analysis kept, the field's size and ratings, and its last placings from the
// form the race was rated with; and the market's, from today's prices or the
// starting prices.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/analysis.h"
#include "chancemodel/features.h"
#include "chancemodel/form_features.h"
#include "racecard/typed_race.h"

namespace calibrated {

// One Features per runner of the race, in card order. daysSinceRun, when
// given, holds each runner's days since its last run from real dates (card
// order, none where unknown); the rating's own count is taken otherwise.
// forms, when given, holds each runner's form from the book's runs before
// the race (card order); otherwise it is taken from the past races on the
// card, which give no official rating, beaten distance, class or weight.
std::vector<chancemodel::Features> FieldFeatures(
    const racecard::TypedRace& race, const analysis::Analysis& analysis,
    std::span<const std::optional<int32_t>> daysSinceRun = {},
    std::span<const chancemodel::RunnerForm> forms = {});

// Sets the market feature from each runner's price (card order): its chance
// den / (num + den), normalised over the field. False, leaving the field as
// it was, when a runner has no price.
bool SetMarketFromPrices(std::span<chancemodel::Features> field,
                         std::span<const std::optional<race::Price>> prices);

}  // namespace calibrated

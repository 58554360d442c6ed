// The book's model held out: what each of its features adds on the book's
// latest races when fitted on the earlier ones (chancemodel/held_out.h), as
// `record --fit` prints it under the model's feature table, and as JSON:
//
//   {"fitted_on": 1050, "held_out": 450, "from": "2024-04-06",
//    "log_loss": 1.8123, "null_log_loss": 2.0794,
//    "market_log_loss": 1.8250, "against_market": -0.0127, "against_market_se": 0.004,
//    "market_weight": 1.118,
//    "features": [{"name": "base", "without": 1.82, "adds": 0.0077, "se": 0.0021}, ...],
//    "form_features": [{"name": "weightChange", "without": 1.8123, "adds": -0.0002,
//                       "se": 0.0004, "kept": false}, ...]}
//
// (the market's figures with the market only; "without", "adds" and "se"
// null for a feature whose fit without it did not converge; "form_features"
// the form candidates that vary over the races, when any does: for one kept,
// what the model loses without it, for one left out, what it would add), or
// {"needs": {"fitted_on": 500, "held_out": 100}} with too few races.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>

#include "chancemodel/held_out.h"
#include "chancemodel/race_sample.h"

namespace calibrated {

// The races' held-out worth for the model with or without the market.
std::optional<chancemodel::HeldOutWorth> HeldOutOf(std::span<const chancemodel::RaceSample> races,
                                                   bool withMarket, int threads);

std::string HeldOutText(const std::optional<chancemodel::HeldOutWorth>& worth);
nlohmann::ordered_json HeldOutJson(const std::optional<chancemodel::HeldOutWorth>& worth);

}  // namespace calibrated

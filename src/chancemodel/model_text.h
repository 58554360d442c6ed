// The stored form of a Model: a JSON text for the form book, which keeps
// every number exactly (a model read back gives the same chances to the
// last bit).
//
//   {"model": "conditional logit", "version": 1,
//    "features": [{"name": "base", "weight": 0.41, "mean": 18.2, "scale": 9.7}, ...],
//    "penalty": 1.0, "firstRace": "2024-01-06", "lastRace": "2024-12-28", "races": 2310}
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chancemodel/model.h"

namespace chancemodel {

inline constexpr int kModelTextVersion = 1;

std::string ModelText(const Model& model);

// The model stored in text; none, with what is wrong written to error, for a
// text that is not one: not JSON, another version, a feature this program
// does not know, a scale not above 0, a number missing or not finite.
std::optional<Model> ModelFromText(std::string_view text, std::string* error = nullptr);

}  // namespace chancemodel

// What the record says of the book's model: one line of text, "The book's
// model: fitted now on 687 races, 2024-01-02 to 2024-03-14." (or "kept,
// fitted on ..."), or the line that says there are too few races; and the
// same as JSON: {"races": 687, "from": "2024-01-02", "to": "2024-03-14",
// "fitted": true}, or {"races": 312, "needs": 500}.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "calibrated/book_model.h"

namespace calibrated {

std::string BookModelLine(const BookModel& model, bool withMarket = false);
// Of a model fitted now, what each feature adds: its weight per unit of the
// feature, its weight on the standardised scale with its standard error and
// their ratio (beyond 2 or so, the results say the feature tells), and the
// log likelihood against every runner alike; each line ended by "\n", within
// 80 columns. Empty for a model read from the book or no model.
std::string FeatureTable(const BookModel& model);
nlohmann::ordered_json BookModelJson(const BookModel& model);

}  // namespace calibrated

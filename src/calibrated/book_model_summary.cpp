/*
 * Describes a BookModel for people and for JSON: a one-line summary, a table of feature weights
 * and an object of the main facts. Each function first deals with a BookModel that holds no model:
 * the line and the JSON then report the number of races, and the table is empty.
 */
#include "calibrated/book_model_summary.h"

#include <cstdio>

#include "calibrated/price_lines.h"

namespace calibrated {

std::string BookModelLine(const BookModel& model, bool withMarket) {
  if (!model.model) {
    return TooFewLine(model.races);
  }
  // fitted is tested before kept, because kept is also true for a model fitted now and saved.
  return std::string(withMarket ? "The book's model with the market: " : "The book's model: ") +
         (!model.fitted ? "kept, fitted on "
          : model.kept
              ? "fitted now on "
              : "fitted now for this run alone, not kept (the book cannot be written), on ") +
         std::to_string(model.model->races) + " races, " +
         chancemodel::DateText(model.model->firstRace) + " to " +
         chancemodel::DateText(model.model->lastRace) + ".";
}

std::string FeatureTable(const BookModel& model) {
  // A model read from the book has no standard errors, so it gets no table. The size check also
  // keeps the loop's indexes within standardErrors.
  if (!model.model || model.standardErrors.size() != model.model->weights.size()) {
    return {};
  }
  const chancemodel::Model& m = *model.model;
  std::string out = "Feature               Per unit   Weight   Std err   Weight / s.e.\n";
  char line[128];
  for (std::size_t i = 0; i < m.features.size(); ++i) {
    const double se = model.standardErrors[i];
    // A weight of 0.6 with a standard error of 0.2 shows 3.0 in the last column; a standard error
    // of 0 shows 0.0 instead of dividing by it. A row at these widths takes 66 characters, and
    // snprintf cuts anything beyond the buffer.
    std::snprintf(line, sizeof line, "%-20s %9.4f %8.3f %9.3f %15.1f\n",
                  std::string(chancemodel::FeatureName(m.features[i])).c_str(),
                  chancemodel::RawWeight(m, i), m.weights[i], se,
                  se > 0.0 ? m.weights[i] / se : 0.0);
    out += line;
  }
  std::snprintf(line, sizeof line, "Log likelihood %.1f against %.1f with every runner alike\n",
                model.logLikelihood, model.nullLogLikelihood);
  return out + line;
}

nlohmann::ordered_json BookModelJson(const BookModel& model) {
  if (!model.model) {
    // Has different keys from the full object: "needs" gives the minimum number of races beside
    // the number found.
    return {{"races", model.races}, {"needs", chancemodel::kMinimumRaces}};
  }
  return {{"races", model.model->races},
          {"from", chancemodel::DateText(model.model->firstRace)},
          {"to", chancemodel::DateText(model.model->lastRace)},
          {"fitted", model.fitted},
          {"kept", model.kept}};
}

}  // namespace calibrated

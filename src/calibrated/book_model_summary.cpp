#include "calibrated/book_model_summary.h"

#include "calibrated/price_lines.h"

namespace calibrated {

std::string BookModelLine(const BookModel& model, bool withMarket) {
  if (!model.model) {
    return TooFewLine(model.races);
  }
  return std::string(withMarket ? "The book's model with the market: " : "The book's model: ") +
         (model.fitted ? "fitted now on " : "kept, fitted on ") +
         std::to_string(model.model->races) + " races, " +
         calibration::DateText(model.model->firstRace) + " to " +
         calibration::DateText(model.model->lastRace) + ".";
}

nlohmann::ordered_json BookModelJson(const BookModel& model) {
  if (!model.model) {
    return {{"races", model.races}, {"needs", calibration::kMinimumRaces}};
  }
  return {{"races", model.model->races},
          {"from", calibration::DateText(model.model->firstRace)},
          {"to", calibration::DateText(model.model->lastRace)},
          {"fitted", model.fitted}};
}

}  // namespace calibrated

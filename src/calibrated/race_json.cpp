/*
 * Adds calibrated prices to an analysed race's output, as JSON or as plain text. The JSON path
 * parses the finished line, prices the race, writes the results into the parsed object and dumps
 * it again, while the text path joins the lines made for display.
 */
#include "calibrated/race_json.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "calibrated/price_lines.h"
#include "calibrated/race_prices.h"

namespace calibrated {

std::string WithCalibratedJson(std::string_view line, const BookModel& model,
                               const racecard::TypedRace& race, const analysis::Analysis& analysis,
                               const BookModel* withMarket) {
  // With exceptions turned off, malformed input parses to a discarded value, which is not an
  // object, so the line is returned unchanged.
  nlohmann::ordered_json object = nlohmann::ordered_json::parse(line, nullptr, false);
  if (!object.is_object()) {
    return std::string(line);
  }
  // An ordered_json object keeps its members in a vector, so adding "calibration" can move them
  // and invalidate this reference. All work on the runners must therefore come before that
  // assignment.
  nlohmann::ordered_json& runners = object["runners"];
  if (!model.model) {
    for (nlohmann::ordered_json& runner : runners) {
      runner["calibrated"] = nullptr;
    }
    object["calibration"] = {{"races", model.races}, {"needs", chancemodel::kMinimumRaces}};
  } else {
    const chancemodel::Model* market =
        withMarket != nullptr && withMarket->model ? &*withMarket->model : nullptr;
    const PricedRace priced = PriceRace(*model.model, race, analysis, market);
    // Runners are matched by position, not by name, so the JSON must list them in the analysis's
    // ranked order.
    for (std::size_t p = 0; p < runners.size() && p < priced.runners.size(); ++p) {
      const chancemodel::Quote& quote = priced.runners[p].quote;
      // Rounds to one decimal: 24.56 becomes 245.6, then 246, then 24.6.
      runners[p]["calibrated"] = {{"price", PriceText(quote)},
                                  {"percent", std::round(quote.percent * 10.0) / 10.0}};
    }
    // The withMarket flag is set only when a market model was passed in, so market is not null
    // when it is dereferenced here.
    const chancemodel::Model& used = priced.withMarket ? *market : *model.model;
    object["calibration"] = {{"races", used.races},
                             {"from", chancemodel::DateText(used.firstRace)},
                             {"to", chancemodel::DateText(used.lastRace)},
                             {"with_market", priced.withMarket}};
  }
  // The replace handler substitutes invalid UTF-8, where the default one would throw; the indent
  // of -1 keeps the object on one line.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string CalibratedText(const BookModel& model, const racecard::TypedRace& race,
                           const analysis::Analysis& analysis, const BookModel* withMarket) {
  std::string text;
  for (const std::string& line : CalibratedLines(model, race, analysis, withMarket)) {
    text += line + "\n";
  }
  return text + "\n";
}

}  // namespace calibrated

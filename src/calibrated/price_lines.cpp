/*
 * Lays out calibrated prices as fixed-width text. The overload that takes book models prices the
 * race first and passes the result to the other, which returns either the line for too few races
 * or the model line followed by the table. The heading and the runner lines share one row layout,
 * so a width changed there moves both.
 */
#include "calibrated/price_lines.h"

#include "text/right_aligned.h"
#include "text/utf8.h"

namespace calibrated {

namespace {

using text::LeftAligned;
using text::RightAligned;

// The widths add up to 2 + 30 + 10 + 13 + 9 = 64 columns. The name is cut before it is padded, so
// a long one does not push the figures to the right.
std::string Row(const std::string& name, std::string_view forecast, const std::string& price,
                const std::string& percent) {
  return "  " + LeftAligned(text::FirstCharacters(name, kNameWidth), kNameWidth) +
         RightAligned(forecast, 10) + RightAligned(price, 13) + RightAligned(percent, 9);
}

}  // namespace

std::string ModelLine(const chancemodel::Model& model, bool withMarket) {
  return std::string(withMarket ? "Calibrated with today's prices: " : "Calibrated prices: ") +
         std::to_string(model.races) + " races fitted, " + chancemodel::DateText(model.firstRace) +
         " to " + chancemodel::DateText(model.lastRace);
}

std::string TooFewLine(int32_t races) {
  return "No calibrated price: the book has " + std::to_string(races) +
         " races to fit on; a fit needs " + std::to_string(chancemodel::kMinimumRaces) + ".";
}

std::vector<std::string> PriceLines(const PricedRace& race) {
  std::vector<std::string> lines;
  lines.push_back(Row("Horse", "Forecast", "Calibrated", "Chance"));
  for (const PricedRunner& runner : race.runners) {
    // Only the method's forecast becomes a dash for a runner with no past race; the model still
    // gives it a price and a chance.
    lines.push_back(Row(runner.name, runner.hasPastRace ? runner.forecast : "-",
                        PriceText(runner.quote), PercentText(runner.quote)));
  }
  return lines;
}

std::vector<std::string> CalibratedLines(const RaceCalibration& calibration) {
  // The model pointer is null when there are no prices, so this test must come before it is
  // dereferenced.
  if (!calibration.priced) {
    return {TooFewLine(calibration.races)};
  }
  std::vector<std::string> lines = {ModelLine(*calibration.model, calibration.priced->withMarket)};
  // The vector is a temporary that lives until the loop ends, so its strings can be moved out
  // instead of copied.
  for (std::string& line : PriceLines(*calibration.priced)) {
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> CalibratedLines(const BookModel& model, const racecard::TypedRace& race,
                                         const analysis::Analysis& analysis,
                                         const BookModel* withMarket,
                                         std::span<const chancemodel::RunnerForm> forms) {
  return CalibratedLines(CalibrateRace(model, race, analysis, withMarket, forms));
}

}  // namespace calibrated

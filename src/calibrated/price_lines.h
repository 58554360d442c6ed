// The lines that show calibrated prices: a heading that says what the model
// was fitted on, then one line per runner in ranked order with the method's
// forecast beside the calibrated price and chance; or the one line that says
// why there is no calibrated price. Each fits 80 columns.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "calibrated/book_model.h"
#include "calibrated/race_prices.h"
#include "chancemodel/form_features.h"
#include "chancemodel/model.h"
#include "racecard/typed_race.h"

namespace calibrated {

// The widest name a line shows; a longer one is cut.
inline constexpr std::size_t kNameWidth = 30;

// "Calibrated prices: 2310 races fitted, 2024-01-06 to 2024-12-28"; a model
// with the market begins "Calibrated with today's prices: ".
std::string ModelLine(const chancemodel::Model& model, bool withMarket);

// "No calibrated price: the book has 312 races to fit on; a fit needs 500."
std::string TooFewLine(int32_t races);

// The column heading and one line per runner.
std::vector<std::string> PriceLines(const PricedRace& race);

// Everything shown for a race: the model line and the price lines, or the
// line that says there are too few races. A race is priced with the market
// when withMarket holds a model and every runner has today's price.
std::vector<std::string> CalibratedLines(const RaceCalibration& calibration);
std::vector<std::string> CalibratedLines(const BookModel& model, const racecard::TypedRace& race,
                                         const analysis::Analysis& analysis,
                                         const BookModel* withMarket = nullptr,
                                         std::span<const chancemodel::RunnerForm> forms = {});

}  // namespace calibrated

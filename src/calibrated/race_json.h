// The calibrated prices in a race's JSON object, as the analyse command
// writes it: each runner of "runners" (ranked order) gets
// "calibrated": {"price": "3/1", "percent": 24.6} (null with no model), and
// the race gets "calibration": {"races": 2310, "from": "2024-01-06",
// "to": "2024-12-28", "with_market": false} or, with too few races,
// {"races": 312, "needs": 500}.
#pragma once

#include <string>
#include <string_view>

#include "analysis/analysis.h"
#include "calibrated/book_model.h"
#include "racecard/typed_race.h"

namespace calibrated {

// The JSON line (one object and "\n") with the calibrated prices added,
// written as the line was: on one line, ending "\n".
std::string WithCalibratedJson(std::string_view line, const BookModel& model,
                               const racecard::TypedRace& race, const analysis::Analysis& analysis,
                               const BookModel* withMarket = nullptr);

// The lines of CalibratedLines, each ended by "\n", then one empty line.
std::string CalibratedText(const BookModel& model, const racecard::TypedRace& race,
                           const analysis::Analysis& analysis,
                           const BookModel* withMarket = nullptr);

}  // namespace calibrated

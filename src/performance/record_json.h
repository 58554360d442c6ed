// The record as one JSON object, for scripts:
//   {"races": 14093, "from": "2019-01-01", "to": "2023-12-30",
//    "races_by_type": {"flat": 9000, "hurdle": 3000, "chase": 2093},
//    "left_out": {"REASON": 15, ...},
//    "selections": [{"name": "top-rated", "bets": 14093, "winners": 3065.5,
//                    "strike": 21.8, "profit": -1837.5, "roi": -13.0, "ae": 0.92,
//                    "by_type": {"flat": {"bets": ..., ...}, "hurdle": ..., "chase": ...}},
//                   ...],
//    "calibration": [{"forecast": "1/3", "runners": 1145, "chance": 0.75,
//                     "won": 0.253, "flag": true}, ...],
//    "brier": {"forecast": 0.1110, "market": 0.0970},
//    "log_loss": {"forecast": 1.900, "market": 1.700}}
// Selections in the order top-rated, favourite, top-rated at a value price,
// top-rated 10 clear, random runner. Rounded as the text report shows them
// or finer: winners to 2 places, strike, profit and ROI to 1, A/E, chance
// and won to 3, Brier to 4, log loss to 3. strike, roi and ae are null with
// no bets; won is null for a band with no runners; from and to are null
// with no races, and so are the Brier scores and log losses (a score needs
// a runner, a log loss a race with a winner).
#pragma once

#include <nlohmann/json.hpp>

#include "performance/record.h"

namespace performance {

nlohmann::ordered_json RecordJson(const Record& record);

}  // namespace performance

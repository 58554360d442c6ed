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
//    "log_loss": {"forecast": 1.900, "market": 1.700},
//    "runs": [{"name": "top-rated", "place_bets": 12000, "placed": 5600.5,
//              "placed_strike": 46.7, "longest_losing_run": 31,
//              "largest_drawdown": 2104.25, "roi_interval": [-15.1, -10.9],
//              "ae_interval": [0.899, 0.941]}, ...],
//    "breakdowns": {"by_course": {"ASCOT": {"top-rated": {"bets": ..., ...}, ...}, ...},
//                   "by_class": {"Class 1": ..., ..., "Class 7": ..., "no class": ...},
//                   "by_field_size": {"2-7 runners": ..., "8-11 runners": ...,
//                                     "12-15 runners": ..., "16+ runners": ...},
//                   "by_sp": {"odds-on": ..., "evens to 3/1": ..., "7/2 to 7/1": ...,
//                             "8/1 to 16/1": ..., "longer than 16/1": ...},
//                   "by_year": {"2024": ..., ...}}}
// Selections in the order top-rated, favourite, top-rated at a value price,
// top-rated 10 clear, random runner. Rounded as the text report shows them
// or finer: winners to 2 places, strike, profit and ROI to 1, A/E, chance
// and won to 3, Brier to 4, log loss to 3. strike, roi and ae are null with
// no bets; won is null for a band with no runners; from and to are null
// with no races, and so are the Brier scores and log losses (a score needs
// a runner, a log loss a race with a winner). runs and the keys of each
// breakdown are in the selections' order; placed and the drawdown to 2
// places, the placed strike and the ROI interval to 1, the A/E interval to
// 3; placed_strike is null with no bet in a race with places, an interval
// null under two bets. A breakdown's key has a tally for each selection
// with a bet there (by_sp never the random runner's); courses and years in
// order.
#pragma once

#include <nlohmann/json.hpp>

#include "performance/record.h"

namespace performance {

nlohmann::ordered_json RecordJson(const Record& record);

}  // namespace performance

// The record of calibrated prices rendered: as text of at most 80 columns
// (what was priced, the models fitted and the refits that did not converge,
// the selections with the calibrated chance picking, the calibration table
// by price of the ladder with two standard errors and a flag, and the Brier
// score and log loss beside the forecast's and the market's; with the
// market, the selection "chance × SP above 1" with its ROI's interval, the
// line that says the SP is known only at the off, and the weight the model
// gave the market's log chance), and as the
// JSON object that the record's JSON holds under "calibrated":
//
//   {"races": 4021, "unpriced": 504, "models": 12,
//    "failed": [{"day": "2025-03-01", "races": 3517, "iterations": 100,
//                "priced_by": "2025-02-01"}, ...], "shrink": 0.94,
//    "selections": [{"name": "top-rated", "bets": ..., ...}, ...],
//    "calibration": [{"price": "5/1", "runners": 812, "chance": 0.163, "won": 0.171,
//                     "flag": false}, ...],
//    "brier": 0.103, "log_loss": 1.97,
//    "forecast": {"brier": 0.111, "log_loss": 2.1}, "market": {"brier": ..., "log_loss": ...},
//    "with_market": {"races": 4021, "brier": 0.0925, "log_loss": 1.69, "models": 12,
//                    "failed": [...], "market_weight": 1.118, "shrink": 0.97,
//                    "value": {"name": "chance × SP above 1", "bets": 388, "winners": 61.5,
//                              "strike": 15.9, "profit": 44.6, "roi": 11.5, "ae": 1.12,
//                              "roi_interval": [-7.9, 31.4], "interval": "95 % bootstrap
//                              over the races with a bet, 2000 resamples, fixed seed",
//                              "sp_known": "at the off only"}}}
//
// "models" counts the fits that converged and "failed" lists those that did
// not, each with the first day of the model that priced its races instead
// (null for none); "shrink" is the factor on the last model's scores that
// the races priced out of sample before it called for; "flag" is true where the share that won lies
// more than two standard errors from the chance. "with_market" only when that walk forward was run;
// Brier per runner to 4 places, log loss per race and chances to 3.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "calibrated/calibrated_record.h"

namespace calibrated {

// Lines ended by "\n".
std::string CalibratedText(const CalibratedRecord& record);

nlohmann::ordered_json CalibratedJson(const CalibratedRecord& record);

}  // namespace calibrated

#include "calibrated/calibrated_report.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "performance/forecast_bands.h"
#include "performance/record_json.h"
#include "performance/report_columns.h"
#include "performance/selection.h"

namespace calibrated {

namespace {

double Rounded(double value, int places) {
  const double scale = std::pow(10.0, places);
  return std::round(value * scale) / scale + 0.0;
}

using performance::Fixed;
using performance::Heading;
using performance::Left;
using performance::Right;

nlohmann::ordered_json Score(const performance::ProbabilityScore& score) {
  return {{"brier", Rounded(score.Brier(), 4)}, {"log_loss", Rounded(score.LogLoss(), 3)}};
}

// The refits that did not converge listed in the text at most (the JSON
// lists them all): until a first model converges a fit is tried each day.
constexpr std::size_t kFailedShown = 12;

// The models of a walk forward: how many were fitted, how many refits did
// not converge, and for each of those which model priced its races.
void Models(std::string& out, std::string_view label, int32_t models,
            const std::vector<FailedFit>& failed) {
  out.append(Left(label, 24)).append(Right(std::to_string(models), 7)).append("\n");
  out.append(Left("  not converged", 24))
      .append(Right(std::to_string(failed.size()), 7))
      .append("\n");
  for (std::size_t i = 0; i < failed.size(); ++i) {
    if (i == kFailedShown) {
      out.append("    and ")
          .append(std::to_string(failed.size() - kFailedShown))
          .append(" more, the last on ")
          .append(calibration::DateText(failed.back().day))
          .append(" (all in --json)\n");
      break;
    }
    const FailedFit& fit = failed[i];
    out.append("    ")
        .append(calibration::DateText(fit.day))
        .append(", ")
        .append(std::to_string(fit.races))
        .append(" races, ")
        .append(std::to_string(fit.iterations))
        .append(fit.iterations == 1 ? " step: " : " steps: ");
    if (fit.pricedBy) {
      out.append("priced by the model of ").append(calibration::DateText(*fit.pricedBy));
    } else {
      out.append("no model priced its races");
    }
    out.append("\n");
  }
}

nlohmann::ordered_json FailedJson(const std::vector<FailedFit>& failed) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const FailedFit& fit : failed) {
    out.push_back(
        {{"day", calibration::DateText(fit.day)},
         {"races", fit.races},
         {"iterations", fit.iterations},
         {"priced_by", fit.pricedBy ? nlohmann::ordered_json(calibration::DateText(*fit.pricedBy))
                                    : nlohmann::ordered_json(nullptr)}});
  }
  return out;
}

}  // namespace

std::string CalibratedText(const CalibratedRecord& record) {
  std::string out;
  Heading(out, "Calibrated prices: each race priced by a fit on the races before its day");
  out.append(Left("Races priced", 24)).append(Right(std::to_string(record.races), 7)).append("\n");
  out.append(Left("Before the first fit", 24))
      .append(Right(std::to_string(record.unpriced), 7))
      .append("\n");
  Models(out, "Models fitted", record.models, record.failed);
  if (record.withMarket) {
    Models(out, "Models with the market", record.withMarketModels, record.withMarketFailed);
  }
  out.append(Left("Last model's shrink", 24))
      .append(Right(Fixed(record.shrink, 3), 7))
      .append("\n");
  if (record.races == 0) {
    out.append("No race was priced: a fit needs ")
        .append(std::to_string(calibration::kMinimumRaces))
        .append(" races before the day of the race.\n");
    return out;
  }

  out.append("\n");
  Heading(out, "Selections by calibrated chance: one point a bet at the starting price");
  performance::SelectionHeader(out);
  for (const performance::SelectionRecord& followed : record.record.selections) {
    performance::SelectionLine(out, followed.selection, followed.overall);
  }

  out.append("\n");
  Heading(out, "Calibration of the calibrated price");
  out.append(Right("Price", 8))
      .append(Right("Runners", 10))
      .append(Right("Chance %", 10))
      .append(Right("Won %", 9))
      .append(Right("2 s.e. %", 10))
      .append("\n");
  for (const PriceBand& band : record.calibration) {
    out.append(Right(performance::PriceText(band.price), 8))
        .append(Right(std::to_string(band.runners), 10))
        .append(Right(Fixed(100.0 * band.MeanChance(), 1), 10))
        .append(Right(Fixed(100.0 * band.ShareWon(), 1), 9))
        .append(Right(Fixed(200.0 * band.StandardError(), 1), 10));
    if (band.Flagged()) {
      out.append("  *");
    }
    out.append("\n");
  }
  out.append("* the share that won is more than two standard errors from the chance\n");

  out.append("\n");
  Heading(out, "Calibrated price against the forecast and the market");
  out.append(Left("", 24))
      .append(Right("Calibrated", 12))
      .append(Right("Forecast", 10))
      .append(Right("Market", 10));
  if (record.withMarket) {
    out.append(Right("With market", 13));
  }
  out.append("\n");
  const auto row = [&](std::string_view label, auto value, int places) {
    out.append(Left(label, 24))
        .append(Right(Fixed(value(record.calibrated), places), 12))
        .append(Right(Fixed(value(record.method), places), 10))
        .append(Right(Fixed(value(record.market), places), 10));
    if (record.withMarket) {
      out.append(Right(Fixed(value(record.calibratedWithMarket), places), 13));
    }
    out.append("\n");
  };
  row(
      "Brier score per runner", [](const performance::ProbabilityScore& s) { return s.Brier(); },
      4);
  row(
      "Log loss per race", [](const performance::ProbabilityScore& s) { return s.LogLoss(); }, 3);
  return out;
}

nlohmann::ordered_json CalibratedJson(const CalibratedRecord& record) {
  nlohmann::ordered_json out;
  out["races"] = record.races;
  out["unpriced"] = record.unpriced;
  out["models"] = record.models;
  out["failed"] = FailedJson(record.failed);
  out["shrink"] = Rounded(record.shrink, 3);
  out["selections"] = performance::RecordJson(record.record)["selections"];
  nlohmann::ordered_json calibration = nlohmann::ordered_json::array();
  for (const PriceBand& band : record.calibration) {
    calibration.push_back({{"price", performance::PriceText(band.price)},
                           {"runners", band.runners},
                           {"chance", Rounded(band.MeanChance(), 3)},
                           {"won", Rounded(band.ShareWon(), 3)},
                           {"flag", band.Flagged()}});
  }
  out["calibration"] = std::move(calibration);
  out["brier"] = Rounded(record.calibrated.Brier(), 4);
  out["log_loss"] = Rounded(record.calibrated.LogLoss(), 3);
  out["forecast"] = Score(record.method);
  out["market"] = Score(record.market);
  if (record.withMarket) {
    nlohmann::ordered_json withMarket = Score(record.calibratedWithMarket);
    withMarket["races"] = record.withMarketRaces;
    withMarket["models"] = record.withMarketModels;
    withMarket["failed"] = FailedJson(record.withMarketFailed);
    out["with_market"] = std::move(withMarket);
  }
  return out;
}

}  // namespace calibrated

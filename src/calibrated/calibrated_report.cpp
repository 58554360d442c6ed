/*
 * Renders one CalibratedRecord as text and as JSON. The text is built section by section on one
 * string and ends after the counts when no race was priced, while the JSON goes on to write its
 * usual keys with whatever the empty scores give. Means are worked out here from the sums in the
 * bands and scores; the text shows shares as percentages, the JSON as fractions.
 */
#include "calibrated/calibrated_report.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "performance/forecast_bands.h"
#include "performance/record_json.h"
#include "performance/report_columns.h"
#include "performance/selection.h"

namespace calibrated {

namespace {

// Rounds halves away from zero: 0.1634 to 3 places is scaled to 163.4, rounded to 163 and scaled
// back to 0.163. Adding 0.0 turns a negative zero into a plain one, so a tiny negative value is
// not written as -0.0.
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

}  // namespace

std::string CalibratedText(const CalibratedRecord& record) {
  std::string out;
  Heading(out, "Calibrated prices: each race priced by a fit on the races before its day");
  out.append(Left("Races priced", 24)).append(Right(std::to_string(record.races), 7)).append("\n");
  out.append(Left("Before the first fit", 24))
      .append(Right(std::to_string(record.unpriced), 7))
      .append("\n");
  out.append(Left("Models fitted", 24))
      .append(Right(std::to_string(record.models), 7))
      .append("\n");
  // The tables below would have nothing to show, so the text says what a fit needs and stops.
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
      .append("\n");
  // The bands are already in ladder order. A band of 10 runners with chances summing to 1.6 and 2
  // wins prints 16.0 and 20.0.
  for (const PriceBand& band : record.calibration) {
    out.append(Right(performance::PriceText(band.price), 8))
        .append(Right(std::to_string(band.runners), 10))
        .append(Right(Fixed(100.0 * band.MeanChance(), 1), 10))
        .append(Right(Fixed(100.0 * band.ShareWon(), 1), 9))
        .append("\n");
  }

  out.append("\n");
  Heading(out, "Calibrated price against the forecast and the market");
  // These widths must match those in row below. They come to 56 columns, or 69 with the market
  // model, which keeps within the 80 promised.
  out.append(Left("", 24))
      .append(Right("Calibrated", 12))
      .append(Right("Forecast", 10))
      .append(Right("Market", 10));
  if (record.withMarket) {
    out.append(Right("With market", 13));
  }
  out.append("\n");
  // Takes the measure as a function, so that both lines share one layout and each measure is read
  // from the same scores in the same column order.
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
  // RecordJson builds the whole record's object; only its selections are copied out before the
  // temporary goes.
  out["selections"] = performance::RecordJson(record.record)["selections"];
  // Starting from an explicit array makes a record without bands write [] rather than null.
  nlohmann::ordered_json calibration = nlohmann::ordered_json::array();
  for (const PriceBand& band : record.calibration) {
    calibration.push_back({{"price", performance::PriceText(band.price)},
                           {"runners", band.runners},
                           {"chance", Rounded(band.MeanChance(), 3)},
                           {"won", Rounded(band.ShareWon(), 3)}});
  }
  out["calibration"] = std::move(calibration);
  out["brier"] = Rounded(record.calibrated.Brier(), 4);
  out["log_loss"] = Rounded(record.calibrated.LogLoss(), 3);
  out["forecast"] = Score(record.method);
  out["market"] = Score(record.market);
  if (record.withMarket) {
    nlohmann::ordered_json withMarket = Score(record.calibratedWithMarket);
    // This score covers only the races both walks priced, so its count can be below the record's
    // own.
    withMarket["races"] = record.withMarketRaces;
    out["with_market"] = std::move(withMarket);
  }
  return out;
}

}  // namespace calibrated

/*
 * Renders a CalibratedRecord as fixed-width text and as ordered JSON. The text grows by appending
 * to one string, so the order of the calls is the order on the page; the JSON likewise keeps the
 * order in which its keys are set. Fractional figures go through Fixed for the text and Rounded
 * for the JSON, and the calibration table's chances are percentages in the first but fractions in
 * the second. The market's parts depend on the record's withMarket flag, and the text stops early
 * when no race was priced.
 */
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
  // Adding 0.0 turns a negative zero into a plain one: -0.04 to one place rounds to -0.0, which
  // would otherwise be written with its minus sign.
  return std::round(value * scale) / scale + 0.0;
}

using performance::Fixed;
using performance::Heading;
using performance::Left;
using performance::Right;

nlohmann::ordered_json Score(const performance::ProbabilityScore& score) {
  // The same places as the calibrated price's own brier and log_loss in CalibratedJson, so the
  // sets of chances can be compared digit for digit.
  return {{"brier", Rounded(score.Brier(), 4)}, {"log_loss", Rounded(score.LogLoss(), 3)}};
}

// The refits that did not converge listed in the text at most (the JSON
// lists them all): until a first model converges a fit is tried each day.
constexpr std::size_t kFailedShown = 12;

// The models of a walk forward: how many were fitted, how many refits did
// not converge, and for each of those which model priced its races.
void Models(std::string& out, std::string_view label, int32_t models,
            const std::vector<FailedFit>& failed) {
  // The widths of 24 and 7 are those of the count lines in CalibratedText, which keeps the numbers
  // in one column.
  out.append(Left(label, 24)).append(Right(std::to_string(models), 7)).append("\n");
  out.append(Left("  not converged", 24))
      .append(Right(std::to_string(failed.size()), 7))
      .append("\n");
  for (std::size_t i = 0; i < failed.size(); ++i) {
    // Reached only when there are more than the limit: with 15 failed refits, 12 are listed and
    // the line reads "and 3 more", with the day of the fifteenth.
    if (i == kFailedShown) {
      out.append("    and ")
          .append(std::to_string(failed.size() - kFailedShown))
          .append(" more, the last on ")
          .append(chancemodel::DateText(failed.back().day))
          .append(" (all in --json)\n");
      break;
    }
    const FailedFit& fit = failed[i];
    out.append("    ")
        .append(chancemodel::DateText(fit.day))
        .append(", ")
        .append(std::to_string(fit.races))
        .append(" races, ")
        .append(std::to_string(fit.iterations))
        .append(fit.iterations == 1 ? " step: " : " steps: ");
    if (fit.pricedBy) {
      out.append("priced by the model of ").append(chancemodel::DateText(*fit.pricedBy));
    } else {
      out.append("no model priced its races");
    }
    out.append("\n");
  }
}

nlohmann::ordered_json FailedJson(const std::vector<FailedFit>& failed) {
  // Made an array from the start, so that a walk with no failed refit gives [] and not null.
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const FailedFit& fit : failed) {
    out.push_back(
        {{"day", chancemodel::DateText(fit.day)},
         {"races", fit.races},
         {"iterations", fit.iterations},
         {"priced_by", fit.pricedBy ? nlohmann::ordered_json(chancemodel::DateText(*fit.pricedBy))
                                    : nlohmann::ordered_json(nullptr)}});
  }
  return out;
}

// The selection "chance × SP above 1" as a row of the selections table, its
// 95 % interval on the ROI, and what a punter could and could not have
// known; and the weight the model gave the market.
void ValueSection(std::string& out, const CalibratedRecord& record) {
  const ValueBets& value = record.valueBets;
  const performance::Tally& tally = value.Total();
  out.append("\n");
  Heading(out, "Value at the starting price: chance with the market times SP");
  performance::SelectionHeader(out);
  // The name's "×" is two bytes and one column wide.
  performance::TallyLine(out, kValueSelectionName, performance::kNameWidth + 1, tally);
  // Without a bet there is no return to put an interval round. The row above and the notes below
  // are printed all the same.
  if (tally.bets > 0) {
    const ValueBets::Interval roi = value.RoiInterval();
    out.append("ROI 95 % interval ")
        .append(Fixed(roi.low, 1))
        .append(" to ")
        .append(Fixed(roi.high, 1))
        .append(" (bootstrap over races, ")
        .append(std::to_string(kBootstrapResamples))
        .append(" resamples)\n");
  }
  out.append(
      "The SP is known only at the off: these are the bets of a punter backing\n"
      "these chances at SP, not bets anyone could have struck in the morning.\n");
  out.append("Weight on the market's log chance ")
      .append(Fixed(record.marketWeight, 3))
      .append(" (1 takes the market as it is)\n");
}

nlohmann::ordered_json ValueJson(const CalibratedRecord& record) {
  const ValueBets& value = record.valueBets;
  const performance::Tally& tally = value.Total();
  const bool any = tally.bets > 0;
  // A ratio over no bets is written as null, so that a reader does not take it for a measured 0.
  // The bets, winners and profit are true totals even then and stay numbers.
  const auto orNull = [&](double figure, int places) {
    return any ? nlohmann::ordered_json(Rounded(figure, places)) : nlohmann::ordered_json(nullptr);
  };
  // Asked for even when there is no bet, but its bounds are used only when there is one.
  const ValueBets::Interval roi = value.RoiInterval();
  nlohmann::ordered_json out;
  out["name"] = kValueSelectionName;
  out["bets"] = tally.bets;
  out["winners"] = Rounded(tally.winners, 2);
  out["strike"] = orNull(tally.StrikeRate(), 1);
  out["profit"] = Rounded(tally.profit, 1);
  out["roi"] = orNull(tally.Roi(), 1);
  out["ae"] = orNull(tally.ActualOverExpected(), 3);
  out["roi_interval"] =
      any ? nlohmann::ordered_json::array({Rounded(roi.low, 1), Rounded(roi.high, 1)})
          : nlohmann::ordered_json(nullptr);
  // The count comes from the constant, so the sentence follows a change to the number of
  // resamples.
  out["interval"] = "95 % bootstrap over the races with a bet, " +
                    std::to_string(kBootstrapResamples) + " resamples, fixed seed";
  out["sp_known"] = "at the off only";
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
  // The counts and failed refits are already in the text by now and help to show why nothing was
  // priced. Everything below rests on priced races, so the tables and the value section are left
  // out together.
  if (record.races == 0) {
    out.append("No race was priced: a fit needs ")
        .append(std::to_string(chancemodel::kMinimumRaces))
        .append(" races before the day of the race.\n");
    return out;
  }

  out.append("\n");
  Heading(out, "Selections by calibrated chance: one point a bet at the starting price");
  performance::SelectionHeader(out);
  for (const performance::SelectionRecord& followed : record.record.selections) {
    performance::SelectionLine(out, followed.selection, followed.overall);
  }
  out.append(
      "Top-rated: the likeliest by the calibrated chance; 10 clear: its chance 10\n"
      "points or more above the second's; at a value price: its SP longer than its\n"
      "calibrated price (the SP is known only at the off).\n");

  out.append("\n");
  Heading(out, "Calibration of the calibrated price");
  out.append(Right("Price", 8))
      .append(Right("Runners", 10))
      .append(Right("Chance %", 10))
      .append(Right("Won %", 9))
      .append(Right("2 s.e. %", 10))
      .append("\n");
  for (const PriceBand& band : record.calibration) {
    // The band holds fractions, so 100 makes percentages and 200 gives two standard errors in one
    // step: an error of 0.04 is printed as 8.0.
    out.append(Right(performance::PriceText(band.price), 8))
        .append(Right(std::to_string(band.runners), 10))
        .append(Right(Fixed(100.0 * band.MeanChance(), 1), 10))
        .append(Right(Fixed(100.0 * band.ShareWon(), 1), 9))
        .append(Right(Fixed(200.0 * band.StandardError(), 1), 10));
    // The flag is worked out on unrounded figures, so a row whose printed gap equals its printed
    // limit may or may not have the star.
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
  // The row lambda below tests the same flag; the two must agree or the figures lose their
  // heading. With this column the table is 24 + 12 + 10 + 10 + 13 = 69 columns wide, within the 80
  // allowed.
  if (record.withMarket) {
    out.append(Right("With market", 13));
  }
  out.append("\n");
  // value picks one figure out of a ProbabilityScore and is applied to the sets of chances in the
  // order of the headings. It is auto because the lambdas passed in have different types. Another
  // measure needs only another call.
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
  if (record.withMarket) {
    ValueSection(out, record);
  }
  return out;
}

nlohmann::ordered_json CalibratedJson(const CalibratedRecord& record) {
  nlohmann::ordered_json out;
  out["races"] = record.races;
  out["unpriced"] = record.unpriced;
  out["models"] = record.models;
  out["failed"] = FailedJson(record.failed);
  out["shrink"] = Rounded(record.shrink, 3);
  // Only the selections are taken from the record's JSON; its other keys, if it has them, do not
  // appear here.
  out["selections"] = performance::RecordJson(record.record)["selections"];
  nlohmann::ordered_json calibration = nlohmann::ordered_json::array();
  for (const PriceBand& band : record.calibration) {
    // Chances stay fractions here: 0.163 is the 16.3 of the text's table. The flag is taken from
    // the band itself and not from these rounded values, so it can differ from what a reader would
    // work out from them.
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
  // When the second walk was not run the key is absent, not null, so a reader should test for its
  // presence.
  if (record.withMarket) {
    // Score sets brier and log_loss first and the other keys follow them. The object has its own
    // count of races because its scores cover those both walks priced, which can be fewer than the
    // count at the top.
    nlohmann::ordered_json withMarket = Score(record.calibratedWithMarket);
    withMarket["races"] = record.withMarketRaces;
    withMarket["models"] = record.withMarketModels;
    withMarket["failed"] = FailedJson(record.withMarketFailed);
    withMarket["market_weight"] = Rounded(record.marketWeight, 3);
    withMarket["shrink"] = Rounded(record.withMarketShrink, 3);
    withMarket["value"] = ValueJson(record);
    out["with_market"] = std::move(withMarket);
  }
  return out;
}

}  // namespace calibrated

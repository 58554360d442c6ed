#include "performance/record_json.h"

#include <cmath>
#include <string>

namespace performance {

namespace {

// value to places decimal places, never a negative zero.
double Rounded(double value, int places) {
  const double scale = std::pow(10.0, places);
  return std::round(value * scale) / scale + 0.0;
}

nlohmann::ordered_json TallyJson(const Tally& tally) {
  nlohmann::ordered_json entry;
  entry["bets"] = tally.bets;
  entry["winners"] = Rounded(tally.winners, 2);
  const bool any = tally.bets > 0;
  entry["strike"] = any ? nlohmann::ordered_json(Rounded(tally.StrikeRate(), 1)) : nullptr;
  entry["profit"] = Rounded(tally.profit, 1);
  entry["roi"] = any ? nlohmann::ordered_json(Rounded(tally.Roi(), 1)) : nullptr;
  entry["ae"] = any ? nlohmann::ordered_json(Rounded(tally.ActualOverExpected(), 3)) : nullptr;
  return entry;
}

nlohmann::ordered_json DateJson(const std::optional<RaceDate>& date) {
  return date ? nlohmann::ordered_json(DateText(*date)) : nullptr;
}

}  // namespace

nlohmann::ordered_json RecordJson(const Record& record) {
  nlohmann::ordered_json out;
  out["races"] = record.races;
  out["from"] = DateJson(record.first);
  out["to"] = DateJson(record.last);
  nlohmann::ordered_json byType = nlohmann::ordered_json::object();
  for (RaceKind kind : kRaceKinds) {
    byType[std::string(RaceKindName(kind))] = record.racesByKind[KindIndex(kind)];
  }
  out["races_by_type"] = std::move(byType);
  nlohmann::ordered_json leftOut = nlohmann::ordered_json::object();
  for (const auto& [reason, races] : record.leftOut) {
    leftOut[reason] = races;
  }
  out["left_out"] = std::move(leftOut);

  nlohmann::ordered_json selections = nlohmann::ordered_json::array();
  for (const SelectionRecord& followed : record.selections) {
    nlohmann::ordered_json entry;
    entry["name"] = SelectionName(followed.selection);
    entry.update(TallyJson(followed.overall));
    nlohmann::ordered_json kinds = nlohmann::ordered_json::object();
    for (RaceKind kind : kRaceKinds) {
      kinds[std::string(RaceKindName(kind))] = TallyJson(followed.byKind[KindIndex(kind)]);
    }
    entry["by_type"] = std::move(kinds);
    selections.push_back(std::move(entry));
  }
  out["selections"] = std::move(selections);

  nlohmann::ordered_json calibration = nlohmann::ordered_json::array();
  for (const CalibrationBand& band : record.calibration) {
    nlohmann::ordered_json entry;
    entry["forecast"] = PriceText(band.price);
    entry["runners"] = band.runners;
    entry["chance"] = Rounded(band.Chance(), 3);
    entry["won"] = band.runners > 0 ? nlohmann::ordered_json(Rounded(band.ShareWon(), 3)) : nullptr;
    entry["flag"] = band.Flagged();
    calibration.push_back(std::move(entry));
  }
  out["calibration"] = std::move(calibration);

  const auto brier = [](const ProbabilityScore& score) {
    return score.runners > 0 ? nlohmann::ordered_json(Rounded(score.Brier(), 4)) : nullptr;
  };
  const auto logLoss = [](const ProbabilityScore& score) {
    return score.races > 0 ? nlohmann::ordered_json(Rounded(score.LogLoss(), 3)) : nullptr;
  };
  out["brier"] = {{"forecast", brier(record.forecast)}, {"market", brier(record.market)}};
  out["log_loss"] = {{"forecast", logLoss(record.forecast)}, {"market", logLoss(record.market)}};
  return out;
}

}  // namespace performance

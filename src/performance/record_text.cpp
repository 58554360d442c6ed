#include "performance/record_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "performance/report_columns.h"

namespace performance {

namespace {

// A label of the counts, in a column as wide as the longest.
std::string Label(std::string_view label, std::size_t width) {
  return Left(label, static_cast<int>(width));
}

void Counts(std::string& out, const Record& record) {
  std::size_t width = 15;
  int32_t leftOut = 0;
  for (const auto& [reason, races] : record.leftOut) {
    width = std::max(width, reason.size() + 3);
    leftOut += races;
  }
  out.append(Label("Races counted", width)).append(Right(std::to_string(record.races), 7));
  if (record.first && record.last) {
    out.append("   from ")
        .append(DateText(*record.first))
        .append(" to ")
        .append(DateText(*record.last));
  }
  out.append("\n");
  for (RaceKind kind : kRaceKinds) {
    out.append(Label(std::string("  ").append(RaceKindName(kind)), width))
        .append(Right(std::to_string(record.racesByKind[KindIndex(kind)]), 7))
        .append("\n");
  }
  out.append(Label("Races left out", width)).append(Right(std::to_string(leftOut), 7)).append("\n");
  for (const auto& [reason, races] : record.leftOut) {
    out.append(Label(std::string("  ").append(reason), width))
        .append(Right(std::to_string(races), 7))
        .append("\n");
  }
}

void Selections(std::string& out, const Record& record) {
  Heading(out, "Selections: one point a bet at the starting price");
  SelectionHeader(out);
  for (const SelectionRecord& followed : record.selections) {
    SelectionLine(out, followed.selection, followed.overall);
  }
  for (RaceKind kind : kRaceKinds) {
    std::string title = "By race type: ";
    title.append(RaceKindName(kind))
        .append(" (")
        .append(std::to_string(record.racesByKind[KindIndex(kind)]))
        .append(" races)");
    out.append("\n");
    Heading(out, title);
    SelectionHeader(out);
    for (const SelectionRecord& followed : record.selections) {
      SelectionLine(out, followed.selection, followed.byKind[KindIndex(kind)]);
    }
  }
}

void Calibration(std::string& out, const Record& record) {
  Heading(out, "Calibration of the forecast");
  out.append(Right("Forecast", 8))
      .append(Right("Runners", 10))
      .append(Right("Chance %", 10))
      .append(Right("Won %", 9))
      .append(Right("2 s.e. %", 10))
      .append("\n");
  for (const CalibrationBand& band : record.calibration) {
    const bool any = band.runners > 0;
    out.append(Right(PriceText(band.price), 8))
        .append(Right(std::to_string(band.runners), 10))
        .append(Right(Fixed(100.0 * band.Chance(), 1), 10))
        .append(Right(any ? Fixed(100.0 * band.ShareWon(), 1) : "-", 9))
        .append(Right(any ? Fixed(200.0 * band.StandardError(), 1) : "-", 10));
    if (band.Flagged()) {
      out.append("  *");
    }
    out.append("\n");
  }
  out.append("* the share that won is more than two standard errors from the chance\n");
}

void Scores(std::string& out, const Record& record) {
  Heading(out, "Forecast against the market");
  out.append(Left("", kNameWidth)).append(Right("Forecast", 10)).append(Right("Market", 10));
  out.append("\n");
  out.append(Left("Brier score per runner", kNameWidth))
      .append(Right(Fixed(record.forecast.Brier(), 4), 10))
      .append(Right(Fixed(record.market.Brier(), 4), 10))
      .append("\n");
  out.append(Left("Log loss per race", kNameWidth))
      .append(Right(Fixed(record.forecast.LogLoss(), 3), 10))
      .append(Right(Fixed(record.market.LogLoss(), 3), 10))
      .append("\n");
}

}  // namespace

std::string RecordText(const Record& record) {
  std::string out;
  Heading(out, "The method's record");
  Counts(out, record);
  out.append("\n");
  if (record.races == 0) {
    out.append(kNoRaces).append("\n");
    return out;
  }
  Selections(out, record);
  out.append("\n");
  Calibration(out, record);
  out.append("\n");
  Scores(out, record);
  return out;
}

}  // namespace performance

/*
 * Builds the selections table as fixed-width lines appended to the caller's string. Fixed turns
 * figures into text, Right and Left pad them, and TallyLine joins them into a row. Nothing is kept
 * between calls, so the caller must write the header before the rows.
 */
#include "performance/report_columns.h"

#include <cmath>
#include <cstdio>

namespace performance {

// value with places decimal places, a value that rounds to zero without a
// minus sign.
std::string Fixed(double value, int places) {
  const double scale = std::pow(10.0, places);
  // Adding 0.0 turns negative zero into plain zero: -0.04 to one place rounds to -0.0, which would
  // otherwise print with its sign.
  const double rounded = std::round(value * scale) / scale + 0.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", places, rounded);
  return text;
}

std::string Right(std::string_view text, int width) {
  std::string out;
  if (static_cast<int>(text.size()) < width) {
    out.assign(static_cast<std::size_t>(width) - text.size(), ' ');
  } else if (static_cast<int>(text.size()) > width) {
    // Text too wide is kept whole, so the rest of its line shifts right.
    out.push_back(' ');
  }
  out.append(text);
  return out;
}

std::string Left(std::string_view text, int width) {
  std::string out(text);
  if (static_cast<int>(out.size()) < width) {
    out.append(static_cast<std::size_t>(width) - out.size(), ' ');
  } else if (static_cast<int>(out.size()) > width) {
    out.push_back(' ');
  }
  return out;
}

void Heading(std::string& out, std::string_view title) {
  out.append(title).append("\n").append(title.size(), '-').append("\n");
}

void SelectionHeader(std::string& out) {
  // These widths must match those in TallyLine, or titles and figures drift apart; with kNameWidth
  // they total 77 columns.
  out.append(Left("Selection", kNameWidth))
      .append(Right("Bets", 8))
      .append(Right("Winners", 10))
      .append(Right("Strike %", 9))
      .append(Right("Profit", 10))
      .append(Right("ROI %", 8))
      .append(Right("A/E", 6))
      .append("\n");
}

void SelectionLine(std::string& out, Selection selection, const Tally& tally) {
  TallyLine(out, SelectionName(selection), kNameWidth, tally);
}

void TallyLine(std::string& out, std::string_view name, int nameBytes, const Tally& tally) {
  // Without bets the three ratios show a dash, while bets, winners and profit still print as
  // numbers.
  const bool any = tally.bets > 0;
  out.append(Left(name, nameBytes))
      .append(Right(std::to_string(tally.bets), 8))
      .append(Right(Fixed(tally.winners, 1), 10))
      .append(Right(any ? Fixed(tally.StrikeRate(), 1) : "-", 9))
      .append(Right(Fixed(tally.profit, 1), 10))
      .append(Right(any ? Fixed(tally.Roi(), 1) : "-", 8))
      .append(Right(any ? Fixed(tally.ActualOverExpected(), 2) : "-", 6))
      .append("\n");
}

}  // namespace performance

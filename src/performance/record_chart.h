// The record's chart as an SVG document: on the left the running
// level-stakes profit of the top-rated and of the favourite (x: the days
// from the first race to the last, so that a break in racing shows, with
// ticks and gridlines at round months or years; or races in date order,
// from none to all, for a record that holds no race's date; y: points, with
// ticks and gridlines at round values), on the right the calibration of
// the forecast (x: the chance each forecast price implies; y: the share of
// its runners that won, with two standard errors either way, and the
// diagonal where the two agree). The geometry is public so that what is
// drawn can be checked against the figures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "performance/record.h"
#include "performance/svg_writer.h"

namespace performance {

// A plot's area in pixels: x from left to left + width, y from top (its
// highest value) to top + height (its lowest).
struct ChartPanel {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
};

inline constexpr double kChartWidth = 880.0;
inline constexpr double kChartHeight = 400.0;
inline constexpr ChartPanel kProfitPanel{100.0, 50.0, 320.0, 270.0};
inline constexpr ChartPanel kCalibrationPanel{540.0, 50.0, 270.0, 270.0};

inline constexpr std::string_view kTopRatedColour = "#1f77b4";
inline constexpr std::string_view kFavouriteColour = "#d62728";
inline constexpr std::string_view kCalibratedColour = "#9467bd";
// A calibration band, and one whose share won is flagged.
inline constexpr std::string_view kBandColour = "#2ca02c";
inline constexpr std::string_view kFlaggedBandColour = "#ff7f0e";
inline constexpr double kBandRadius = 4.0;
inline constexpr double kProfitLineWidth = 3.0;

// The profit axis: from the lowest to the highest running profit of the two
// selections, 0 always inside; -1 to 1 when every profit is 0.
struct ProfitScale {
  std::size_t races = 0;
  // The days of the first and the last race (days since 1970), when the
  // record holds each race's date and the two differ.
  std::optional<std::pair<double, double>> days;
  double lowest = 0.0;
  double highest = 0.0;
};
ProfitScale ProfitScaleOf(const Record& record, const Record* calibrated = nullptr);
// Where the running profit after racesRun races is drawn (racesRun 0 is the
// start, at 0 points).
SvgPoint ProfitPoint(const ProfitScale& scale, std::size_t racesRun, double profit);
// Where the running profit on a day is drawn (days since 1970); at the
// left for a scale without days.
SvgPoint ProfitPointOnDay(const ProfitScale& scale, double day, double profit);
// Days since 1970.
double DayNumber(const RaceDate& date);
// The months between two ticks of the date axis (1, 2, 3, 6, 12, 24, 60,
// 120), the fewest that put no more than `most` ticks in the days given.
int TickMonths(double firstDay, double lastDay, int most);
// Where a band with this chance and share won is drawn (both 0 to 1).
SvgPoint CalibrationPoint(double chance, double won);

// The round step (1, 2 or 5 times a power of ten) that divides span into at
// most `most` parts; 1 for an empty span.
double RoundStep(double span, int most);

// The label of a calibration point, its number of runners: the text, where
// it starts (its baseline at y) and the box it fills. No two labels' boxes
// meet, nor a label's box a point's or an error bar's; a label that finds
// no room beside its point within a few places is left out (the text
// report has every count).
struct PointLabel {
  std::string text;
  SvgPoint at;
  double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};
inline constexpr double kPointLabelSize = 9.0;
std::vector<PointLabel> CalibrationLabels(const Record& record);

// With a calibrated record (another price's, scored on the same races or
// some of them) its top-rated's running profit is drawn beside the
// method's, on the same axes, and named in the legend.
std::string RecordChartSvg(const Record& record, const Record* calibrated = nullptr);

}  // namespace performance

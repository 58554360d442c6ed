/*
 * Draws the record as one SVG picture with a running-profit panel and a calibration panel.
 * ProfitScaleOf first fixes the ranges; ProfitPoint and ProfitPointOnDay then turn values into
 * pixels with them, so lines, ticks and gridlines agree. CalibrationPoint does the same on axes
 * fixed from 0 to 1, and CalibrationLabels finds free places for the runner counts. SVG paints
 * later elements over earlier ones, so the order of the drawing calls decides what covers what.
 */
#include "performance/record_chart.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace performance {

namespace {

constexpr std::string_view kAxisColour = "#000000";
constexpr std::string_view kGuideColour = "#999999";
constexpr std::string_view kErrorBarColour = "#555555";
constexpr std::string_view kGridColour = "#e6e6e6";
constexpr double kTickLength = 5.0;
// The least distance between two ticks' labels, in pixels.
constexpr double kLeastTickSpacing = 24.0;
// The least distance between two dates on the date axis, in pixels.
constexpr double kLeastDateTickSpacing = 75.0;
constexpr double kTickTextSize = 11.0;
constexpr double kLabelTextSize = 12.0;
constexpr double kTitleTextSize = 14.0;

void Axes(SvgWriter& svg, const ChartPanel& panel) {
  const SvgStroke axis{kAxisColour, 1.0, {}};
  // y grows downwards in SVG, so the bottom edge is the larger value.
  const double bottom = panel.top + panel.height;
  svg.Line({panel.left, panel.top}, {panel.left, bottom}, axis);
  svg.Line({panel.left, bottom}, {panel.left + panel.width, bottom}, axis);
}

void XTick(SvgWriter& svg, const ChartPanel& panel, double x, std::string_view label) {
  const double bottom = panel.top + panel.height;
  svg.Line({x, bottom}, {x, bottom + kTickLength}, SvgStroke{kAxisColour, 1.0, {}});
  // The text's y is its baseline, hence a full text height below the tick: 5 + 11 + 2 = 18 pixels
  // under the axis.
  svg.Text({x, bottom + kTickLength + kTickTextSize + 2.0}, label, TextAnchor::kMiddle,
           kTickTextSize);
}

void YTick(SvgWriter& svg, const ChartPanel& panel, double y, std::string_view label) {
  svg.Line({panel.left - kTickLength, y}, {panel.left, y}, SvgStroke{kAxisColour, 1.0, {}});
  // The baseline goes 4 pixels down, about a third of the text size, to centre the digits on the
  // tick.
  svg.Text({panel.left - kTickLength - 3.0, y + 4.0}, label, TextAnchor::kEnd, kTickTextSize);
}

void Labels(SvgWriter& svg, const ChartPanel& panel, std::string_view title,
            std::string_view xLabel, std::string_view yLabel) {
  const double middle = panel.left + panel.width / 2.0;
  svg.Text({middle, panel.top - 20.0}, title, TextAnchor::kMiddle, kTitleTextSize);
  svg.Text({middle, panel.top + panel.height + 40.0}, xLabel, TextAnchor::kMiddle, kLabelTextSize);
  const SvgPoint yAt{panel.left - 75.0, panel.top + panel.height / 2.0};
  svg.Text(yAt, yLabel, TextAnchor::kMiddle, kLabelTextSize, -90.0);
}

// Text of a tick's value, one of a step's multiples: whole numbers as
// such, others to the places the step needs (0.2 to one, 0.05 to two), so
// that no two ticks read the same.
std::string TickText(double value, double step) {
  const double whole = std::round(value);
  if (std::abs(value - whole) < 1e-9) {
    return std::to_string(static_cast<long long>(whole));
  }
  // A step of 0.2 gives 0.699, rounded up to 1 place, and 0.05 gives 1.301, rounded up to 2. The
  // small subtraction keeps a logarithm a hair above a whole number from adding a place.
  const int places = std::max(1, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
  const double scale = std::pow(10.0, places);
  char text[64];
  // Adding 0.0 turns a negative zero left by the rounding into a plain one, which prints without a
  // minus sign.
  std::snprintf(text, sizeof text, "%.*f", places, std::round(value * scale) / scale + 0.0);
  return text;
}

}  // namespace

// Returns the smallest of 1, 2 or 5 times a power of ten that is not below span / most. For a span
// of 37 and at most 10 steps the rough step is 3.7 and the power 1; 1 and 2 fall short, so the
// step is 5. A span or count that allows no division gives 1.
double RoundStep(double span, int most) {
  if (span <= 0.0 || most < 1) {
    return 1.0;
  }
  const double rough = span / most;
  double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (;;) {
    for (double multiple : {1.0, 2.0, 5.0}) {
      if (multiple * power >= rough - 1e-12) {
        return multiple * power;
      }
    }
    // Reached when the rough step is more than 5 times the power: 7 goes on to the next power and
    // gives 10.
    power *= 10.0;
  }
}

namespace {

std::vector<SvgPoint> RunningProfitLine(const ProfitScale& scale, const Record& record,
                                        const SelectionRecord& followed) {
  std::vector<SvgPoint> points;
  points.reserve(followed.runningProfit.size() + 1);
  if (scale.days) {
    // The line starts from 0 on the first day, an extra point before the first result; this is why
    // one more than the number of profits is reserved.
    points.push_back(ProfitPointOnDay(scale, scale.days->first, 0.0));
    for (std::size_t i = 0; i < followed.runningProfit.size(); ++i) {
      points.push_back(
          ProfitPointOnDay(scale, DayNumber(record.raceDates[i]), followed.runningProfit[i]));
    }
    return points;
  }
  points.push_back(ProfitPoint(scale, 0, 0.0));
  for (std::size_t i = 0; i < followed.runningProfit.size(); ++i) {
    // Entry i is the profit after i + 1 races, as position 0 is the start.
    points.push_back(ProfitPoint(scale, i + 1, followed.runningProfit[i]));
  }
  return points;
}

// The date axis: a tick, a label and a gridline at the first of each round
// month (or January of each round year) between the first race and the last.
void DateTicks(SvgWriter& svg, const ChartPanel& panel, const ProfitScale& scale,
               const RaceDate& first) {
  const int months = TickMonths(scale.days->first, scale.days->second,
                                std::max(1, static_cast<int>(panel.width / kLeastDateTickSpacing)));
  int index = first.year * 12 + (first.month - 1);  // months since year 0
  // Moves up to the next multiple of months; the outer remainder leaves an index that is already
  // one where it is. From May 2021 with a step of 3, index 24256 has remainder 1, so 2 is added
  // and the first tick is July.
  index += (months - index % months) % months;
  for (;; index += months) {
    const RaceDate tick{static_cast<int16_t>(index / 12), static_cast<int16_t>(index % 12 + 1), 1};
    const double day = DayNumber(tick);
    if (day > scale.days->second) {
      break;
    }
    // The first race's own month can be the starting tick, and its first day then lies before the
    // race: 1 May for a race on 8 May.
    if (day < scale.days->first) {
      continue;
    }
    const double x = ProfitPointOnDay(scale, day, 0.0).x;
    svg.Line({x, panel.top}, {x, panel.top + panel.height}, SvgStroke{kGridColour, 1.0, {}});
    const std::string text = DateText(tick);
    // Steps of 12 months or more are whole years, so their ticks all fall in January and the month
    // need not be shown.
    XTick(svg, panel, x, months >= 12 ? text.substr(0, 4) : text.substr(0, 7));
  }
}

void LegendEntry(SvgWriter& svg, SvgPoint at, std::string_view colour, std::string_view name) {
  svg.Line(at, {at.x + 24.0, at.y}, SvgStroke{colour, kProfitLineWidth, {}});
  svg.Text({at.x + 30.0, at.y + 4.0}, name, TextAnchor::kStart, kLabelTextSize);
}

// Draws guides, axes and grid before the profit lines, so that the lines lie on top. calibrated
// may be null, but record needs its selections filled, since they are looked up even when no race
// was counted.
void ProfitPlot(SvgWriter& svg, const Record& record, const Record* calibrated) {
  const ChartPanel& panel = kProfitPanel;
  const ProfitScale scale = ProfitScaleOf(record, calibrated);
  Labels(svg, panel, "Level-stakes profit at SP",
         scale.days ? "date of the race" : "races, in date order", "profit (points)");
  const double zero = ProfitPoint(scale, 0, 0.0).y;
  svg.Line({panel.left, zero}, {panel.left + panel.width, zero},
           SvgStroke{kGuideColour, 1.0, "4 3"});
  Axes(svg, panel);
  // Ticks and gridlines at round values, far enough apart that their labels
  // never meet.
  const double step =
      RoundStep(scale.highest - scale.lowest, static_cast<int>(panel.height / kLeastTickSpacing));
  // Starts at the first multiple of step inside the range: for a lowest value of -7.3 and a step
  // of 5, ceil(-1.46) is -1 and the first tick is -5. The tolerances keep a tick that falls on
  // either end of the range from being lost to rounding.
  for (double value = std::ceil(scale.lowest / step - 1e-9) * step;
       value <= scale.highest + 1e-9 * step; value += step) {
    const double y = ProfitPoint(scale, 0, value).y;
    // Zero already has its dashed guide line, so it gets no gridline.
    if (std::abs(value) > 1e-9 * step) {
      svg.Line({panel.left, y}, {panel.left + panel.width, y}, SvgStroke{kGridColour, 1.0, {}});
    }
    // Repeated adding can leave a tiny remainder where 0 is meant, so such a value is labelled as
    // 0.
    YTick(svg, panel, y, TickText(std::abs(value) < 1e-9 * step ? 0.0 : value, step));
  }
  if (scale.days) {
    // ProfitScaleOf sets days only when record.first has a value, so it can be dereferenced here.
    DateTicks(svg, panel, scale, *record.first);
  } else {
    XTick(svg, panel, panel.left, "0");
    XTick(svg, panel, panel.left + panel.width, std::to_string(scale.races));
  }
  if (record.first && record.last) {
    const double below = panel.top + panel.height + 40.0;
    svg.Text({panel.left, below}, DateText(*record.first), TextAnchor::kStart, kTickTextSize);
    svg.Text({panel.left + panel.width, below}, DateText(*record.last), TextAnchor::kEnd,
             kTickTextSize);
  }
  if (scale.races > 0) {
    svg.Polyline(RunningProfitLine(scale, record, record.Of(Selection::kTopRated)),
                 SvgStroke{kTopRatedColour, kProfitLineWidth, {}});
    svg.Polyline(RunningProfitLine(scale, record, record.Of(Selection::kFavourite)),
                 SvgStroke{kFavouriteColour, kProfitLineWidth, {}});
  }
  // The calibrated price's line, by the dates of its own races (on a scale
  // without dates it is not drawn: its races are not the method's).
  const bool calibratedLine =
      calibrated != nullptr && scale.days && calibrated->races > 0 &&
      calibrated->raceDates.size() == static_cast<std::size_t>(calibrated->races);
  // The match of dates to races tested above is what front() and raceDates[i] rely on below.
  if (calibratedLine) {
    const SelectionRecord& top = calibrated->Of(Selection::kTopRated);
    std::vector<SvgPoint> points{
        ProfitPointOnDay(scale, DayNumber(calibrated->raceDates.front()), 0.0)};
    for (std::size_t i = 0; i < top.runningProfit.size(); ++i) {
      points.push_back(
          ProfitPointOnDay(scale, DayNumber(calibrated->raceDates[i]), top.runningProfit[i]));
    }
    svg.Polyline(points, SvgStroke{kCalibratedColour, kProfitLineWidth, {}});
  }
  // Lower than the axis label and the two end dates, which sit 40 pixels under the panel.
  const double legend = panel.top + panel.height + 62.0;
  LegendEntry(svg, {panel.left, legend}, kTopRatedColour, "top-rated");
  LegendEntry(svg, {panel.left + 150.0, legend}, kFavouriteColour, "favourite");
  if (calibratedLine) {
    LegendEntry(svg, {panel.left + 260.0, legend}, kCalibratedColour, "calibrated top-rated");
  }
}

void CalibrationPlot(SvgWriter& svg, const Record& record) {
  const ChartPanel& panel = kCalibrationPanel;
  Labels(svg, panel, "Calibration of the forecast", "chance the forecast implies (%)",
         "share that won (%)");
  // The diagonal marks prices whose runners won exactly as often as implied; a point above it won
  // more often.
  svg.Line(CalibrationPoint(0.0, 0.0), CalibrationPoint(1.0, 1.0),
           SvgStroke{kGuideColour, 1.0, "4 3"});
  Axes(svg, panel);
  for (int percent = 0; percent <= 100; percent += 25) {
    const double share = percent / 100.0;
    XTick(svg, panel, CalibrationPoint(share, 0.0).x, std::to_string(percent));
    YTick(svg, panel, CalibrationPoint(0.0, share).y, std::to_string(percent));
  }
  for (const PriceCheck& band : record.priceChecks) {
    if (band.runners <= 0) {
      continue;
    }
    // The same two standard errors that Flagged uses, so a flagged band is one whose bar does not
    // reach the diagonal. The ends are cut at 0 and 1 to stay inside the panel.
    const double spread = 2.0 * band.StandardError();
    svg.Line(CalibrationPoint(band.Chance(), std::max(0.0, band.ShareWon() - spread)),
             CalibrationPoint(band.Chance(), std::min(1.0, band.ShareWon() + spread)),
             SvgStroke{kErrorBarColour, 1.0, {}});
  }
  for (const PointLabel& label : CalibrationLabels(record)) {
    svg.Text(label.at, label.text, TextAnchor::kStart, kPointLabelSize);
  }
  // A separate pass after the bars and labels, so that no band's bar is drawn over another band's
  // circle.
  for (const PriceCheck& band : record.priceChecks) {
    if (band.runners <= 0) {
      continue;
    }
    svg.Circle(CalibrationPoint(band.Chance(), band.ShareWon()), kBandRadius,
               band.Flagged() ? kFlaggedBandColour : kBandColour);
  }
}

}  // namespace

// Finds one range that holds each line sharing the profit panel, and decides whether the
// horizontal axis runs by date or by number of races. The other profit functions depend on its two
// guarantees: highest differs from lowest, and days, when set, spans more than one day.
ProfitScale ProfitScaleOf(const Record& record, const Record* calibrated) {
  ProfitScale scale;
  scale.races = static_cast<std::size_t>(record.races);
  for (Selection selection : {Selection::kTopRated, Selection::kFavourite}) {
    for (double profit : record.Of(selection).runningProfit) {
      scale.lowest = std::min(scale.lowest, profit);
      scale.highest = std::max(scale.highest, profit);
    }
  }
  // The selections are checked first because Of falls back on front(), which an empty list does
  // not have.
  if (calibrated != nullptr && !calibrated->selections.empty()) {
    for (double profit : calibrated->Of(Selection::kTopRated).runningProfit) {
      scale.lowest = std::min(scale.lowest, profit);
      scale.highest = std::max(scale.highest, profit);
    }
  }
  // Dates are used only with one per race and two different end days; a single day would make
  // ProfitPointOnDay divide by 0.
  if (record.raceDates.size() == scale.races && record.first && record.last &&
      *record.first < *record.last) {
    scale.days = std::pair{DayNumber(*record.first), DayNumber(*record.last)};
  }
  // A profit that never moved would make the height's divisor 0, so a range of -1 to 1 stands in.
  if (scale.lowest == scale.highest) {
    scale.lowest = -1.0;
    scale.highest = 1.0;
  }
  return scale;
}

// Maps a number of races and a profit to a pixel. On a scale of -10 to 30 over 200 races, a profit
// of 20 after 50 races lies a quarter of the way along and three quarters up. Callers that need
// just the height pass 0 races.
SvgPoint ProfitPoint(const ProfitScale& scale, std::size_t racesRun, double profit) {
  const ChartPanel& panel = kProfitPanel;
  const double along =
      scale.races > 0 ? static_cast<double>(racesRun) / static_cast<double>(scale.races) : 0.0;
  const double up = (profit - scale.lowest) / (scale.highest - scale.lowest);
  return {panel.left + along * panel.width, panel.top + (1.0 - up) * panel.height};
}

// Uses the same height formula as ProfitPoint, so lines placed by date fit the gridlines, which
// ProfitPoint places.
SvgPoint ProfitPointOnDay(const ProfitScale& scale, double day, double profit) {
  const ChartPanel& panel = kProfitPanel;
  const double along =
      scale.days ? (day - scale.days->first) / (scale.days->second - scale.days->first) : 0.0;
  const double up = (profit - scale.lowest) / (scale.highest - scale.lowest);
  return {panel.left + along * panel.width, panel.top + (1.0 - up) * panel.height};
}

// Counts days from 1 January 1970, so that differences are true day counts across months and leap
// years; 1 March 1970 is 59.
double DayNumber(const RaceDate& date) {
  const std::chrono::year_month_day day{std::chrono::year{date.year},
                                        std::chrono::month{static_cast<unsigned>(date.month)},
                                        std::chrono::day{static_cast<unsigned>(date.day)}};
  return static_cast<double>(std::chrono::sys_days{day}.time_since_epoch().count());
}

// Picks the smallest listed step whose ticks fit in most. Three years, 1096 days, are about 36
// months; with at most 8 ticks, a step of 3 needs 13 and is passed over, while 6 needs about 7 and
// is returned. The 1.0 added allows for a tick at both ends.
int TickMonths(double firstDay, double lastDay, int most) {
  constexpr double kDaysAMonth = 30.44;
  const double spanMonths = (lastDay - firstDay) / kDaysAMonth;
  constexpr std::array<int, 8> kSteps = {1, 2, 3, 6, 12, 24, 60, 120};
  for (int step : kSteps) {
    if (spanMonths / step + 1.0 <= most) {
      return step;
    }
  }
  // For a span too long for any listed step the longest is used, even if that gives more ticks
  // than most.
  return kSteps.back();
}

// Places each band's runner count near its circle without overlaps. The first pass reserves the
// circles and error bars of all bands, so a label cannot cover the mark of a band handled later;
// the second tries 24 places per label and reserves the one it takes. Earlier bands choose first,
// and a label that finds no free place is left out.
std::vector<PointLabel> CalibrationLabels(const Record& record) {
  // A digit's width in the labels' font, generously.
  constexpr double kDigitWidth = 0.62 * kPointLabelSize;
  constexpr double kGap = 2.0;
  struct Box {
    double left, top, right, bottom;
  };
  const auto meet = [](const Box& a, const Box& b) {
    // Strict comparisons, so boxes that merely share an edge do not count as overlapping.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  };
  std::vector<Box> taken;
  for (const PriceCheck& band : record.priceChecks) {
    if (band.runners > 0) {
      const SvgPoint at = CalibrationPoint(band.Chance(), band.ShareWon());
      taken.push_back(
          {at.x - kBandRadius, at.y - kBandRadius, at.x + kBandRadius, at.y + kBandRadius});
      // Its error bar, as drawn.
      const double spread = 2.0 * band.StandardError();
      const double high = CalibrationPoint(0.0, std::min(1.0, band.ShareWon() + spread)).y;
      const double low = CalibrationPoint(0.0, std::max(0.0, band.ShareWon() - spread)).y;
      // The high end of the bar has the smaller y and is therefore the box's top.
      taken.push_back({at.x - 1.0, high, at.x + 1.0, low});
    }
  }
  std::vector<PointLabel> labels;
  for (const PriceCheck& band : record.priceChecks) {
    if (band.runners <= 0) {
      continue;
    }
    const SvgPoint at = CalibrationPoint(band.Chance(), band.ShareWon());
    const std::string text = std::to_string(band.runners);
    const double width = kDigitWidth * static_cast<double>(text.size());
    const double height = kPointLabelSize;
    // Right, left, above, below, then the four corners, then further out.
    std::vector<SvgPoint> places;  // the box's top left
    for (double ring = 1.0; ring <= 3.0; ring += 1.0) {
      // The first ring stands kGap clear of the circle, and each further ring moves out by one
      // label height.
      const double off = kBandRadius + kGap + (ring - 1.0) * height;
      places.push_back({at.x + off, at.y - height / 2.0});
      places.push_back({at.x - off - width, at.y - height / 2.0});
      places.push_back({at.x - width / 2.0, at.y - off - height});
      places.push_back({at.x - width / 2.0, at.y + off});
      places.push_back({at.x + off, at.y - off - height});
      places.push_back({at.x - off - width, at.y - off - height});
      places.push_back({at.x + off, at.y + off});
      places.push_back({at.x - off - width, at.y + off});
    }
    // The order of places is the order of preference, as the first free one is taken.
    for (const SvgPoint& place : places) {
      const Box box{place.x, place.y, place.x + width, place.y + height};
      if (std::none_of(taken.begin(), taken.end(),
                       [&](const Box& other) { return meet(box, other); })) {
        taken.push_back(box);
        // The text's baseline is set 1.5 pixels above the bottom of its box.
        labels.push_back(
            {text, {place.x, place.y + height - 1.5}, box.left, box.top, box.right, box.bottom});
        break;
      }
    }
  }
  return labels;
}

// Both arguments are fractions from 0 to 1, not percentages: the 25 % tick passes 0.25. A larger
// share won gives a smaller y, which is higher on the picture.
SvgPoint CalibrationPoint(double chance, double won) {
  const ChartPanel& panel = kCalibrationPanel;
  return {panel.left + chance * panel.width, panel.top + (1.0 - won) * panel.height};
}

std::string RecordChartSvg(const Record& record, const Record* calibrated) {
  SvgWriter svg(kChartWidth, kChartHeight);
  // Painted first as the background, since an SVG is otherwise transparent.
  svg.Rect(0.0, 0.0, kChartWidth, kChartHeight, "#ffffff");
  ProfitPlot(svg, record, calibrated);
  CalibrationPlot(svg, record);
  return svg.Finish();
}

}  // namespace performance

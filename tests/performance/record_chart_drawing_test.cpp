// The record's chart read back element by element from the SVG it writes:
// the axes where the panels put them, each tick's mark and label beside
// the value it stands for (higher values higher up), the titles in their
// places, each line starting at 0 on the day of the first race and ending
// at the last, and the calibration plot's ticks every 25 per cent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "performance/record_chart.h"
#include "three_races.h"

namespace performance {
namespace {

struct Line {
  double x1, y1, x2, y2;
  std::string stroke;
};
struct Text {
  double x, y, size;
  std::string anchor, transform, text;
};
struct Drawing {
  std::vector<Line> lines;
  std::vector<Text> texts;
  std::vector<std::string> polylines;  // each one's points, as written
};

Drawing Read(const std::string& svg) {
  Drawing drawing;
  const std::regex line(
      R"re(<line x1="([-0-9.]+)" y1="([-0-9.]+)" x2="([-0-9.]+)" y2="([-0-9.]+)" fill="none" stroke="(#[0-9a-f]{6})")re");
  for (auto m = std::sregex_iterator(svg.begin(), svg.end(), line); m != std::sregex_iterator();
       ++m) {
    drawing.lines.push_back(
        {std::stod((*m)[1]), std::stod((*m)[2]), std::stod((*m)[3]), std::stod((*m)[4]), (*m)[5]});
  }
  const std::regex text(
      R"re(<text x="([-0-9.]+)" y="([-0-9.]+)" font-size="([0-9.]+)" text-anchor="(\w+)"(?: transform="([^"]*)")?>([^<]*)</text>)re");
  for (auto m = std::sregex_iterator(svg.begin(), svg.end(), text); m != std::sregex_iterator();
       ++m) {
    drawing.texts.push_back(
        {std::stod((*m)[1]), std::stod((*m)[2]), std::stod((*m)[3]), (*m)[4], (*m)[5], (*m)[6]});
  }
  const std::regex polyline(R"re(<polyline points="([^"]*)")re");
  for (auto m = std::sregex_iterator(svg.begin(), svg.end(), polyline); m != std::sregex_iterator();
       ++m) {
    drawing.polylines.push_back((*m)[1]);
  }
  return drawing;
}

// The points of a polyline: "x,y" pairs, one blank between two, none
// before the first or after the last.
std::vector<SvgPoint> PointsOf(const std::string& points) {
  EXPECT_TRUE(
      std::regex_match(points, std::regex(R"re(-?[0-9.]+,-?[0-9.]+( -?[0-9.]+,-?[0-9.]+)*)re")))
      << "\"" << points << "\"";
  std::vector<SvgPoint> out;
  const std::regex pair(R"re((-?[0-9.]+),(-?[0-9.]+))re");
  for (auto m = std::sregex_iterator(points.begin(), points.end(), pair);
       m != std::sregex_iterator(); ++m) {
    out.push_back({std::stod((*m)[1]), std::stod((*m)[2])});
  }
  return out;
}

bool Has(const Drawing& drawing, const Line& want) {
  for (const Line& l : drawing.lines) {
    if (std::abs(l.x1 - want.x1) < 0.006 && std::abs(l.y1 - want.y1) < 0.006 &&
        std::abs(l.x2 - want.x2) < 0.006 && std::abs(l.y2 - want.y2) < 0.006 &&
        l.stroke == want.stroke) {
      return true;
    }
  }
  return false;
}

// The first text of the label (with the anchor, when one is given).
const Text* Labelled(const Drawing& drawing, const std::string& label,
                     const std::string& anchor = "") {
  for (const Text& t : drawing.texts) {
    if (t.text == label && (anchor.empty() || t.anchor == anchor)) {
      return &t;
    }
  }
  return nullptr;
}

// The tick labels left of a panel's axis, top to bottom.
std::vector<Text> YTickLabels(const Drawing& drawing, const ChartPanel& panel) {
  std::vector<Text> labels;
  for (const Text& t : drawing.texts) {
    if (t.anchor == "end" && std::abs(t.x - (panel.left - 8.0)) < 0.006) {
      labels.push_back(t);
    }
  }
  std::stable_sort(labels.begin(), labels.end(),
                   [](const Text& a, const Text& b) { return a.y < b.y; });
  return labels;
}

// Four races without dates, the top-rated's profit 2, 5, 4, 8 after each,
// the favourite's -1 to -4.
Record Undated(std::vector<double> top, std::vector<double> favourite) {
  Record record;
  record.races = static_cast<int32_t>(top.size());
  for (Selection selection : kSelections) {
    record.selections.push_back(SelectionRecord{selection, {}, {}, {}, {}, {}});
  }
  record.selections[0].runningProfit = std::move(top);
  record.selections[1].runningProfit = std::move(favourite);
  record.priceChecks = PriceChecks(kForecastLadder);
  return record;
}

const std::string kBlack = "#000000";

TEST(RecordChartDrawing, AxesTitlesAndRaceTicksWhereThePanelsPutThem) {
  const Drawing drawing = Read(RecordChartSvg(Undated({2, 5, 4, 8}, {-1, -2, -3, -4})));
  for (const ChartPanel& panel : {kProfitPanel, kCalibrationPanel}) {
    const double bottom = panel.top + panel.height;
    const double right = panel.left + panel.width;
    EXPECT_TRUE(Has(drawing, {panel.left, panel.top, panel.left, bottom, kBlack})) << panel.left;
    EXPECT_TRUE(Has(drawing, {panel.left, bottom, right, bottom, kBlack})) << panel.left;
  }
  struct Placed {
    const char* text;
    double x, y, size;
    const char* anchor;
    const char* transform;
  };
  for (const Placed& p : {
           Placed{"Level-stakes profit at SP", 260.0, 30.0, 14.0, "middle", ""},
           Placed{"races, in date order", 260.0, 360.0, 12.0, "middle", ""},
           Placed{"profit (points)", 25.0, 185.0, 12.0, "middle", "rotate(-90.00 25.00 185.00)"},
           Placed{"Calibration of the forecast", 675.0, 30.0, 14.0, "middle", ""},
           Placed{"chance the forecast implies (%)", 675.0, 360.0, 12.0, "middle", ""},
           Placed{"share that won (%)", 465.0, 185.0, 12.0, "middle",
                  "rotate(-90.00 465.00 185.00)"},
           // The race axis: none at the left, all four at the right.
           Placed{"0", 100.0, 338.0, 11.0, "middle", ""},
           Placed{"4", 420.0, 338.0, 11.0, "middle", ""},
           Placed{"top-rated", 130.0, 386.0, 12.0, "start", ""},
           Placed{"favourite", 280.0, 386.0, 12.0, "start", ""},
       }) {
    const Text* t = Labelled(drawing, p.text, p.anchor);
    ASSERT_NE(t, nullptr) << p.text;
    EXPECT_DOUBLE_EQ(t->x, p.x) << p.text;
    EXPECT_DOUBLE_EQ(t->y, p.y) << p.text;
    EXPECT_DOUBLE_EQ(t->size, p.size) << p.text;
    EXPECT_EQ(t->anchor, p.anchor) << p.text;
    EXPECT_EQ(t->transform, p.transform) << p.text;
  }
  // The race axis's ticks below it at either end.
  EXPECT_TRUE(Has(drawing, {100.0, 320.0, 100.0, 325.0, kBlack}));
  EXPECT_TRUE(Has(drawing, {420.0, 320.0, 420.0, 325.0, kBlack}));
}

// Each profit tick: its label 8 pixels left of the axis and 4 below its
// mark, the mark 5 pixels out from the axis at the height of its value;
// the labels falling from the highest value at the top.
TEST(RecordChartDrawing, ProfitTicksStandByTheirValuesHigherUp) {
  struct Case {
    std::vector<double> top, favourite;
    std::vector<std::string> labels;  // top to bottom
  };
  for (const Case& c : {
           Case{{2, 5, 4, 8}, {-1, -2, -3, -4}, {"8", "6", "4", "2", "0", "-2", "-4"}},
           Case{{0.5, 1.0, -0.5, 0.7},
                {0.0, -0.2, 0.1, 0.3},
                {"1", "0.8", "0.6", "0.4", "0.2", "0", "-0.2", "-0.4"}},
           Case{{0, 0, 0},
                {0, 0, 0},
                {"1", "0.8", "0.6", "0.4", "0.2", "0", "-0.2", "-0.4", "-0.6", "-0.8", "-1"}},
           // Steps of 0.05: two places, so that no two read the same.
           Case{{0.5},
                {0.25},
                {"0.50", "0.45", "0.40", "0.35", "0.30", "0.25", "0.20", "0.15", "0.10", "0.05",
                 "0"}},
       }) {
    const Record record = Undated(c.top, c.favourite);
    const Drawing drawing = Read(RecordChartSvg(record));
    const ProfitScale scale = ProfitScaleOf(record);
    const std::vector<Text> labels = YTickLabels(drawing, kProfitPanel);
    std::vector<std::string> texts;
    for (const Text& t : labels) {
      texts.push_back(t.text);
    }
    ASSERT_EQ(texts, c.labels);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const double y = ProfitPoint(scale, 0, std::stod(labels[i].text)).y;
      EXPECT_NEAR(labels[i].y, y + 4.0, 0.006) << labels[i].text;
      EXPECT_TRUE(Has(drawing, {95.0, std::round(y * 100.0) / 100.0, 100.0,
                                std::round(y * 100.0) / 100.0, kBlack}))
          << labels[i].text;
    }
  }
}

// Each line from 0 before the first race, at the left, to its last profit
// at the right.
TEST(RecordChartDrawing, EachLineRunsFromNoughtAtTheStartToTheEnd) {
  const Record undated = Undated({2, 5, 4, 8}, {-1, -2, -3, -4});
  const Drawing drawing = Read(RecordChartSvg(undated));
  ASSERT_EQ(drawing.polylines.size(), 2U);
  const ProfitScale scale = ProfitScaleOf(undated);
  for (std::size_t line = 0; line < 2; ++line) {
    const std::vector<SvgPoint> points = PointsOf(drawing.polylines[line]);
    ASSERT_EQ(points.size(), 5U);
    EXPECT_DOUBLE_EQ(points.front().x, 100.0);
    EXPECT_DOUBLE_EQ(points.front().y, ProfitPoint(scale, 0, 0.0).y);
    EXPECT_DOUBLE_EQ(points.back().x, 420.0);
    EXPECT_DOUBLE_EQ(points.back().y, line == 0 ? 50.0 : 320.0);
  }

  // By date: the first point on the day of the first race, the last on the
  // day of the last; the first and last dates written under the axis's
  // ends, and a tick with its label at the first of each sixth month.
  std::vector<ScoredRace> races = fixture::ThreeRaces();
  races[0].date = {2024, 1, 1};
  races[1].date = {2024, 1, 11};
  races[2].date = {2024, 12, 31};
  const Record dated = ScoreRecord(races, {});
  const ProfitScale days = ProfitScaleOf(dated);
  const Drawing byDate = Read(RecordChartSvg(dated));
  ASSERT_EQ(byDate.polylines.size(), 2U);
  for (const std::string& line : byDate.polylines) {
    const std::vector<SvgPoint> points = PointsOf(line);
    ASSERT_EQ(points.size(), 4U);
    EXPECT_DOUBLE_EQ(points[0].x, 100.0);
    EXPECT_NEAR(points[0].y, ProfitPointOnDay(days, days.days->first, 0.0).y, 0.006);
    EXPECT_NEAR(points[1].x, 100.0, 0.006);
    EXPECT_NEAR(points[2].x, 100.0 + 320.0 * 10.0 / 365.0, 0.006);
    EXPECT_DOUBLE_EQ(points[3].x, 420.0);
  }
  const Text* first = Labelled(byDate, "2024-01-01");
  const Text* last = Labelled(byDate, "2024-12-31");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(first->x, 100.0);
  EXPECT_EQ(first->anchor, "start");
  EXPECT_EQ(last->x, 420.0);
  EXPECT_EQ(last->anchor, "end");
  EXPECT_EQ(first->y, 360.0);
  EXPECT_EQ(last->y, 360.0);
  struct Tick {
    const char* label;
    double x;
  };
  std::vector<std::string> dateTicks;
  for (const Text& t : byDate.texts) {
    if (t.y == 338.0 && t.x < 420.5) {
      dateTicks.push_back(t.text);
    }
  }
  EXPECT_EQ(dateTicks, (std::vector<std::string>{"2024-01", "2024-07"}));
  for (const Tick& t : {Tick{"2024-01", 100.0}, Tick{"2024-07", 100.0 + 320.0 * 182.0 / 365.0}}) {
    const Text* text = Labelled(byDate, t.label);
    ASSERT_NE(text, nullptr) << t.label;
    EXPECT_NEAR(text->x, t.x, 0.006) << t.label;
    EXPECT_EQ(text->y, 338.0) << t.label;
    const double x = std::round(t.x * 100.0) / 100.0;
    EXPECT_TRUE(Has(byDate, {x, 320.0, x, 325.0, kBlack})) << t.label;
    EXPECT_TRUE(Has(byDate, {x, 50.0, x, 320.0, "#e6e6e6"})) << t.label;
  }
}

// The calibration plot's ticks at 0, 25, 50, 75 and 100 per cent on both
// axes.
TEST(RecordChartDrawing, CalibrationTicksEveryQuarter) {
  const Drawing drawing = Read(RecordChartSvg(Undated({1}, {-1})));
  const std::vector<Text> left = YTickLabels(drawing, kCalibrationPanel);
  std::vector<std::string> texts;
  for (const Text& t : left) {
    texts.push_back(t.text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"100", "75", "50", "25", "0"}));
  for (int percent = 0; percent <= 100; percent += 25) {
    const double x = 540.0 + 2.7 * percent;
    const double y = 320.0 - 2.7 * percent;
    EXPECT_TRUE(Has(drawing, {x, 320.0, x, 325.0, kBlack})) << percent;
    EXPECT_TRUE(Has(drawing, {535.0, y, 540.0, y, kBlack})) << percent;
    bool below = false;
    for (const Text& t : drawing.texts) {
      below |= t.text == std::to_string(percent) && std::abs(t.x - x) < 0.006 && t.y == 338.0;
    }
    EXPECT_TRUE(below) << percent;
    const auto at = std::find_if(left.begin(), left.end(),
                                 [&](const Text& t) { return t.text == std::to_string(percent); });
    ASSERT_NE(at, left.end());
    EXPECT_NEAR(at->y, y + 4.0, 0.006) << percent;
  }
}

}  // namespace
}  // namespace performance

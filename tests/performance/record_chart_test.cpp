// The chart is rendered to PNG with rsvg-convert and read back with libpng:
// the pixel under each point the figures put on the chart must be the colour
// of that point's mark, at coordinates worked out here by hand from the
// panels' fixed places and the figures.
#include "performance/record_chart.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/files.h"
#include "three_races.h"

namespace performance {
namespace {

struct Colour {
  int red = 0;
  int green = 0;
  int blue = 0;
};

Colour Parse(std::string_view hex) {
  const auto channel = [hex](std::size_t at) {
    return static_cast<int>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
  };
  return {channel(1), channel(3), channel(5)};
}

class Picture {
 public:
  explicit Picture(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
      return;
    }
    image.format = PNG_FORMAT_RGB;
    pixels_.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels_.data(), 0, nullptr) == 0) {
      pixels_.clear();
      return;
    }
    width_ = image.width;
    height_ = image.height;
  }
  bool Loaded() const { return !pixels_.empty(); }
  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  // The pixel that holds the point (x, y).
  Colour At(double x, double y) const {
    const auto column = static_cast<std::size_t>(std::floor(x));
    const auto row = static_cast<std::size_t>(std::floor(y));
    const std::size_t at = (row * width_ + column) * 3;
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
  }

 private:
  std::vector<uint8_t> pixels_;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
};

// Within a few steps of antialiasing.
::testing::AssertionResult Near(const Colour& got, std::string_view hex) {
  const Colour want = Parse(hex);
  if (std::abs(got.red - want.red) <= 8 && std::abs(got.green - want.green) <= 8 &&
      std::abs(got.blue - want.blue) <= 8) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "rgb(" << got.red << "," << got.green << "," << got.blue << ") is not " << hex;
}

// A record made by hand: four races, the top-rated's profit after each 2, 5,
// 4 and 8 points, the favourite's -1 to -4; calibration bands at 1/3 (100
// runners, 40 won: flagged) and 3/1 (40 runners, 10 won: on the diagonal).
Record HandMadeRecord() {
  Record record;
  record.races = 4;
  record.first = RaceDate{2024, 1, 1};
  record.last = RaceDate{2024, 1, 4};
  for (Selection selection : kSelections) {
    record.selections.push_back(SelectionRecord{selection, {}, {}, {}, {}, {}});
  }
  record.selections[0].runningProfit = {2.0, 5.0, 4.0, 8.0};
  record.selections[1].runningProfit = {-1.0, -2.0, -3.0, -4.0};
  record.priceChecks = PriceChecks(kForecastLadder);
  record.priceChecks[0].runners = 100;
  record.priceChecks[0].won = 40.0;
  record.priceChecks[7].runners = 40;  // 3/1
  record.priceChecks[7].won = 10.0;
  return record;
}

class RenderedChart : public ::testing::Test {
 protected:
  void SetUp() override {
    svg = RecordChartSvg(HandMadeRecord());
    const std::string svgPath = dir.Path("record.svg");
    const std::string pngPath = dir.Path("record.png");
    testing_support::WriteFile(svgPath, svg);
    const std::string command = "rsvg-convert -f png -o '" + pngPath + "' '" + svgPath + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    picture = std::make_unique<Picture>(pngPath);
    ASSERT_TRUE(picture->Loaded());
  }

  testing_support::TempDir dir;
  std::string svg;
  std::unique_ptr<Picture> picture;
};

TEST_F(RenderedChart, RendersAtItsSize) {
  EXPECT_EQ(picture->width(), 880u);
  EXPECT_EQ(picture->height(), 400u);
  EXPECT_TRUE(Near(picture->At(5.0, 5.0), "#ffffff"));
}

// The profit axis runs from -4 (y 320) to 8 (y 50), 22.5 pixels a point, 0
// at y 230;
// race i of 4 is at x 100 + 80 i.
TEST_F(RenderedChart, RunningProfitWhereTheFiguresPutIt) {
  struct Mark {
    double x, y;
    std::string_view colour;
  };
  const Mark marks[] = {
      {180.0, 185.0, kTopRatedColour},   // after race 1: 2 points
      {260.0, 117.5, kTopRatedColour},   // race 2: 5
      {340.0, 140.0, kTopRatedColour},   // race 3: 4
      {419.0, 50.0, kTopRatedColour},    // race 4: 8, the top of the axis
      {180.0, 252.5, kFavouriteColour},  // race 1: -1
      {260.0, 275.0, kFavouriteColour},  // race 2: -2
      {340.0, 297.5, kFavouriteColour},  // race 3: -3
  };
  for (const Mark& mark : marks) {
    EXPECT_TRUE(Near(picture->At(mark.x, mark.y), mark.colour)) << mark.x << "," << mark.y;
  }
  // Midway between two points on one line, the line too; and no line
  // between the two.
  EXPECT_TRUE(Near(picture->At((260.0 + 340.0) / 2, (117.5 + 140.0) / 2), kTopRatedColour));
  EXPECT_TRUE(Near(picture->At(260.0, 150.0), "#ffffff"));

  const ProfitScale scale = ProfitScaleOf(HandMadeRecord());
  EXPECT_EQ(scale.lowest, -4.0);
  EXPECT_EQ(scale.highest, 8.0);
  EXPECT_DOUBLE_EQ(ProfitPoint(scale, 2, 5.0).x, 260.0);
  EXPECT_DOUBLE_EQ(ProfitPoint(scale, 2, 5.0).y, 117.5);
  EXPECT_DOUBLE_EQ(ProfitPoint(scale, 0, 0.0).y, 230.0);
}

// Chance 0 to 1 is x 540 to 810, share won 0 to 1 is y 320 to 50.
TEST_F(RenderedChart, CalibrationBandsWhereTheFiguresPutThem) {
  // 1/3: chance 0.75, 40% won, flagged.
  EXPECT_TRUE(Near(picture->At(742.5, 212.0), kFlaggedBandColour));
  // 3/1: chance 0.25, 25% won, on the diagonal.
  EXPECT_TRUE(Near(picture->At(607.5, 252.5), kBandColour));
  // 4/1 has no runners and no mark at its chance, 0.2.
  EXPECT_TRUE(Near(picture->At(594.0, 300.0), "#ffffff"));
  EXPECT_TRUE(Near(picture->At(594.0, 317.0), "#ffffff"));
  // The diagonal, from chance and share 0 to both 1.
  EXPECT_NE(svg.find("<line x1=\"540.00\" y1=\"320.00\" x2=\"810.00\" y2=\"50.00\""),
            std::string::npos);
  EXPECT_DOUBLE_EQ(CalibrationPoint(0.75, 0.4).x, 742.5);
  EXPECT_DOUBLE_EQ(CalibrationPoint(0.75, 0.4).y, 212.0);
}

TEST_F(RenderedChart, AxesAreLabelled) {
  for (const char* label :
       {"races, in date order", "profit (points)", "chance the forecast implies (%)",
        "share that won (%)", "2024-01-01", "2024-01-04", ">top-rated<", ">favourite<"}) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
}

// The profit axis of the hand-made record, -4 to 8 in 270 pixels: a tick
// and a gridline every 2 points, 45 pixels apart.
TEST_F(RenderedChart, ProfitTicksAtRoundValues) {
  for (const char* label : {">-4<", ">-2<", ">0<", ">2<", ">4<", ">6<", ">8<"}) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
  EXPECT_EQ(svg.find(">8.0<"), std::string::npos);
  EXPECT_EQ(svg.find(">-4.0<"), std::string::npos);
  // The gridline at 6 points, y 95, clear of the lines: light grey (half a
  // pixel either side of 95 in the picture), and white between gridlines.
  const Colour grid = picture->At(110.0, 95.0);
  EXPECT_TRUE(grid.red == grid.green && grid.green == grid.blue && grid.red < 250)
      << grid.red << "," << grid.green << "," << grid.blue;
  EXPECT_TRUE(Near(picture->At(110.0, 72.0), "#ffffff"));
}

// A step of 1, 2 or 5 times a power of ten, no more than `most` of them in
// the span, so labels at least span/most apart.
TEST(RecordChart, RoundSteps) {
  struct Case {
    double span;
    int most;
    double step;
  };
  for (const Case& c :
       {Case{12.0, 11, 2.0}, Case{10.0, 10, 1.0}, Case{10.5, 10, 2.0}, Case{2.0, 11, 0.2},
        Case{1837.5, 11, 200.0}, Case{0.0, 11, 1.0}, Case{45.0, 11, 5.0}, Case{99.0, 11, 10.0}}) {
    EXPECT_DOUBLE_EQ(RoundStep(c.span, c.most), c.step) << c.span << " in " << c.most;
    EXPECT_LE(c.span / RoundStep(c.span, c.most), c.most + 1e-9);
  }
}

// Races on 1 and 11 January and 31 December 2024: the x axis is the days of
// the year, so the second race is near the first and the third far off; a
// tick every six months, so that no two dates meet.
TEST(RecordChart, DatesOnTheAxisShowTheGaps) {
  std::vector<ScoredRace> races = fixture::ThreeRaces();
  races[0].date = {2024, 1, 1};
  races[1].date = {2024, 1, 11};
  races[2].date = {2024, 12, 31};
  const Record record = ScoreRecord(races, {});
  const ProfitScale scale = ProfitScaleOf(record);
  ASSERT_TRUE(scale.days.has_value());
  EXPECT_DOUBLE_EQ(scale.days->second - scale.days->first, 365.0);
  EXPECT_DOUBLE_EQ(ProfitPointOnDay(scale, DayNumber({2024, 1, 11}), 0.0).x,
                   100.0 + 320.0 * 10.0 / 365.0);
  EXPECT_DOUBLE_EQ(ProfitPointOnDay(scale, DayNumber({2024, 12, 31}), 0.0).x, 420.0);
  const std::string svg = RecordChartSvg(record);
  for (const char* label :
       {">2024-01<", ">2024-07<", ">date of the race<", ">top-rated<", ">favourite<"}) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
  EXPECT_EQ(svg.find(">2024-04<"), std::string::npos);
  EXPECT_EQ(svg.find("races, in date order"), std::string::npos);
}

// A calibrated record of the last two races: its top-rated's line on the
// same date axis, from the day of its first race, and in the legend.
TEST(RecordChart, TheCalibratedLineBesideTheMethods) {
  std::vector<ScoredRace> races = fixture::ThreeRaces();
  races[0].date = {2024, 1, 1};
  races[1].date = {2024, 1, 11};
  races[2].date = {2024, 12, 31};
  const Record record = ScoreRecord(races, {});
  const Record calibrated =
      ScoreRecord(std::vector<ScoredRace>(races.begin() + 1, races.end()), {});
  const auto count = [](const std::string& svg, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) {
      ++n;
    }
    return n;
  };
  const std::string alone = RecordChartSvg(record);
  EXPECT_EQ(count(alone, "<polyline"), 2U);
  EXPECT_EQ(alone.find("calibrated top-rated"), std::string::npos);
  const std::string both = RecordChartSvg(record, &calibrated);
  EXPECT_EQ(count(both, "<polyline"), 3U);
  EXPECT_NE(both.find(">calibrated top-rated<"), std::string::npos);
  EXPECT_NE(both.find(std::string(kCalibratedColour)), std::string::npos);
  // The profit axis takes in the calibrated line's profits too.
  const ProfitScale scale = ProfitScaleOf(record, &calibrated);
  for (double profit : calibrated.Of(Selection::kTopRated).runningProfit) {
    EXPECT_GE(profit, scale.lowest);
    EXPECT_LE(profit, scale.highest);
  }
}

// Each calibration point labelled with its runners; in a crowd of points
// (every band, shares close together) no label meets another or a point,
// and most find room.
TEST(RecordChart, PointLabelsNeverOverprint) {
  const std::vector<PointLabel> few = CalibrationLabels(HandMadeRecord());
  ASSERT_EQ(few.size(), 2U);
  EXPECT_EQ(few[0].text, "100");
  EXPECT_EQ(few[1].text, "40");
  EXPECT_NE(RecordChartSvg(HandMadeRecord()).find(">100<"), std::string::npos);

  Record crowded = HandMadeRecord();
  for (std::size_t i = 0; i < crowded.priceChecks.size(); ++i) {
    crowded.priceChecks[i].runners = static_cast<int32_t>(1000 + 37 * i);
    crowded.priceChecks[i].won = crowded.priceChecks[i].runners * 0.3;
  }
  const std::vector<PointLabel> labels = CalibrationLabels(crowded);
  EXPECT_GE(labels.size(), crowded.priceChecks.size() / 2);
  for (std::size_t a = 0; a < labels.size(); ++a) {
    for (std::size_t b = a + 1; b < labels.size(); ++b) {
      const bool meet = labels[a].left < labels[b].right && labels[b].left < labels[a].right &&
                        labels[a].top < labels[b].bottom && labels[b].top < labels[a].bottom;
      EXPECT_FALSE(meet) << labels[a].text << " and " << labels[b].text;
    }
    for (const PriceCheck& band : crowded.priceChecks) {
      const SvgPoint at = CalibrationPoint(band.Chance(), band.ShareWon());
      const bool onPoint =
          labels[a].left < at.x + kBandRadius && at.x - kBandRadius < labels[a].right &&
          labels[a].top < at.y + kBandRadius && at.y - kBandRadius < labels[a].bottom;
      EXPECT_FALSE(onPoint) << labels[a].text;
    }
  }
}

// The months between ticks: the fewest that keep to `most` ticks, so that
// labels are at least the panel's width over `most` apart, give or take the
// length of a month.
TEST(RecordChart, DateTicksNeverCrowd) {
  struct Case {
    double days;
    int months;
  };
  for (const Case& c : {Case{10.0, 1}, Case{80.0, 1}, Case{100.0, 2}, Case{365.0, 6},
                        Case{800.0, 12}, Case{3650.0, 60}}) {
    EXPECT_EQ(TickMonths(0.0, c.days, 4), c.months) << c.days;
  }
  for (double days = 1.0; days < 10000.0; days *= 1.3) {
    const int months = TickMonths(0.0, days, 4);
    EXPECT_GE(months * 28.0 / days * 320.0, 75.0) << days;
  }
}

TEST(RecordChart, NoRacesStillRenders) {
  const std::string svg = RecordChartSvg(ScoreRecord({}, {}));
  EXPECT_EQ(svg.find("<polyline"), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace
}  // namespace performance

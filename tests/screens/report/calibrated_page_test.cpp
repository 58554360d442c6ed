// The page of calibrated prices: a key under what was shown, then the band
// with the course, the time and the title over the lines given, with room
// left for the end-of-race lines; on paper a print job of its own with the
// same lines, only when the print-out was asked for.
#include "screens/report/calibrated_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/page_device.h"
#include "support/rated_field.h"
#include "support/recording_printer.h"
#include "support/scripted_device.h"

namespace {

using testing_support::PageDevice;

analysis::Analysis TwoRunners() {
  testing_support::RaceSpec race{
      .distance = 8,
      .month = 6,
      .dayNumber = 165,
      .runners = {
          {.name = "SEA BIRD", .races = {{.spChance = 33, .placing = 1}}, .lastRaceDay = 151},
          {.name = "NO FORM"}}};
  testing_support::RatedField rated = testing_support::RateField(race);
  rated.card.course = "CATTERICK";
  return analysis::AnalysisOf(rated.card, rated.table, rated.steps, {});
}

const std::vector<std::string> kLines = {
    "Calibrated prices: 600 races fitted, 2024-01-02 to 2024-06-13",
    "  Horse                           Forecast   Calibrated   Chance",
    "  SEA BIRD                             1/2          4/6    60.0%",
    "  NO FORM                                -          4/6    40.0%"};

TEST(CalibratedPage, TheLinesUnderTheBandAfterAKey) {
  PageDevice device;
  console::Console con(device);
  testing_support::RecordingPrinter printer;
  device.Type(" ");
  screens::report::ShowCalibratedPrices(con, 'Y', TwoRunners(), kLines, printer, false);
  ASSERT_EQ(device.screensAtKeys.size(), 1u);
  EXPECT_EQ(device.screensAtKeys[0].RowText(2), "Press any key to see the calibrated prices.");
  const screen::Screen& page = con.screen();
  EXPECT_EQ(page.RowText(1), "           CATTERICK                2.30");
  EXPECT_EQ(page.RowText(2), "CALIBRATED PRICES:-");
  for (std::size_t i = 0; i < kLines.size(); ++i) {
    EXPECT_EQ(page.RowText(static_cast<int>(3 + i)), kLines[i]);
  }
  EXPECT_EQ(page.RowText(3 + static_cast<int>(kLines.size())), "");
  EXPECT_TRUE(printer.bytes().empty());
  EXPECT_EQ(printer.jobsEnded(), 0);
}

TEST(CalibratedPage, OnPaperAJobOfItsOwnWithTheSameLines) {
  PageDevice device;
  console::Console con(device);
  testing_support::RecordingPrinter printer;
  device.Type(" ");
  screens::report::ShowCalibratedPrices(con, 'N', TwoRunners(), kLines, printer, true);
  EXPECT_EQ(printer.jobsEnded(), 1);
  EXPECT_EQ(printer.titles(), (std::vector<std::string>{"CATTERICK 2.30 calibrated"}));
  std::string expected = "           CATTERICK                2.30\r\nCALIBRATED PRICES:-\r\n\r\n";
  for (const std::string& line : kLines) {
    expected += line + "\r\n";
  }
  expected += "\r\n\r\n\r\n";
  EXPECT_EQ(printer.bytes(), expected);
}

}  // namespace

// The record of calibrated prices as text and JSON: the names scripts rely
// on, the figures the record holds, every text line within 80 columns, and
// a record with nothing priced that says why.
#include "calibrated/calibrated_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "generated_history.h"

namespace {

// Counts must match exactly. Averages get a tolerance just over half a unit of the last decimal,
// so a figure rounded to four places (5.01e-5) or three (5.01e-4) passes. A value of 0.08345 may
// be written 0.0834 or 0.0835, each 0.00005 away, and the extra 0.01 leaves room for
// floating-point error.
TEST(CalibratedReport, JsonHoldsTheRecordsFiguresUnderTheirNames) {
  // A fit needs 500 races, so 900 leave some at the start unpriced and the rest to be priced.
  const calibrated_test::Generated history = calibrated_test::Generate(900, true, 5);
  const calibrated::CalibratedRecord record =
      calibrated::ScoreCalibrated(history.races, {.withMarket = true, .walk = {}});
  ASSERT_GT(record.races, 0);
  const nlohmann::ordered_json json = calibrated::CalibratedJson(record);
  EXPECT_EQ(json["races"], record.races);
  EXPECT_EQ(json["unpriced"], record.unpriced);
  EXPECT_NEAR(json["brier"].get<double>(), record.calibrated.Brier(), 5.01e-5);
  EXPECT_NEAR(json["log_loss"].get<double>(), record.calibrated.LogLoss(), 5.01e-4);
  EXPECT_NEAR(json["forecast"]["brier"].get<double>(), record.method.Brier(), 5.01e-5);
  EXPECT_NEAR(json["market"]["log_loss"].get<double>(), record.market.LogLoss(), 5.01e-4);
  EXPECT_NEAR(json["with_market"]["log_loss"].get<double>(), record.calibratedWithMarket.LogLoss(),
              5.01e-4);
  // An assertion, because the JSON is const: operator[] cannot add a missing element, and reading
  // one that is not there is undefined.
  ASSERT_EQ(json["selections"].size(), record.record.selections.size());
  EXPECT_EQ(json["selections"][0]["name"], "top-rated");
  EXPECT_EQ(json["selections"][0]["bets"], record.record.selections[0].overall.bets);
  ASSERT_EQ(json["calibration"].size(), record.calibration.size());
  int32_t runners = 0;
  for (std::size_t i = 0; i < record.calibration.size(); ++i) {
    const nlohmann::ordered_json& band = json["calibration"][i];
    // The band's price is written as a fraction just as stored, so {6, 4} must read "6/4".
    EXPECT_EQ(band["price"], std::to_string(record.calibration[i].price.numerator) + "/" +
                                 std::to_string(record.calibration[i].price.denominator));
    EXPECT_EQ(band["runners"], record.calibration[i].runners);
    EXPECT_NEAR(band["chance"].get<double>(), record.calibration[i].MeanChance(), 5.01e-4);
    EXPECT_NEAR(band["won"].get<double>(), record.calibration[i].ShareWon(), 5.01e-4);
    runners += record.calibration[i].runners;
  }
  // Every runner of a priced race is in one band.
  int32_t ran = 0;
  // Starting at the count of unpriced races relies on those being the earliest in the history. The
  // generator marks no non-runner, so each runner of the later races counts.
  for (std::size_t r = static_cast<std::size_t>(record.unpriced); r < history.races.Size(); ++r) {
    ran += static_cast<int32_t>(history.races.scored[r].method.runners.size());
  }
  EXPECT_EQ(runners, ran);
  // Without the market, no "with_market".
  EXPECT_FALSE(calibrated::CalibratedJson(calibrated::ScoreCalibrated(history.races))
                   .contains("with_market"));
}

TEST(CalibratedReport, TextFitsEightyColumnsAndSaysWhenNothingWasPriced) {
  const calibrated_test::Generated history = calibrated_test::Generate(900, true, 5);
  for (const bool withMarket : {false, true}) {
    const std::string text = calibrated::CalibratedText(
        calibrated::ScoreCalibrated(history.races, {.withMarket = withMarket, .walk = {}}));
    std::istringstream lines(text);
    int count = 0;
    // getline drops the newline, so the size is that of the printed line alone. It counts bytes,
    // which equal columns only while the text is plain ASCII.
    for (std::string line; std::getline(lines, line); ++count) {
      EXPECT_LE(line.size(), 80u) << line;
    }
    // Guards against a text so short that the width check would pass with hardly a line read.
    EXPECT_GT(count, 20);
    EXPECT_EQ(text.find("With market") != std::string::npos, withMarket);
  }
  const calibrated_test::Generated few = calibrated_test::Generate(100, true, 5);
  const std::string none = calibrated::CalibratedText(calibrated::ScoreCalibrated(few.races));
  EXPECT_NE(none.find("No race was priced: a fit needs 500 races"), std::string::npos) << none;
}

TEST(CalibratedReport, TheRefitsThatDidNotConvergeAndTheBandsOffTheirChanceAreShown) {
  const calibrated_test::Generated history = calibrated_test::Generate(900, true, 5);
  // Not const, because the list of failed refits is replaced below by two made-up ones before the
  // record is written out.
  calibrated::CalibratedRecord record =
      calibrated::ScoreCalibrated(history.races, {.withMarket = true, .walk = {}});
  ASSERT_GT(record.races, 0);
  // One refit has an earlier model to fall back on and one has none. The later day comes first,
  // and the text below expects them in this same order.
  record.failed = {
      {.day = {2024, 3, 1}, .races = 600, .iterations = 100, .pricedBy = {{2024, 2, 3}}},
      {.day = {2024, 1, 20}, .races = 510, .iterations = 3, .pricedBy = {}}};
  const std::string text = calibrated::CalibratedText(record);
  // The second string runs on into the next heading, so it also fails if a line slips in between
  // or a refit is left out.
  for (const std::string& line :
       {"Models fitted                 " + std::to_string(record.models) + "\n",
        std::string("  not converged               2\n"
                    "    2024-03-01, 600 races, 100 steps: priced by the model of 2024-02-03\n"
                    "    2024-01-20, 510 races, 3 steps: no model priced its races\n"
                    "Models with the market"),
        std::string("   Price   Runners  Chance %    Won %  2 s.e. %\n")}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  const nlohmann::ordered_json json = calibrated::CalibratedJson(record);
  ASSERT_EQ(json["failed"].size(), 2u);
  EXPECT_EQ(json["failed"][0]["day"], "2024-03-01");
  EXPECT_EQ(json["failed"][0]["races"], 600);
  EXPECT_EQ(json["failed"][0]["iterations"], 100);
  EXPECT_EQ(json["failed"][0]["priced_by"], "2024-02-03");
  EXPECT_TRUE(json["failed"][1]["priced_by"].is_null());
  // Only the method's failures were replaced, so this list still comes from the scoring itself.
  EXPECT_TRUE(json["with_market"]["failed"].empty());
  EXPECT_EQ(json["with_market"]["models"], record.withMarketModels);
  // Each band flagged as the text flags it: two standard errors off.
  std::istringstream lines(text);
  std::size_t band = 0;
  bool inTable = false;
  for (std::string line; std::getline(lines, line);) {
    // The heading switches the table on and is not itself a row. The lines after it are taken as
    // one band each, in the record's order, until the bands run out.
    if (line.find("2 s.e. %") != std::string::npos) {
      inTable = true;
    } else if (inTable && band < record.calibration.size()) {
      const calibrated::PriceBand& b = record.calibration[band];
      EXPECT_EQ(line.ends_with("  *"), b.Flagged()) << line;
      EXPECT_EQ(json["calibration"][band]["flag"], b.Flagged());
      // Works the flag out again from its parts: 35 winners from 100 runners at a mean chance of
      // 0.2 are 0.15 off, more than twice a standard error of 0.04.
      EXPECT_EQ(b.Flagged(), std::fabs(b.ShareWon() - b.MeanChance()) > 2.0 * b.StandardError());
      ++band;
    }
  }
  // Without this, a missing heading would leave the loop checking nothing and still passing.
  EXPECT_EQ(band, record.calibration.size());
}

}  // namespace

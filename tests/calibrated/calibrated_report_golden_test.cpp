// The calibrated record rendered in full from a record made by hand: every
// figure's decimals, every row and every column's width of the text, and
// the JSON's names, rounding and nulls, against the whole expected output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calibrated/calibrated_report.h"
#include "performance/record.h"
#include "performance/record_json.h"
#include "performance/three_races.h"

namespace {

using calibrated::FailedFit;

// Three races scored (see three_races.h), two before the first fit; chances
// given by hand; two refits that did not converge, then fourteen with the
// market, more than the text lists.
calibrated::CalibratedRecord HandMadeRecord(bool withMarket) {
  // The fixture fixes the fields and results, and the rows of chances below are matched to these
  // races by index. The expected figures imply that race 1 is won by its first runner, race 2 is a
  // dead heat of its first two, and race 3 is won by its second. A change in the fixture moves
  // nearly every golden figure.
  const std::vector<performance::ScoredRace> races = performance::fixture::ThreeRaces();
  // One row a race and one chance a runner, each row adding up to 1. The two zeros stand for
  // runners that the scores leave out: the squared errors are 0.38, 0.195 and 0.405, and their sum
  // 0.98 over the 8 remaining runners is the 0.1225 of the Brier row. The log loss is the mean of
  // -ln 0.5, the dead heat's average of -ln 0.4 and -ln 0.25, and -ln 0.55, which is 0.814.
  const std::vector<std::vector<double>> chances = {
      {0.5, 0.3, 0.2}, {0.4, 0.25, 0.0, 0.35}, {0.0, 0.55, 0.45}};
  calibrated::CalibratedRecord record;
  record.races = 3;
  record.unpriced = 2;
  record.models = 4;
  // Between them the entries cover the wording of a failed fit: 1 gives "1 step" while 0 and 100
  // give "steps", and an empty pricedBy gives "no model priced its races" in the text and null in
  // the JSON. In the others the outer braces make the optional and the inner ones its date.
  record.failed = {
      {.day = {2024, 1, 3}, .races = 512, .iterations = 1, .pricedBy = {}},
      {.day = {2024, 1, 9}, .races = 530, .iterations = 100, .pricedBy = {{2024, 1, 4}}},
      {.day = {2024, 1, 10}, .races = 531, .iterations = 0, .pricedBy = {{2024, 1, 4}}}};
  // More decimals than are printed, so that the rounding to 0.935 is tested too.
  record.shrink = 0.93456;
  // Scored from the fixture's races alone: the chances above never reach the selections table, so
  // editing them moves the Brier and log loss rows but not the bets, winners or profit. The count
  // left out repeats unpriced and has to be kept equal to it by hand.
  record.record = performance::ScoreRecord(races, {{"before the first fit", 2}});
  // A band holds sums over its runners, and the report divides them: 1.05 / 2 gives 52.5 % and
  // 1.2345 / 5 gives 24.7 %. Two standard errors are 2 * sqrt(p * (1 - p) / runners). At 9/1 that
  // is 2 * sqrt(0.1 * 0.9 / 40) = 9.5 points against a gap of 20, so this band alone is flagged;
  // at 7/4 a gap of 65 points stays inside 95.4 because there is a single runner.
  record.calibration = {
      {.price = {1, 1}, .runners = 2, .chance = 1.05, .won = 1.0},
      {.price = {7, 4}, .runners = 1, .chance = 0.35, .won = 1.0},
      {.price = {3, 1}, .runners = 5, .chance = 1.2345, .won = 0.0},
      {.price = {9, 1}, .runners = 40, .chance = 4.0, .won = 12.0},
  };
  // The three scores take the same races, so the columns of the comparison table can be set
  // against one another.
  for (std::size_t r = 0; r < races.size(); ++r) {
    record.calibrated.Add(races[r], chances[r]);
    record.method.Add(races[r],
                      performance::ForecastChances(races[r], performance::kForecastLadder));
    record.market.Add(races[r], performance::MarketChances(races[r]));
  }
  // Without this block the text must drop the line of models with the market and their failures,
  // the fourth column of the comparison and the whole value section.
  if (withMarket) {
    record.withMarket = true;
    record.withMarketRaces = 3;
    record.withMarketModels = 2;
    // Fourteen is two more than the text lists, which brings out the "and 2 more" line, while the
    // JSON must carry all of them. The race counts run from 501 to 514, so a row lost or out of
    // order shows. Braces refuse to narrow a variable, so a day wider than the date's own field
    // would not compile.
    for (int16_t day = 1; day <= 14; ++day) {
      record.withMarketFailed.push_back(
          {.day = {2024, 2, day}, .races = 500 + day, .iterations = 100, .pricedBy = {}});
    }
    record.marketWeight = 1.1184;
    // Printed in the JSON alone, as 0.967; the text gives only the shrink of the model without the
    // market.
    record.withMarketShrink = 0.96651;
    // Zeros stand where they do in the first set, but the other chances differ, so that a mix-up
    // of the two columns would show: here the squared errors add up to 1.045, and over 8 runners
    // that is 0.1306 against 0.1225.
    const std::vector<std::vector<double>> withMarketChances = {
        {0.45, 0.4, 0.15}, {0.3, 0.3, 0.0, 0.4}, {0.0, 0.6, 0.4}};
    for (std::size_t r = 0; r < races.size(); ++r) {
      record.calibratedWithMarket.Add(races[r], withMarketChances[r]);
      // Fed the chances with the market, not the first set. The outcome is 3 bets, 2 winners and a
      // profit of 4.0 points, hence the strike of 66.7 and the ROI of 4.0 / 3 = 133.3 %.
      record.valueBets.Add(races[r], withMarketChances[r]);
    }
  }
  return record;
}

TEST(CalibratedReportGolden, TextWithoutTheMarket) {
  // The raw string opens straight after its bracket and ends with a newline, so blank lines,
  // trailing spaces and the final line end all count. Winners can be fractions because a dead heat
  // counts as half: top-rated has 1.5 from 2 bets. The random runner is an average over each
  // field, 1/3 + 1/3 + 1/2 = 1.17 winners, shown as 1.2.
  EXPECT_EQ(calibrated::CalibratedText(HandMadeRecord(false)),
            R"(Calibrated prices: each race priced by a fit on the races before its day
------------------------------------------------------------------------
Races priced                  3
Before the first fit          2
Models fitted                 4
  not converged               3
    2024-01-03, 512 races, 1 step: no model priced its races
    2024-01-09, 530 races, 100 steps: priced by the model of 2024-01-04
    2024-01-10, 531 races, 0 steps: priced by the model of 2024-01-04
Last model's shrink       0.935

Selections by calibrated chance: one point a bet at the starting price
----------------------------------------------------------------------
Selection                     Bets   Winners Strike %    Profit   ROI %   A/E
top-rated                        2       1.5     75.0       3.3   162.5  2.31
favourite                        3       0.5     16.7      -1.8   -58.3  0.34
top-rated at a value price       1       1.0    100.0       3.0   300.0  4.00
top-rated 10 clear               1       1.0    100.0       3.0   300.0  4.00
random runner                    3       1.2     38.9       0.7    22.2  1.08
Top-rated: the likeliest by the calibrated chance; 10 clear: its chance 10
points or more above the second's; at a value price: its SP longer than its
calibrated price (the SP is known only at the off).

Calibration of the calibrated price
-----------------------------------
   Price   Runners  Chance %    Won %  2 s.e. %
     1/1         2      52.5     50.0      70.6
     7/4         1      35.0    100.0      95.4
     3/1         5      24.7      0.0      38.6
     9/1        40      10.0     30.0       9.5  *
* the share that won is more than two standard errors from the chance

Calibrated price against the forecast and the market
----------------------------------------------------
                          Calibrated  Forecast    Market
Brier score per runner        0.1225    0.1869    0.2113
Log loss per race              0.814     0.937     1.066
)");
}

// Twelve refits listed, then how many more; the value selection's name of
// a character of two bytes in its column.
TEST(CalibratedReportGolden, TextWithTheMarket) {
  // The parts shared with the test above must come out unchanged. The bootstrap interval can stand
  // in a golden text only because its seed is fixed.
  EXPECT_EQ(calibrated::CalibratedText(HandMadeRecord(true)),
            R"(Calibrated prices: each race priced by a fit on the races before its day
------------------------------------------------------------------------
Races priced                  3
Before the first fit          2
Models fitted                 4
  not converged               3
    2024-01-03, 512 races, 1 step: no model priced its races
    2024-01-09, 530 races, 100 steps: priced by the model of 2024-01-04
    2024-01-10, 531 races, 0 steps: priced by the model of 2024-01-04
Models with the market        2
  not converged              14
    2024-02-01, 501 races, 100 steps: no model priced its races
    2024-02-02, 502 races, 100 steps: no model priced its races
    2024-02-03, 503 races, 100 steps: no model priced its races
    2024-02-04, 504 races, 100 steps: no model priced its races
    2024-02-05, 505 races, 100 steps: no model priced its races
    2024-02-06, 506 races, 100 steps: no model priced its races
    2024-02-07, 507 races, 100 steps: no model priced its races
    2024-02-08, 508 races, 100 steps: no model priced its races
    2024-02-09, 509 races, 100 steps: no model priced its races
    2024-02-10, 510 races, 100 steps: no model priced its races
    2024-02-11, 511 races, 100 steps: no model priced its races
    2024-02-12, 512 races, 100 steps: no model priced its races
    and 2 more, the last on 2024-02-14 (all in --json)
Last model's shrink       0.935

Selections by calibrated chance: one point a bet at the starting price
----------------------------------------------------------------------
Selection                     Bets   Winners Strike %    Profit   ROI %   A/E
top-rated                        2       1.5     75.0       3.3   162.5  2.31
favourite                        3       0.5     16.7      -1.8   -58.3  0.34
top-rated at a value price       1       1.0    100.0       3.0   300.0  4.00
top-rated 10 clear               1       1.0    100.0       3.0   300.0  4.00
random runner                    3       1.2     38.9       0.7    22.2  1.08
Top-rated: the likeliest by the calibrated chance; 10 clear: its chance 10
points or more above the second's; at a value price: its SP longer than its
calibrated price (the SP is known only at the off).

Calibration of the calibrated price
-----------------------------------
   Price   Runners  Chance %    Won %  2 s.e. %
     1/1         2      52.5     50.0      70.6
     7/4         1      35.0    100.0      95.4
     3/1         5      24.7      0.0      38.6
     9/1        40      10.0     30.0       9.5  *
* the share that won is more than two standard errors from the chance

Calibrated price against the forecast and the market
----------------------------------------------------
                          Calibrated  Forecast    Market  With market
Brier score per runner        0.1225    0.1869    0.2113       0.1306
Log loss per race              0.814     0.937     1.066        0.838

Value at the starting price: chance with the market times SP
------------------------------------------------------------
Selection                     Bets   Winners Strike %    Profit   ROI %   A/E
chance × SP above 1              3       2.0     66.7       4.0   133.3  2.67
ROI 95 % interval -100.0 to 300.0 (bootstrap over races, 2000 resamples)
The SP is known only at the off: these are the bets of a punter backing
these chances at SP, not bets anyone could have struck in the morning.
Weight on the market's log chance 1.118 (1 takes the market as it is)
)");
}

// The selections are the record's JSON's, checked with it; the rest here.
TEST(CalibratedReportGolden, Json) {
  const calibrated::CalibratedRecord record = HandMadeRecord(true);
  nlohmann::ordered_json json = calibrated::CalibratedJson(record);
  // This has to come before the erase: on a non-const JSON object, operator[] would add a missing
  // key as null instead of failing.
  EXPECT_EQ(json["selections"], performance::RecordJson(record.record)["selections"]);
  json.erase("selections");
  // An ordered_json keeps its keys in the order written, so the comparison of dumps below checks
  // the order of the names as well as their values; plain json would sort them and hide a change.
  const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(R"({
  "races": 3,
  "unpriced": 2,
  "models": 4,
  "failed": [
    {"day": "2024-01-03", "races": 512, "iterations": 1, "priced_by": null},
    {"day": "2024-01-09", "races": 530, "iterations": 100, "priced_by": "2024-01-04"},
    {"day": "2024-01-10", "races": 531, "iterations": 0, "priced_by": "2024-01-04"}
  ],
  "shrink": 0.935,
  "calibration": [
    {"price": "1/1", "runners": 2, "chance": 0.525, "won": 0.5, "flag": false},
    {"price": "7/4", "runners": 1, "chance": 0.35, "won": 1.0, "flag": false},
    {"price": "3/1", "runners": 5, "chance": 0.247, "won": 0.0, "flag": false},
    {"price": "9/1", "runners": 40, "chance": 0.1, "won": 0.3, "flag": true}
  ],
  "brier": 0.1225,
  "log_loss": 0.814,
  "forecast": {"brier": 0.1869, "log_loss": 0.937},
  "market": {"brier": 0.2113, "log_loss": 1.066},
  "with_market": {
    "brier": 0.1306,
    "log_loss": 0.838,
    "races": 3,
    "models": 2,
    "failed": [
      {"day": "2024-02-01", "races": 501, "iterations": 100, "priced_by": null},
      {"day": "2024-02-02", "races": 502, "iterations": 100, "priced_by": null},
      {"day": "2024-02-03", "races": 503, "iterations": 100, "priced_by": null},
      {"day": "2024-02-04", "races": 504, "iterations": 100, "priced_by": null},
      {"day": "2024-02-05", "races": 505, "iterations": 100, "priced_by": null},
      {"day": "2024-02-06", "races": 506, "iterations": 100, "priced_by": null},
      {"day": "2024-02-07", "races": 507, "iterations": 100, "priced_by": null},
      {"day": "2024-02-08", "races": 508, "iterations": 100, "priced_by": null},
      {"day": "2024-02-09", "races": 509, "iterations": 100, "priced_by": null},
      {"day": "2024-02-10", "races": 510, "iterations": 100, "priced_by": null},
      {"day": "2024-02-11", "races": 511, "iterations": 100, "priced_by": null},
      {"day": "2024-02-12", "races": 512, "iterations": 100, "priced_by": null},
      {"day": "2024-02-13", "races": 513, "iterations": 100, "priced_by": null},
      {"day": "2024-02-14", "races": 514, "iterations": 100, "priced_by": null}
    ],
    "market_weight": 1.118,
    "shrink": 0.967,
    "value": {
      "name": "chance × SP above 1",
      "bets": 3,
      "winners": 2.0,
      "strike": 66.7,
      "profit": 4.0,
      "roi": 133.3,
      "ae": 2.667,
      "roi_interval": [-100.0, 300.0],
      "interval": "95 % bootstrap over the races with a bet, 2000 resamples, fixed seed",
      "sp_known": "at the off only"
    }
  }
})");
  // Compared as text, so that 2.0 is not taken for 2.
  EXPECT_EQ(json.dump(2), expected.dump(2));
}

// With the market but no value bet: the figures of no bets are null, and
// the text has no interval.
TEST(CalibratedReportGolden, NoValueBet) {
  calibrated::CalibratedRecord record = HandMadeRecord(true);
  // Only the bets are emptied and withMarket stays true, so the value section is still rendered,
  // with nothing to divide by.
  record.valueBets = {};
  // Held as a copy, because the object it is taken from is a temporary that ends with this
  // statement.
  const nlohmann::ordered_json value = calibrated::CalibratedJson(record)["with_market"]["value"];
  // Counts and sums stay at zero, while strike, ROI, A/E and the interval, which would divide by
  // no bets, are null. The descriptive fields remain.
  EXPECT_EQ(value.dump(),
            R"({"name":"chance × SP above 1","bets":0,"winners":0.0,"strike":null,"profit":0.0,)"
            R"("roi":null,"ae":null,"roi_interval":null,"interval":"95 % bootstrap over the races )"
            R"(with a bet, 2000 resamples, fixed seed","sp_known":"at the off only"})");
  const std::string text = calibrated::CalibratedText(record);
  // The match runs from the row of the selection straight into the note on the SP. An interval
  // line would stand between the two, so finding them adjacent proves it is absent. Figures that
  // are null in the JSON are dashes here.
  EXPECT_NE(
      text.find("\nchance × SP above 1              0       0.0        -       0.0       -     -\n"
                "The SP is known only at the off"),
      std::string::npos)
      << text;
}

}  // namespace

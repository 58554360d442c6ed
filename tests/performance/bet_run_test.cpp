// The runs of a selection's bets and its breakdowns, on races made by hand:
// the places paid by field size (non-runners not counted), a placed share
// of a point split among joint favourites, a losing run ended by a winner,
// a drawdown from a high reached after the start, and the edges of the
// field-size and price bands.
#include "performance/bet_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "performance/breakdown.h"
#include "performance/scored_race.h"
#include "three_races.h"

namespace performance {
namespace {

using fixture::NonRunner;
using fixture::Race;
using fixture::Runner;

// A field of n runners; the first finishes `placing`, at SP sp; the others
// finish in order behind (or in front) at 10.0.
ScoredRace Field(int n, int16_t placing, double sp, int nonRunners = 0) {
  std::vector<ScoredRunner> runners{Runner("Top", {2, 1}, sp, placing)};
  int16_t next = 1;
  for (int i = 1; i < n; ++i) {
    if (next == placing) {
      ++next;
    }
    runners.push_back(Runner("Other", {5, 1}, 10.0, next++));
  }
  for (int i = 0; i < nonRunners; ++i) {
    runners.push_back(NonRunner(Runner("Out", {5, 1}, 10.0, 0)));
  }
  return Race({2024, 1, 1}, RaceKind::kFlat, 0, std::move(runners));
}

TEST(PlacesPaid, ByTheRunnersThatRan) {
  struct Case {
    int runners, nonRunners;
    int16_t places;
  };
  for (const Case& c : {Case{4, 0, 0}, Case{5, 0, 2}, Case{7, 0, 2}, Case{8, 0, 3}, Case{16, 0, 3},
                        Case{4, 3, 0}, Case{7, 2, 2}}) {
    EXPECT_EQ(PlacesPaid(Field(c.runners, 1, 3.0, c.nonRunners)), c.places)
        << c.runners << " runners, " << c.nonRunners << " out";
  }
}

TEST(BetRun, PlacesLosingRunsAndDrawdown) {
  BetRun run;
  const std::vector<Pick> top{Pick{0, 1.0}};
  // +1, then -1 four times (third of 8 placed, fourth of 8 not, second of
  // 4 no places, second of 5 placed), then a win at 5.0 (+4), then -1.
  run.Add(Field(8, 1, 2.0), top);
  EXPECT_EQ(run.losingRun, 0);
  run.Add(Field(8, 3, 4.0), top);
  run.Add(Field(8, 4, 4.0), top);
  run.Add(Field(4, 2, 4.0), top);
  run.Add(Field(5, 2, 4.0), top);
  run.Add(Field(8, 1, 5.0), top);
  run.Add(Field(8, 2, 5.0), top);
  run.Add(Field(8, 2, 5.0), {});  // no bet: nothing changes
  EXPECT_EQ(run.bets, 7);
  EXPECT_EQ(run.placeBets, 6);
  EXPECT_DOUBLE_EQ(run.placed, 5.0);
  EXPECT_DOUBLE_EQ(*run.PlacedRate(), 100.0 * 5 / 6);
  EXPECT_EQ(run.longestLosingRun, 4);
  EXPECT_EQ(run.losingRun, 1);
  EXPECT_DOUBLE_EQ(run.largestDrawdown, 4.0);  // from +1 to -3
  EXPECT_DOUBLE_EQ(run.profit, 0.0);

  // Joint favourites, half a point each, both placed: the whole point.
  BetRun split;
  ScoredRace joint = Field(8, 2, 3.0);
  joint.runners[1].spDecimal = 3.0;  // the winner, as short
  split.Add(joint, {Pick{0, 0.5}, Pick{1, 0.5}});
  split.Add(Field(8, 5, 3.0), {Pick{0, 1.0}});
  EXPECT_DOUBLE_EQ(split.placed, 1.0);
  EXPECT_EQ(split.longestLosingRun, 1);  // +0.5, then -1
  EXPECT_DOUBLE_EQ(*split.PlacedRate(), 50.0);
}

TEST(BetRun, IntervalsNeedTwoBets) {
  BetRun run;
  EXPECT_FALSE(run.PlacedRate());
  run.Add(Field(4, 1, 3.0), {Pick{0, 1.0}});
  EXPECT_FALSE(run.PlacedRate());  // no places under 5 runners
  EXPECT_FALSE(run.RoiInterval());
  EXPECT_FALSE(run.AeInterval());
  // Two bets, +2 and -1: mean 0.5, sample variance 4.5.
  run.Add(Field(4, 2, 3.0), {Pick{0, 1.0}});
  const Interval roi = *run.RoiInterval();
  EXPECT_NEAR(roi.low, 100.0 * (0.5 - kInterval95 * 1.5), 1e-9);
  EXPECT_NEAR(roi.high, 100.0 * (0.5 + kInterval95 * 1.5), 1e-9);
  // A/E 1.5: a - R e is 1 - 0.5 and 0 - 0.5, so sqrt(0.5) / (2/3) either side.
  const Interval ae = *run.AeInterval();
  EXPECT_NEAR(ae.low, 1.5 - kInterval95 * std::sqrt(0.5) * 1.5, 1e-9);
  EXPECT_NEAR(ae.high, 1.5 + kInterval95 * std::sqrt(0.5) * 1.5, 1e-9);
}

TEST(Breakdown, TheEdgesOfTheBands) {
  struct FieldCase {
    int16_t runners;
    std::size_t band;
  };
  for (const FieldCase& c :
       {FieldCase{1, 0}, FieldCase{7, 0}, FieldCase{8, 1}, FieldCase{11, 1}, FieldCase{12, 2},
        FieldCase{15, 2}, FieldCase{16, 3}, FieldCase{40, 3}}) {
    EXPECT_EQ(FieldSizeBand(c.runners), c.band) << c.runners;
  }
  struct PriceCase {
    double decimal;  // fractional odds + 1
    std::size_t band;
  };
  for (const PriceCase& c : {PriceCase{1.0 + 10.0 / 11.0, 0}, PriceCase{2.0, 1}, PriceCase{4.0, 1},
                             PriceCase{1.0 + 7.0 / 2.0, 2}, PriceCase{8.0, 2}, PriceCase{9.0, 3},
                             PriceCase{17.0, 3}, PriceCase{1.0 + 18.0, 4}, PriceCase{101.0, 4}}) {
    EXPECT_EQ(PriceBand(c.decimal), c.band) << c.decimal;
  }
}

TEST(Breakdown, ABetGoesUnderEachKeyOnce) {
  Breakdown breakdown;
  ScoredRace race = Field(9, 1, 4.0, 2);  // 9 ran, 2 out
  race.course = "YORK";
  race.date = {2025, 3, 1};
  breakdown.Add(race, {Pick{0, 1.0}}, true);
  race.date = {2024, 3, 1};
  race.course = "ASCOT";
  breakdown.Add(race, {Pick{0, 0.5}, Pick{1, 0.5}}, true);  // two prices: no band
  breakdown.Add(race, {Pick{0, 1.0}}, false);               // not by price
  breakdown.Add(race, {}, true);                            // no bet
  EXPECT_EQ(breakdown.byCourse.at("YORK").bets, 1);
  EXPECT_EQ(breakdown.byCourse.at("ASCOT").bets, 2);
  EXPECT_EQ(breakdown.byYear.at(2024).bets, 2);
  EXPECT_EQ(breakdown.byYear.at(2025).bets, 1);
  EXPECT_EQ(breakdown.byFieldSize[1].bets, 3);
  EXPECT_EQ(breakdown.byPrice[1].bets, 1);
  int priced = 0;
  for (const Tally& tally : breakdown.byPrice) {
    priced += tally.bets;
  }
  EXPECT_EQ(priced, 1);
}

}  // namespace
}  // namespace performance

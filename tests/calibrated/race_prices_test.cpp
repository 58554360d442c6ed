// Calibrated prices of an analysed race: the features are each card runner's
// own steps and form (not a neighbour's), the chances follow the model and
// add up to 1 in the ranked order, today's prices are read only by a model
// with the market and only when every runner has one, and the lines fit 80
// columns.
#include "calibrated/race_prices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "backtest/race_outcome.h"
#include "calibrated/past_races.h"
#include "calibrated/price_lines.h"
#include "calibrated/race_features.h"
#include "text/right_aligned.h"

namespace {

using chancemodel::Feature;

// A day and month of 0 stand for a past race without a date. Course, distance, prize and going are
// the same for each past race, so runs differ only in placing, price and date.
racecard::TypedPastRace Past(int16_t placing, race::Price sp, int16_t day = 0, int16_t month = 0) {
  racecard::TypedPastRace past;
  past.day = day;
  past.month = month;
  past.course = "YORK";
  past.furlongs = 8;
  past.prize = 4000;
  past.going = 3;
  past.placing = placing;
  past.startingPrice = sp;
  return past;
}

// Age and weight are alike for all runners, so ratings differ through form alone. Leaving out the
// price means the runner has none today.
racecard::TypedRunner Runner(std::string name, std::vector<racecard::TypedPastRace> form,
                             std::optional<race::Price> price = std::nullopt) {
  racecard::TypedRunner runner;
  runner.name = std::move(name);
  runner.age = 5;
  runner.weightPounds = 9 * 14;
  runner.price = price;
  runner.form = std::move(form);
  return runner;
}

// A short-priced winner last time, a long shot, a runner with no form and
// one placed second: their ratings differ, so the ranking reorders the card.
racecard::TypedRace Race() {
  racecard::TypedRace race;
  race.type = racecard::kFlat;
  race.course = "YORK";
  // Counted back from 14 June 2024, the dated last runs are 13 days ago (1 June), 25 (20 May) and
  // 17 (28 May).
  race.day = 14;
  race.month = 6;
  race.time = "2.30";
  race.furlongs = 8;
  race.year = 2024;
  // The tests index by this card order: LONG SHOT is 0, SEA BIRD 1, NO FORM 2 and RUNNER UP 3.
  // Moving a runner breaks the expectations written against those numbers.
  race.runners = {
      Runner("LONG SHOT", {Past(7, {33, 1}, 1, 6), Past(9, {40, 1})}, race::Price{20, 1}),
      Runner("SEA BIRD", {Past(1, {2, 1}, 20, 5), Past(2, {5, 2}), Past(1, {3, 1})},
             race::Price{6, 4}),
      Runner("NO FORM", {}, race::Price{10, 1}),
      Runner("RUNNER UP", {Past(2, {9, 2}, 28, 5)}, race::Price{4, 1}),
  };
  return race;
}

// Builds a model by hand instead of fitting one, so that the chances it should give can be worked
// out on paper. Features and weights pair up by position and must be equally long.
chancemodel::Model ModelOn(std::vector<Feature> features, std::vector<double> weights) {
  chancemodel::Model model;
  model.features = std::move(features);
  model.weights = std::move(weights);
  // Means of 0 and scales of 1 leave each feature as it is, so a weight acts on the raw figure.
  model.means.assign(model.features.size(), 0.0);
  model.scales.assign(model.features.size(), 1.0);
  // The number of races and the two dates do not enter the chances; they are what the model line
  // reports.
  model.races = 600;
  model.firstRace = {2023, 1, 2};
  model.lastRace = {2024, 6, 13};
  return model;
}

TEST(FieldFeatures, EachCardRunnerGetsItsOwnStepsAndForm) {
  const racecard::TypedRace race = Race();
  const analysis::Analysis analysis = analysis::AnalyseTypedRace(race);
  // One entry per card runner, in card order. The 400 lies beyond the cap of a year, and an empty
  // entry makes the feature fall back on the rating's own count.
  const std::optional<int32_t> days[] = {13, std::nullopt, std::nullopt, 400};
  const auto field = calibrated::FieldFeatures(race, analysis, days);
  ASSERT_EQ(field.size(), 4u);
  for (std::size_t i = 0; i < field.size(); ++i) {
    // The steps are numbered from 1, so card runner i is at i + 1. Reading them at i would give
    // each runner its neighbour's figures, the mistake this test is there to catch.
    const rating::RatingSteps& steps = analysis.steps.runners[i + 1];
    // A runner with no past race gets 0 for base and weight points, whatever its steps hold, and
    // is marked by the separate no-past-race feature instead.
    EXPECT_EQ(field[i][Feature::kBase], steps.noPastRace ? 0 : steps.base) << i;
    EXPECT_EQ(field[i][Feature::kWeightPoints], steps.noPastRace ? 0 : steps.weightPoints) << i;
    EXPECT_EQ(field[i][Feature::kNoPastRace], steps.noPastRace ? 1.0 : 0.0) << i;
  }
  EXPECT_EQ(field[2][Feature::kNoPastRace], 1.0);
  // Placings from the runner's own form, the last race first.
  EXPECT_EQ(field[1][Feature::kWonLastTime], 1.0);
  // SEA BIRD's placings are 1, 2, 1: two wins in all, of which only the first listed counts as
  // last time.
  EXPECT_EQ(field[1][Feature::kWinsInForm], 2.0);
  EXPECT_EQ(field[3][Feature::kPlacedLastTime], 1.0);
  // LONG SHOT was seventh last time, so neither feature is set; the sum is 0 only if both are, as
  // neither goes below 0.
  EXPECT_EQ(field[0][Feature::kWonLastTime] + field[0][Feature::kPlacedLastTime], 0.0);
  // Real days where given (capped at a year), the rating's count otherwise.
  EXPECT_DOUBLE_EQ(field[0][Feature::kLogDaysSinceRun], std::log(14.0));
  // The 400 days are cut to 365, and the feature is the log of one more than the days, hence 366.
  EXPECT_DOUBLE_EQ(field[3][Feature::kLogDaysSinceRun], std::log(366.0));
  EXPECT_DOUBLE_EQ(field[1][Feature::kLogDaysSinceRun],
                   std::log1p(static_cast<double>(analysis.steps.runners[2].daysSinceLastRace)));
  // The shares of the field's rating: the higher rating, the higher share.
  for (const analysis::RankedRunner& a : analysis.runners) {
    // Each pair is compared, with cardIndex leading from the ranked order back to the card order
    // of the features. Runners with equal ratings are not compared.
    for (const analysis::RankedRunner& b : analysis.runners) {
      if (a.verdict.rating > b.verdict.rating) {
        EXPECT_GT(field[static_cast<std::size_t>(a.cardIndex)][Feature::kLogRatingShare],
                  field[static_cast<std::size_t>(b.cardIndex)][Feature::kLogRatingShare]);
      }
    }
  }
}

TEST(PriceRace, ChancesFollowTheModelInRankedOrderAndAddUpToOne) {
  const racecard::TypedRace race = Race();
  const analysis::Analysis analysis = analysis::AnalyseTypedRace(race);
  // The weight of 1 on the log of a share makes each chance proportional to that share, so the
  // chances must fall in the order of the ratings.
  const chancemodel::Model model = ModelOn({Feature::kLogRatingShare}, {1.0});
  const calibrated::PricedRace priced = calibrated::PriceRace(model, race, analysis);
  ASSERT_EQ(priced.runners.size(), 4u);
  EXPECT_FALSE(priced.withMarket);
  const auto field = calibrated::FieldFeatures(race, analysis);
  // The model's chances come in card order while the priced runners come in ranked order, so the
  // loop below looks them up by cardIndex and not by p.
  const std::vector<double> expected = chancemodel::Chances(model, field);
  double total = 0.0;
  for (std::size_t p = 0; p < priced.runners.size(); ++p) {
    const calibrated::PricedRunner& runner = priced.runners[p];
    EXPECT_EQ(runner.cardIndex, analysis.runners[p].cardIndex);
    EXPECT_EQ(runner.name, race.runners[static_cast<std::size_t>(runner.cardIndex)].name);
    EXPECT_DOUBLE_EQ(runner.chance, expected[static_cast<std::size_t>(runner.cardIndex)]);
    EXPECT_DOUBLE_EQ(runner.quote.percent, 100.0 * runner.chance);
    total += runner.chance;
  }
  EXPECT_NEAR(total, 1.0, 1e-12);
  // With weight on the rating share alone, the top-rated is the likeliest.
  EXPECT_GE(priced.runners[0].chance, priced.runners[1].chance);
}

TEST(PriceRace, TodaysPricesAreReadOnlyWithTheMarketAndOnlyWhenEveryRunnerHasOne) {
  racecard::TypedRace race = Race();
  // Weight 0 gives each of the four runners 0.25, whatever the ratings. The market model gives
  // unequal chances, so the figures alone show which of the two priced the race.
  const chancemodel::Model method = ModelOn({Feature::kLogRatingShare}, {0.0});
  const chancemodel::Model market = ModelOn({Feature::kMarketLogChance}, {1.0});
  {
    const analysis::Analysis analysis = analysis::AnalyseTypedRace(race);
    const calibrated::PricedRace priced = calibrated::PriceRace(method, race, analysis, &market);
    ASSERT_TRUE(priced.withMarket);
    // Weight 1 on the log of the market's chance gives the market's own
    // chances: 6/4 is 0.4 of the book's 0.4 + 1/21 + 1/11 + 0.2.
    const double overround = 0.4 + 1.0 / 21 + 1.0 / 11 + 0.2;
    for (const calibrated::PricedRunner& runner : priced.runners) {
      // Found by name, because the priced runners are in ranked order and not in the card's.
      if (runner.name == "SEA BIRD") {
        // That is 0.4 / 0.7385, about 0.5416, well away from the 0.25 of the method's model.
        EXPECT_NEAR(runner.chance, 0.4 / overround, 1e-12);
      }
    }
    // Without the market model the prices are not read: every runner alike.
    for (const calibrated::PricedRunner& runner :
         calibrated::PriceRace(method, race, analysis).runners) {
      EXPECT_DOUBLE_EQ(runner.chance, 0.25);
    }
  }
  // One missing price is enough to set the market model aside for the whole race, as the book's
  // total would lack that runner's share. All four then go back to 0.25.
  race.runners[2].price.reset();
  const analysis::Analysis analysis = analysis::AnalyseTypedRace(race);
  const calibrated::PricedRace priced = calibrated::PriceRace(method, race, analysis, &market);
  EXPECT_FALSE(priced.withMarket);
  EXPECT_DOUBLE_EQ(priced.runners[0].chance, 0.25);
}

// What is shown beside an analysis: the model that priced the race, with
// its races and days, or the book's races and the races a fit needs.
TEST(CalibrateRace, TheModelThatPricedTheRaceOrWhyNone) {
  const racecard::TypedRace priced = Race();
  racecard::TypedRace unpriced = Race();
  // Takes today's price from SEA BIRD only; the other three keep theirs.
  unpriced.runners[1].price.reset();
  calibrated::BookModel method;
  method.model = ModelOn({Feature::kLogRatingShare}, {1.0});
  method.races = 600;
  calibrated::BookModel market;
  market.model = ModelOn({Feature::kMarketLogChance}, {1.0});
  // Other races and another first day than the method's model has, so the reported figures show
  // which model they were taken from.
  market.model->races = 720;
  market.model->firstRace = {2023, 3, 4};
  calibrated::BookModel none;
  // A book too small to fit on has a count of races but no model.
  none.races = 312;
  calibrated::BookModel marketNone;
  struct Case {
    const char* what;
    const calibrated::BookModel* model;
    const calibrated::BookModel* withMarket;
    const racecard::TypedRace* race;
    bool priced;
    bool byMarket;
    int32_t races;
    const char* from;
  };
  // The market model prices a race only if the method has a model, the market has one too and each
  // runner has a price today. In the first case a usable market model does not make up for the
  // missing method's model.
  const Case cases[] = {
      {"too few races", &none, &market, &priced, false, false, 312, ""},
      {"the method's model", &method, nullptr, &priced, true, false, 600, "2023-01-02"},
      {"every runner priced today", &method, &market, &priced, true, true, 720, "2023-03-04"},
      {"a runner without today's price", &method, &market, &unpriced, true, false, 600,
       "2023-01-02"},
      {"no market model", &method, &marketNone, &priced, true, false, 600, "2023-01-02"},
  };
  for (const Case& c : cases) {
    const analysis::Analysis analysis = analysis::AnalyseTypedRace(*c.race);
    const calibrated::RaceCalibration calibration =
        calibrated::CalibrateRace(*c.model, *c.race, analysis, c.withMarket);
    // An assertion, because the checks further down read through the optional and would be
    // undefined on an empty one.
    ASSERT_EQ(calibration.priced.has_value(), c.priced) << c.what;
    EXPECT_EQ(calibration.races, c.races) << c.what;
    EXPECT_EQ(calibration.from, c.from) << c.what;
    if (!c.priced) {
      EXPECT_EQ(calibration.needs, chancemodel::kMinimumRaces) << c.what;
      EXPECT_EQ(calibrated::CalibratedLines(calibration),
                (std::vector<std::string>{calibrated::TooFewLine(312)}));
      // With nothing priced there is no model, last day or list of runners to look at.
      continue;
    }
    EXPECT_EQ(calibration.priced->withMarket, c.byMarket) << c.what;
    // Compares addresses: the calibration points at the model inside the caller's BookModel and
    // holds no copy, so that BookModel must outlive it.
    EXPECT_EQ(calibration.model, c.byMarket ? &*market.model : &*method.model) << c.what;
    EXPECT_EQ(calibration.to, "2024-06-13") << c.what;
    EXPECT_EQ(calibration.priced->runners.size(), c.race->runners.size()) << c.what;
    EXPECT_EQ(calibrated::CalibratedLines(calibration).front(),
              calibrated::ModelLine(*calibration.model, c.byMarket))
        << c.what;
  }
}

TEST(SampleOf, NonRunnersLeaveTheFieldAndTheMarketIsTheStartingPrices) {
  backtest::RaceOutcome outcome;
  outcome.date = {2024, 6, 14};
  outcome.card = Race();
  outcome.analysis = analysis::AnalyseTypedRace(outcome.card);
  struct Ran {
    bool nonRunner;
    int16_t placing;
    double spDecimal;
    int32_t daysSinceLastRun;
  };
  // One result per card runner, in card order. The starting prices are the card's prices as
  // decimals (20/1 is 21.0, 6/4 is 2.5, 4/1 is 5.0), and NO FORM, third on the card, does not run.
  for (const Ran& ran : {Ran{false, 5, 21.0, 13}, Ran{false, 1, 2.5, -1}, Ran{true, 0, 0.0, -1},
                         Ran{false, 2, 5.0, 17}}) {
    backtest::RunnerResult& result = outcome.result.emplace_back();
    result.nonRunner = ran.nonRunner;
    result.placing = ran.placing;
    result.spDecimal = ran.spDecimal;
    outcome.runners.push_back({.horse = {},
                               .name = {},
                               .cardNumber = 0,
                               .formCount = 0,
                               .daysSinceLastRun = ran.daysSinceLastRun});
  }
  std::vector<std::size_t> cardOf;
  const chancemodel::RaceSample sample = calibrated::SampleOf(outcome, &cardOf);
  // The sample closes up over the non-runner, so its runner 2 is card runner 3. cardOf keeps the
  // way back from sample to card.
  EXPECT_EQ(cardOf, (std::vector<std::size_t>{0, 1, 3}));
  EXPECT_EQ(sample.won, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(sample.date, (chancemodel::RaceDate{2024, 6, 14}));
  // Only the three that ran make up the book. NO FORM's 1/11 from the card must not be in it, so
  // SEA BIRD's chance is 0.4 / 0.6476, about 0.618.
  const double total = 1.0 / 21 + 0.4 + 0.2;
  EXPECT_NEAR(sample.runners[1][Feature::kMarketLogChance], std::log(0.4 / total), 1e-12);
  EXPECT_EQ(sample.runners[2][Feature::kPlacedLastTime], 1.0);
  // Days since the last run from real dates where they are known.
  EXPECT_NEAR(sample.runners[0][Feature::kLogDaysSinceRun], std::log1p(13.0), 1e-12);
  EXPECT_NEAR(sample.runners[2][Feature::kLogDaysSinceRun], std::log1p(17.0), 1e-12);

  // The record's view beside it: each sample runner's place in the ranked
  // order.
  const calibrated::PastRace past = calibrated::PastRaceOf(outcome, false);
  // The false passed to PastRaceOf marks the race as one to learn from but not to score.
  EXPECT_FALSE(past.scored.counted);
  ASSERT_EQ(past.scored.ranked.size(), 3U);
  for (std::size_t k = 0; k < 3; ++k) {
    // Three orders meet here: k counts sample runners, ranked[k] is that runner's place in the
    // ranking, and cardIndex at that place must lead to the same card runner as cardOf[k].
    const auto place = static_cast<std::size_t>(past.scored.ranked[k]);
    EXPECT_EQ(static_cast<std::size_t>(outcome.analysis.runners[place].cardIndex), cardOf[k]);
    // The method's runners are kept in ranked order, so a winner looked up through ranked must be
    // the sample's winner. A slip in the mapping would credit the win to another horse.
    EXPECT_EQ(past.scored.method.runners[place].placing == 1, sample.won[k]);
  }
}

TEST(PriceLines, ForecastBesideTheCalibratedPriceWithinEightyColumns) {
  racecard::TypedRace race = Race();
  // A name of 60 letters leaves too little room for the price columns, so the line fits only if
  // the name gives way.
  race.runners[0].name = std::string(60, 'W');
  const analysis::Analysis analysis = analysis::AnalyseTypedRace(race);
  const chancemodel::Model model = ModelOn({Feature::kLogRatingShare}, {1.0});
  const calibrated::PricedRace priced = calibrated::PriceRace(model, race, analysis);
  const std::vector<std::string> lines = calibrated::PriceLines(priced);
  // A heading and one line for each of the four runners, which is why runner p is on line p + 1
  // below.
  ASSERT_EQ(lines.size(), 5u);
  for (const std::string& line : lines) {
    // Measured in display columns rather than bytes, which differ once a name has letters outside
    // ASCII.
    EXPECT_LE(text::WidthOf(line, text::Measure::kColumns), 80u) << line;
  }
  EXPECT_NE(lines[0].find("Calibrated"), std::string::npos);
  for (std::size_t p = 0; p < priced.runners.size(); ++p) {
    const calibrated::PricedRunner& runner = priced.runners[p];
    const std::string& line = lines[p + 1];
    EXPECT_NE(line.find(calibrated::PercentText(runner.quote)), std::string::npos) << line;
    EXPECT_NE(line.find(calibrated::PriceText(runner.quote)), std::string::npos) << line;
  }
  // The runner with no form has no forecast.
  for (std::size_t p = 0; p < priced.runners.size(); ++p) {
    if (priced.runners[p].name == "NO FORM") {
      // A dash surrounded by spaces stands where the forecast would be, so the column is never
      // left blank.
      EXPECT_NE(lines[p + 1].find(" - "), std::string::npos) << lines[p + 1];
    }
  }
  EXPECT_LE(calibrated::ModelLine(model, true).size(), 80u);
  // The count and both days are those set in ModelOn, so a change there must be made here too.
  EXPECT_EQ(calibrated::ModelLine(model, false),
            "Calibrated prices: 600 races fitted, 2023-01-02 to 2024-06-13");
  EXPECT_EQ(calibrated::TooFewLine(312),
            "No calibrated price: the book has 312 races to fit on; a fit needs 500.");
}

}  // namespace

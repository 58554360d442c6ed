// The form a race priced today reads from the book: each runner's imported
// runs before the race's day, as the backtest reads them for the same race;
// a model that reads the official rating prices the higher rated shorter,
// and a model kept before the form candidates prices as it did.
#include "calibrated/today_form.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "backtest/rate_history.h"
#include "calibrated/book_model.h"
#include "calibrated/past_races.h"
#include "calibrated/race_features.h"
#include "calibrated/race_prices.h"
#include "chancemodel/feature_selection.h"
#include "chancemodel/fit.h"
#include "chancemodel/model_text.h"
#include "generated_book.h"
#include "support/files.h"

namespace {

using chancemodel::Feature;

class TodayFormTest : public testing::Test {
 protected:
  // A book whose runs carry official ratings; the races of its last day
  // give no class, as a race file gives none.
  void SetUp() override {
    std::vector<book::ImportedRace> races =
        calibrated_test::BookRaces(800, 5, 0, 10, 1.0, 0.8, true);
    lastDay = races.back().Date();
    for (book::ImportedRace& race : races) {
      if (race.Date() == lastDay) {
        race.raceClass = 0;
      }
    }
    formBook.ImportRaces(races);
  }
  std::vector<backtest::RaceOutcome> LastDay() {
    std::map<std::string, int64_t> leftOut;
    return backtest::RateHistory(formBook, {.from = lastDay, .to = lastDay, .kind = {}}, leftOut,
                                 2);
  }
  testing_support::TempDir folder;
  book::FormBook formBook =
      book::FormBook::Open(folder.Path("results.book"), book::OpenMode::kCreate);
  book::BookDate lastDay;
};

TEST_F(TodayFormTest, ARaceOfTheBookPricedTodayReadsTheFeaturesTheRecordRatedItWith) {
  const std::vector<backtest::RaceOutcome> races = LastDay();
  ASSERT_GE(races.size(), 5U);
  int rated = 0;
  for (const backtest::RaceOutcome& race : races) {
    const calibrated::RunnerForms forms =
        calibrated::TodayForms(formBook, race.card, race.date, false);
    ASSERT_EQ(forms.size(), race.runners.size());
    for (std::size_t i = 0; i < forms.size(); ++i) {
      EXPECT_EQ(forms[i], race.runners[i].form) << race.course << " " << race.offTime << " " << i;
      rated += forms[i].officialRating ? 1 : 0;
    }
    // Every runner ran: the record's sample is the whole field, in card order.
    const chancemodel::RaceSample sample = calibrated::SampleOf(race);
    const std::vector<chancemodel::Features> field =
        calibrated::FieldFeatures(race.card, race.analysis, {}, forms);
    ASSERT_EQ(sample.runners.size(), field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
      for (Feature feature : chancemodel::CandidateFeatures()) {
        EXPECT_DOUBLE_EQ(field[i][feature], sample.runners[i][feature])
            << chancemodel::FeatureName(feature) << " of runner " << i;
      }
    }
  }
  EXPECT_GT(rated, 20);
  // A runner the book does not know knows nothing.
  racecard::TypedRace strange = races.front().card;
  strange.runners.front().name = "NEVER RAN HERE";
  const chancemodel::TodayRun run{.course = strange.course,
                                  .furlongs = strange.furlongs,
                                  .weightPounds = strange.runners.front().weightPounds};
  EXPECT_EQ(calibrated::TodayForms(formBook, strange, lastDay, false).front(),
            chancemodel::FormOf(run, {}));
}

TEST_F(TodayFormTest, AModelReadingTheRatingPricesTheHigherRatedShorter) {
  const backtest::RaceOutcome race = LastDay().front();
  ASSERT_GE(race.card.runners.size(), 4U);
  chancemodel::Model model;
  model.features = {Feature::kLogRatingShare, Feature::kRatingAboveField};
  model.weights = {1.0, 0.1};
  model.means = {0.0, 0.0};
  model.scales = {1.0, 1.0};
  model.lows = {-100.0, -100.0};
  model.highs = {100.0, 100.0};
  // The same field but for the ratings: each runner's chance against that
  // with no rating known rises with its rating.
  std::vector<chancemodel::RunnerForm> unrated(race.card.runners.size());
  std::vector<chancemodel::RunnerForm> rated = unrated;
  const int16_t ratings[] = {60, 95, 75, 110};
  for (std::size_t i = 0; i < 4; ++i) {
    rated[i].officialRating = ratings[i];
  }
  const calibrated::PricedRace with =
      calibrated::PriceRace(model, race.card, race.analysis, nullptr, rated);
  const calibrated::PricedRace without =
      calibrated::PriceRace(model, race.card, race.analysis, nullptr, unrated);
  std::map<int16_t, double> gain;  // by rating
  for (std::size_t k = 0; k < with.runners.size(); ++k) {
    const auto card = static_cast<std::size_t>(with.runners[k].cardIndex);
    if (card < 4) {
      ASSERT_EQ(without.runners[k].cardIndex, with.runners[k].cardIndex);
      gain[ratings[card]] = with.runners[k].chance / without.runners[k].chance;
    }
  }
  ASSERT_EQ(gain.size(), 4U);
  EXPECT_LT(gain[60], gain[75]);
  EXPECT_LT(gain[75], gain[95]);
  EXPECT_LT(gain[95], gain[110]);
  EXPECT_GT(gain[110], 1.0);
}

TEST_F(TodayFormTest, AModelKeptBeforeTheFormCandidatesPricesAsItDid) {
  // The model as the book kept it before: the method's features alone.
  std::map<std::string, int64_t> leftOut;
  std::vector<chancemodel::RaceSample> samples;
  for (const backtest::RaceOutcome& race : backtest::RateHistory(formBook, {}, leftOut, 2)) {
    samples.push_back(calibrated::SampleOf(race));
  }
  const chancemodel::FitResult old = chancemodel::FitModel(samples);
  ASSERT_EQ(old.refusal, chancemodel::Refusal::kNone);
  book::StoredModel stored;
  stored.kind = std::string(calibrated::kMethodModel);
  stored.firstRace = {old.model.firstRace.year, old.model.firstRace.month, old.model.firstRace.day};
  stored.lastRace = {old.model.lastRace.year, old.model.lastRace.month, old.model.lastRace.day};
  stored.races = old.model.races;
  stored.fittedOn = formBook.Results();
  stored.fittedAt = "2024-12-01";
  stored.text = chancemodel::ModelText(old.model);
  formBook.SaveModel(stored);

  const calibrated::BookModel kept = calibrated::CurrentModel(formBook, {});
  ASSERT_TRUE(kept.model.has_value());
  EXPECT_FALSE(kept.fitted);
  EXPECT_EQ(kept.model->features, chancemodel::FeaturesRead(false));
  for (const backtest::RaceOutcome& race : LastDay()) {
    const calibrated::RaceCalibration before =
        calibrated::CalibrateRace(kept, race.card, race.analysis);
    const calibrated::RaceCalibration now =
        calibrated::CalibrateRace(kept, race.card, race.analysis, nullptr,
                                  calibrated::TodayForms(formBook, race.card, race.date, false));
    ASSERT_TRUE(before.priced && now.priced);
    ASSERT_EQ(before.priced->runners.size(), now.priced->runners.size());
    for (std::size_t k = 0; k < now.priced->runners.size(); ++k) {
      EXPECT_EQ(now.priced->runners[k].chance, before.priced->runners[k].chance);
    }
  }
}

}  // namespace

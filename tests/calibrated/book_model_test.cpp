// The book's model: fitted on the book's rated history and kept with what it
// was fitted on; read back while the book's results stay as they were,
// fitted again when results are added or a refit is asked for; a book with
// too few races has none and says how many it has.
#include "calibrated/book_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "calibrated/book_model_summary.h"
#include "calibrated/price_lines.h"
#include "chancemodel/model_text.h"
#include "generated_book.h"
#include "support/files.h"

namespace {

using calibrated::BookModel;
using calibrated::CurrentModel;

class BookModelTest : public testing::Test {
 protected:
  testing_support::TempDir folder;
  book::FormBook formBook =
      book::FormBook::Open(folder.Path("results.book"), book::OpenMode::kCreate);
};

TEST_F(BookModelTest, FittedOnceKeptAndReadBackUntilResultsAreAdded) {
  formBook.ImportRaces(calibrated_test::BookRaces(700, 9));
  const BookModel first = CurrentModel(formBook, {});
  ASSERT_TRUE(first.model.has_value());
  EXPECT_TRUE(first.fitted);
  EXPECT_GE(first.races, 600);
  EXPECT_EQ(first.model->races, first.races);
  const std::optional<book::StoredModel> kept = formBook.LatestModel(calibrated::kMethodModel);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->races, first.races);
  EXPECT_EQ(kept->fittedOn, formBook.Results());
  EXPECT_EQ(kept->firstRace,
            (book::BookDate{first.model->firstRace.year, first.model->firstRace.month,
                            first.model->firstRace.day}));
  EXPECT_EQ(chancemodel::ModelFromText(kept->text), first.model);
  // What each feature adds: the past prices carry the horses' abilities, so
  // some weight stands well clear of its standard error; within 80 columns.
  ASSERT_EQ(first.standardErrors.size(), first.model->weights.size());
  EXPECT_GT(first.logLikelihood, first.nullLogLikelihood + 20.0);
  bool tells = false;
  for (std::size_t i = 0; i < first.standardErrors.size(); ++i) {
    tells = tells || std::abs(first.model->weights[i]) > 3.0 * first.standardErrors[i];
  }
  EXPECT_TRUE(tells);
  const std::string table = calibrated::FeatureTable(first);
  std::istringstream lines(table);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    EXPECT_LE(line.size(), 80u) << line;
  }
  EXPECT_EQ(count, static_cast<int>(first.model->features.size()) + 2);
  EXPECT_NE(table.find("\nbase "), std::string::npos) << table;

  // Read back, not fitted again.
  const BookModel again = CurrentModel(formBook, {});
  EXPECT_FALSE(again.fitted);
  EXPECT_EQ(calibrated::FeatureTable(again), "");
  EXPECT_EQ(again.model, first.model);
  // A refit asked for fits again on the same races: the same model.
  const BookModel refit = CurrentModel(formBook, {.refit = true});
  EXPECT_TRUE(refit.fitted);
  EXPECT_EQ(refit.model->races, first.model->races);

  // Results added since: fitted again, on more races.
  formBook.ImportRaces(calibrated_test::BookRaces(100, 9, 80));
  const BookModel later = CurrentModel(formBook, {});
  EXPECT_TRUE(later.fitted);
  EXPECT_GT(later.model->races, first.model->races);
  EXPECT_FALSE(CurrentModel(formBook, {}).fitted);
  // The model with the market is a kind of its own.
  EXPECT_FALSE(formBook.LatestModel(calibrated::kMarketModel).has_value());
  const BookModel market = CurrentModel(formBook, {.withMarket = true});
  ASSERT_TRUE(market.model.has_value());
  EXPECT_TRUE(chancemodel::WithMarket(*market.model));
  EXPECT_FALSE(chancemodel::WithMarket(*CurrentModel(formBook, {}).model));
}

TEST_F(BookModelTest, TooFewRacesGiveNoModelAndSaySo) {
  formBook.ImportRaces(calibrated_test::BookRaces(300, 9));
  const BookModel none = CurrentModel(formBook, {});
  EXPECT_FALSE(none.model.has_value());
  EXPECT_GT(none.races, 200);
  EXPECT_LT(none.races, 500);
  EXPECT_FALSE(formBook.LatestModel(calibrated::kMethodModel).has_value());
  racecard::TypedRace race;
  race.runners.resize(2);
  const std::vector<std::string> lines =
      calibrated::CalibratedLines(none, race, analysis::AnalyseTypedRace(race));
  EXPECT_EQ(lines, std::vector<std::string>{calibrated::TooFewLine(none.races)});
}

// The form candidates are chosen as the walk forward chooses them, on a split
// of the book's races by date: on a book whose official ratings know the
// horses better than their noisy prices, the rating is read, kept and read
// back; the same races without the figures give it nothing to read.
TEST_F(BookModelTest, TheModelReadsTheFormCandidatesThatEarnTheirPlace) {
  formBook.ImportRaces(calibrated_test::BookRaces(3000, 43, 0, 10, 1.0, 0.8, true));
  const auto reads = [](const chancemodel::Model& model, chancemodel::Feature feature) {
    return std::find(model.features.begin(), model.features.end(), feature) != model.features.end();
  };
  const BookModel fitted = CurrentModel(formBook, {});
  ASSERT_TRUE(fitted.model.has_value());
  EXPECT_TRUE(reads(*fitted.model, chancemodel::Feature::kRatingAboveField));
  EXPECT_TRUE(reads(*fitted.model, chancemodel::Feature::kRatingUnknown));
  EXPECT_FALSE(reads(*fitted.model, chancemodel::Feature::kLogBeatenInForm));  // none given
  EXPECT_EQ(fitted.standardErrors.size(), fitted.model->features.size());
  const BookModel kept = CurrentModel(formBook, {});
  EXPECT_FALSE(kept.fitted);
  EXPECT_EQ(kept.model, fitted.model);

  testing_support::TempDir other;
  book::FormBook plain = book::FormBook::Open(other.Path("plain.book"), book::OpenMode::kCreate);
  plain.ImportRaces(calibrated_test::BookRaces(3000, 43, 0, 10, 1.0, 0.8, false));
  const BookModel without = CurrentModel(plain, {});
  ASSERT_TRUE(without.model.has_value());
  EXPECT_FALSE(reads(*without.model, chancemodel::Feature::kRatingAboveField));
}

}  // namespace

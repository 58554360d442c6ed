// record --fit and record --calibrated through the real binary on a form
// book whose runs carry official ratings that know the horses' abilities
// better than their noisy starting prices do, and classes that say nothing:
// the rating earns its place out of sample and is kept, the class is shown
// and left out, and what the book does not give (beaten distances) is not
// shown at all; the walk forward prices the races better for the ratings.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "book/form_book.h"
#include "calibrated/generated_book.h"
#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunBinary;
using testing_support::TempDir;

class RecordFormFeatures : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    book::FormBook formBook = book::FormBook::Open(Book(), book::OpenMode::kCreate);
    formBook.ImportRaces(calibrated_test::BookRaces(3000, 43, 0, 10, 1.0, 0.8, true));
    book::FormBook plain = book::FormBook::Open(PlainBook(), book::OpenMode::kCreate);
    plain.ImportRaces(calibrated_test::BookRaces(3000, 43, 0, 10, 1.0, 0.8, false));
  }
  static std::string Book() { return Temp().Path("figures.book"); }
  // The same races without the figures.
  static std::string PlainBook() { return Temp().Path("plain.book"); }
  static TempDir& Temp() {
    static TempDir temp;
    return temp;
  }
};

const nlohmann::json* Named(const nlohmann::json& features, const std::string& name) {
  for (const nlohmann::json& f : features) {
    if (f["name"] == name) {
      return &f;
    }
  }
  return nullptr;
}

TEST_F(RecordFormFeatures, FitShowsWhatEachFormFeatureAddsAndWhichWereKept) {
  const auto json = RunBinary("", {}, {"record", "--book", Book(), "--fit", "--json"});
  ASSERT_EQ(json.status, 0) << json.errors;
  const nlohmann::json held = nlohmann::json::parse(json.output)["model"]["out_of_sample"];
  // The method's own features, as before.
  EXPECT_EQ(held["features"].size(), 16u);
  ASSERT_TRUE(held.contains("form_features")) << held.dump();
  const nlohmann::json& form = held["form_features"];
  const nlohmann::json* rating = Named(form, "ratingAboveField");
  const nlohmann::json* raceClass = Named(form, "classDrop");
  ASSERT_NE(rating, nullptr) << form.dump();
  ASSERT_NE(raceClass, nullptr) << form.dump();
  EXPECT_EQ((*rating)["kept"], true);
  EXPECT_GT((*rating)["adds"].get<double>(), 2.0 * (*rating)["se"].get<double>());
  EXPECT_EQ((*raceClass)["kept"], false);
  // Nothing the book does not hold.
  EXPECT_EQ(Named(form, "logBeatenInForm"), nullptr);
  EXPECT_EQ(Named(form, "beatenUnknown"), nullptr);
  // Every horse has the same weight each time out: no change to read.
  EXPECT_EQ(Named(form, "weightChange"), nullptr);

  const auto text = RunBinary("", {}, {"record", "--book", Book(), "--fit"});
  ASSERT_EQ(text.status, 0) << text.errors;
  EXPECT_NE(text.output.find("\nratingAboveField "), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("  kept\n"), std::string::npos);
  EXPECT_NE(text.output.find("  left out\n"), std::string::npos);
  EXPECT_NE(text.output.find(
                "\nkept: a form feature that earned its place on the races fitted on alone\n"),
            std::string::npos);
}

TEST_F(RecordFormFeatures, TheWalkForwardPricesBetterWithTheRatingsThanWithoutThem) {
  double logLoss[2] = {};
  for (const bool figures : {false, true}) {
    const auto json = RunBinary(
        "", {}, {"record", "--book", figures ? Book() : PlainBook(), "--calibrated", "--json"});
    ASSERT_EQ(json.status, 0) << json.errors;
    const nlohmann::json calibrated = nlohmann::json::parse(json.output)["calibrated"];
    ASSERT_TRUE(calibrated.contains("log_loss")) << calibrated.dump();
    logLoss[figures ? 1 : 0] = calibrated["log_loss"].get<double>();
  }
  EXPECT_LT(logLoss[1], logLoss[0] - 0.01) << logLoss[0] << " " << logLoss[1];
}

}  // namespace

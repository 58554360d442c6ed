// analyse --calibrated through the real binary, against a form book of
// results drawn from known abilities: beside each forecast the calibrated
// price and chance, as text and JSON, the field's chances adding up to 100 %;
// the model kept in the book; --with-market reading today's prices; a book
// with too few races saying so; and --calibrated without a book refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "book/form_book.h"
#include "calibrated/generated_book.h"
#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

std::string Card(bool prices) {
  std::string card =
      "turfomex = 1\n[race]\ntype = \"flat\"\ncourse = \"YORK\"\ndate = 2024-04-01\n"
      "time = \"2.30\"\nfurlongs = 6\n";
  for (int h : {3, 17, 42, 77, 120, 201}) {
    card += "\n[[runners]]\nname = \"HORSE " + std::to_string(h) +
            "\"\nage = 5\nweight = \"9-0\"\ndraw = 1\n";
    if (prices) {
      card += "price = \"" + std::to_string(2 + h % 9) + "/1\"\n";
    }
  }
  return card;
}

class AnalyseCalibrated : public testing::Test {
 protected:
  void MakeBook(int races) {
    book::FormBook formBook = book::FormBook::Open(book_, book::OpenMode::kCreate);
    formBook.ImportRaces(calibrated_test::BookRaces(races, 21));
  }
  std::string Race(bool prices) {
    WriteFile(temp_.Path("race.toml"), Card(prices));
    return temp_.Path("race.toml");
  }
  TempDir temp_;
  std::string book_ = temp_.Path("results.book");
};

TEST_F(AnalyseCalibrated, EachForecastWithItsCalibratedPriceAndChance) {
  MakeBook(700);
  const std::string race = Race(false);
  const auto text = RunBinary("", {}, {"analyse", "--book", book_, "--calibrated", race});
  ASSERT_EQ(text.status, 0) << text.errors;
  EXPECT_NE(text.output.find("Calibrated prices: "), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("Forecast   Calibrated   Chance"), std::string::npos);
  // The analysis itself is as without the option: it comes first, whole.
  const auto plain = RunBinary("", {}, {"analyse", "--book", book_, race});
  ASSERT_EQ(plain.status, 0);
  EXPECT_EQ(text.output.substr(0, plain.output.size()), plain.output);
  // The model is kept: the book has one now.
  {
    book::FormBook formBook = book::FormBook::Open(book_, book::OpenMode::kRead);
    EXPECT_TRUE(formBook.LatestModel("method").has_value());
  }

  const auto json = RunBinary("", {}, {"analyse", "--json", "--book", book_, "--calibrated", race});
  ASSERT_EQ(json.status, 0) << json.errors;
  const nlohmann::json object = nlohmann::json::parse(json.output);
  EXPECT_GE(object["calibration"]["races"].get<int>(), 500);
  EXPECT_EQ(object["calibration"]["with_market"], false);
  double total = 0.0;
  ASSERT_EQ(object["runners"].size(), 6u);
  for (const nlohmann::json& runner : object["runners"]) {
    ASSERT_TRUE(runner["calibrated"].is_object()) << runner;
    total += runner["calibrated"]["percent"].get<double>();
    EXPECT_NE(text.output.find(runner["calibrated"]["price"].get<std::string>()),
              std::string::npos);
  }
  EXPECT_NEAR(total, 100.0, 0.35);
  // Without the option the JSON has no calibrated prices.
  const auto plainJson = RunBinary("", {}, {"analyse", "--json", "--book", book_, race});
  EXPECT_EQ(plainJson.output.find("calibrat"), std::string::npos);
}

TEST_F(AnalyseCalibrated, WithTheMarketTodaysPricesAreRead) {
  MakeBook(700);
  const auto run =
      RunBinary("", {}, {"analyse", "--book", book_, "--calibrated", "--with-market", Race(true)});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.output.find("Calibrated with today's prices: "), std::string::npos) << run.output;
  // A race without today's prices is priced by the method's model.
  const auto unpriced =
      RunBinary("", {}, {"analyse", "--book", book_, "--calibrated", "--with-market", Race(false)});
  EXPECT_NE(unpriced.output.find("Calibrated prices: "), std::string::npos) << unpriced.output;
}

TEST_F(AnalyseCalibrated, TooFewRacesSaySoAndTheOptionNeedsTheBook) {
  MakeBook(200);
  const std::string race = Race(false);
  const auto text = RunBinary("", {}, {"analyse", "--book", book_, "--calibrated", race});
  ASSERT_EQ(text.status, 0) << text.errors;
  EXPECT_NE(text.output.find("No calibrated price: the book has "), std::string::npos)
      << text.output;
  EXPECT_NE(text.output.find("a fit needs 500."), std::string::npos);
  const auto json = RunBinary("", {}, {"analyse", "--json", "--book", book_, "--calibrated", race});
  const nlohmann::json object = nlohmann::json::parse(json.output);
  EXPECT_EQ(object["calibration"]["needs"], 500);
  EXPECT_TRUE(object["runners"][0]["calibrated"].is_null());

  const auto noBook = RunBinary("", {}, {"analyse", "--calibrated", race});
  EXPECT_EQ(noBook.status, 2);
  EXPECT_NE(noBook.errors.find("--calibrated needs --book FILE"), std::string::npos);
  const auto noCalibrated = RunBinary("", {}, {"analyse", "--book", book_, "--with-market", race});
  EXPECT_EQ(noCalibrated.status, 2);
}

}  // namespace

// record --calibrated --with-market and record --fit --with-market through
// the real binary, on a form book whose starting prices carry a
// favourite-longshot bias (the true chances are the market's to the power
// 1.25): the selection "chance × SP above 1" with its interval and the line
// that says when the SP is known, in text and JSON; the weight the fit gave
// the market above 1; and what each feature adds out of sample, the model
// with the market beating the market there.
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

// Columns on a terminal: UTF-8 continuation bytes take none.
std::size_t Columns(const std::string& line) {
  std::size_t columns = 0;
  for (const char c : line) {
    // A UTF-8 continuation byte has 10 as its top two bits. "×" is C3 97: C3 masked gives C0 and
    // is counted, 97 masked gives 80 and is not, so two bytes take one column.
    if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) {
      ++columns;
    }
  }
  return columns;
}

// The number after `label` in text.
double NumberAfter(const std::string& text, const std::string& label) {
  // The first match counts, so callers pass text already cut down to the section they mean.
  const std::size_t at = text.find(label);
  EXPECT_NE(at, std::string::npos) << label;
  // std::stod skips leading spaces and stops at the first character that cannot belong to a
  // number, but throws if no number follows the label. A missing label is recorded as a failure
  // and gives 0, so the caller's later checks still run.
  return at == std::string::npos ? 0.0 : std::stod(text.substr(at + label.size()));
}

// The tests share one generated book, built once before the first of them because it is large. A
// run with --fit keeps its model in that book, so a new test here must not count on finding the
// book without one.
class RecordMarket : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    book::FormBook formBook = book::FormBook::Open(Book(), book::OpenMode::kCreate);
    // 1.25 is the power that biases the prices. The tests ask for a market weight above 1.1,
    // between 1 (the market taken as it is) and this power. Changing any argument here also moves
    // the race counts and dates that the --fit test expects exactly.
    formBook.ImportRaces(calibrated_test::BookRaces(3000, 41, 0, 10, 1.25, 0.05));
  }
  static std::string Book() { return Temp().Path("biased.book"); }
  static TempDir& Temp() {
    // Built on the first call, which SetUpTestSuite makes through Book(), and kept until the
    // program ends, so the path stays valid for every test.
    static TempDir temp;
    return temp;
  }
};

TEST_F(RecordMarket, ChanceTimesSpAboveOneWithItsIntervalAndWhenTheSpIsKnown) {
  const auto text =
      RunBinary("", {}, {"record", "--book", Book(), "--calibrated", "--with-market"});
  ASSERT_EQ(text.status, 0) << text.errors;
  const std::string& out = text.output;
  // Heading, rule, column titles and the start of the row are matched as one string, which also
  // proves their order and that nothing stands between them.
  const std::size_t section = out.find(
      "Value at the starting price: chance with the market times SP\n"
      "------------------------------------------------------------\n"
      "Selection                     Bets   Winners Strike %    Profit   ROI %   A/E\n"
      "chance × SP above 1    ");
  ASSERT_NE(section, std::string::npos) << out;
  // Searching only from the heading onwards keeps a like line in an earlier section from
  // satisfying the checks below.
  const std::string value = out.substr(section);
  EXPECT_NE(value.find("\nROI 95 % interval "), std::string::npos);
  EXPECT_NE(value.find(" (bootstrap over races, 2000 resamples)\n"
                       "The SP is known only at the off: these are the bets of a punter backing\n"
                       "these chances at SP, not bets anyone could have struck in the morning.\n"
                       "Weight on the market's log chance "),
            std::string::npos)
      << value;
  EXPECT_GT(NumberAfter(value, "Weight on the market's log chance "), 1.1);
  EXPECT_NE(value.find(" (1 takes the market as it is)\n"), std::string::npos);
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(Columns(line), 80u) << line;
  }
  // Without the market there is no such selection.
  const auto alone = RunBinary("", {}, {"record", "--book", Book(), "--calibrated"});
  EXPECT_EQ(alone.output.find("chance × SP"), std::string::npos);
  EXPECT_EQ(alone.output.find("Value at the starting price"), std::string::npos);

  const auto json =
      RunBinary("", {}, {"record", "--book", Book(), "--calibrated", "--with-market", "--json"});
  ASSERT_EQ(json.status, 0) << json.errors;
  // Copied, not bound by reference: the parsed document is a temporary that is gone after this
  // statement. The reference to its "value" below is good because it points into this copy.
  const nlohmann::json withMarket = nlohmann::json::parse(json.output)["calibrated"]["with_market"];
  EXPECT_GT(withMarket["market_weight"].get<double>(), 1.1);
  EXPECT_GT(withMarket["shrink"].get<double>(), 0.0);
  const nlohmann::json& selection = withMarket["value"];
  EXPECT_EQ(selection["name"], "chance × SP above 1");
  const int bets = selection["bets"].get<int>();
  EXPECT_GT(bets, 200);
  // The number after the label is the Bets column, so the text and the JSON must agree on it.
  EXPECT_EQ(NumberAfter(value, "chance × SP above 1"), bets);
  const double roi = selection["roi"].get<double>();
  ASSERT_EQ(selection["roi_interval"].size(), 2u);
  EXPECT_LT(selection["roi_interval"][0].get<double>(), roi);
  EXPECT_GT(selection["roi_interval"][1].get<double>(), roi);
  // ROI is profit per hundred staked at one point a bet. The tolerance allows an ROI out by 0.05
  // and a profit out by 0.1: with 400 bets and an ROI of 5.0, the profit must be within 0.3 of 20.
  EXPECT_NEAR(selection["profit"].get<double>(), roi * bets / 100.0, 0.1 + bets * 0.0005);
  EXPECT_GT(selection["ae"].get<double>(), 0.0);
  EXPECT_EQ(selection["interval"],
            "95 % bootstrap over the races with a bet, 2000 resamples, fixed seed");
  EXPECT_EQ(selection["sp_known"], "at the off only");
  // The same interval on every run.
  const auto again =
      RunBinary("", {}, {"record", "--book", Book(), "--calibrated", "--with-market", "--json"});
  // The resampling has a fixed seed, so the interval's ends must match exactly, not nearly.
  EXPECT_EQ(nlohmann::json::parse(again.output)["calibrated"]["with_market"]["value"], selection);
}

TEST_F(RecordMarket, FitSaysWhatEachFeatureAddsOutOfSampleAndTheMarketIsBeaten) {
  const auto text = RunBinary("", {}, {"record", "--book", Book(), "--fit", "--with-market"});
  ASSERT_EQ(text.status, 0) << text.errors;
  const std::string& out = text.output;
  const std::size_t method = out.find("The book's model: fitted now on ");
  const std::size_t market = out.find("The book's model with the market: fitted now on ");
  ASSERT_NE(method, std::string::npos) << out;
  ASSERT_NE(market, std::string::npos) << out;
  // The colon in the first label keeps it from matching the second heading. This cut relies on the
  // method's own model being printed before the one with the market.
  const std::string alone = out.substr(method, market - method);
  const std::string withMarket = out.substr(market);
  for (const std::string* part : {&alone, &withMarket}) {
    // Both models must be scored on the same split. It falls between two days, so no day has races
    // on both sides.
    EXPECT_NE(part->find("\nOut of sample: fitted on 2094 races to 2024-08-15, scored on 890 "
                         "from 2024-08-16\nLog loss per race "),
              std::string::npos)
        << *part;
    EXPECT_NE(part->find("\nFeature              Without it     Adds   Std err\nbase    "),
              std::string::npos);
    EXPECT_NE(part->find("\nAdds: held-out log loss per race without the feature less with it\n"
                         "* adds nothing on races the fit has not seen\n"),
              std::string::npos);
  }
  EXPECT_EQ(alone.find("The market alone"), std::string::npos);
  EXPECT_NE(withMarket.find("\nThe market alone "), std::string::npos);
  EXPECT_GT(NumberAfter(withMarket, "Weight per unit of the market's log chance "), 1.1);
  EXPECT_NE(withMarket.find("\nmarketLogChance    "), std::string::npos);

  const auto json =
      RunBinary("", {}, {"record", "--book", Book(), "--fit", "--with-market", "--json"});
  ASSERT_EQ(json.status, 0) << json.errors;
  const nlohmann::json record = nlohmann::json::parse(json.output);
  const nlohmann::json& held = record["model_with_market"]["out_of_sample"];
  EXPECT_EQ(held["fitted_on"], 2094);
  EXPECT_EQ(held["held_out"], 890);
  EXPECT_EQ(held["from"], "2024-08-16");
  EXPECT_GT(held["market_weight"].get<double>(), 1.1);
  // Better than the market on races it has not seen, and by more than its noise.
  EXPECT_LT(held["log_loss"].get<double>(), held["market_log_loss"].get<double>());
  // Negative means a lower loss than the market's. With a standard error of 0.008, a difference of
  // -0.020 passes and -0.005 does not.
  EXPECT_LT(held["against_market"].get<double>(), -held["against_market_se"].get<double>());
  EXPECT_LT(held["log_loss"].get<double>(), held["null_log_loss"].get<double>());
  // The 16 features of the plain model with marketLogChance added last. The size is asserted first
  // because index 16 is read next.
  ASSERT_EQ(held["features"].size(), 17u);
  EXPECT_EQ(held["features"][16]["name"], "marketLogChance");
  EXPECT_GT(held["features"][16]["adds"].get<double>(), 0.01);
  const nlohmann::json& plain = record["model"]["out_of_sample"];
  EXPECT_FALSE(plain.contains("market_log_loss"));
  EXPECT_EQ(plain["features"].size(), 16u);
  EXPECT_EQ(plain["features"][0]["name"], "base");
  EXPECT_GT(plain["features"][0]["adds"].get<double>(), 0.0);
}

TEST_F(RecordMarket, TooFewRacesToHoldAnyOutSaySo) {
  TempDir other;
  const std::string small = other.Path("small.book");
  {
    // The inner block ends the book's use here before the binary opens the same file to keep a
    // model in it.
    book::FormBook formBook = book::FormBook::Open(small, book::OpenMode::kCreate);
    formBook.ImportRaces(calibrated_test::BookRaces(700, 33));
  }
  const auto text = RunBinary("", {}, {"record", "--book", small, "--fit"});
  ASSERT_EQ(text.status, 0) << text.errors;
  // Too few races stop only the scoring out of sample; the model is still fitted. Split like the
  // larger book, where 2094 of 2984 races were fitted on, 700 races would leave about 490, short
  // of 500.
  EXPECT_NE(text.output.find("The book's model: fitted now on "), std::string::npos);
  EXPECT_NE(text.output.find(
                "\nOut of sample: too few races (500 to fit on and 100 to hold out are needed)\n"),
            std::string::npos)
      << text.output;
  const auto json = RunBinary("", {}, {"record", "--book", small, "--fit", "--json"});
  // Comparing the whole object also proves that no score or feature list stands beside "needs".
  EXPECT_EQ(nlohmann::json::parse(json.output)["model"]["out_of_sample"],
            nlohmann::json::parse(R"({"needs": {"fitted_on": 500, "held_out": 100}})"));
}

}  // namespace

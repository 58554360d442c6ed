// record --calibrated, --fit and --with-market through the real binary, on
// form books of results drawn from known abilities: the calibrated record
// beside the method's, in text and under "calibrated" in the JSON, better
// than the forecasts, with every fit converged; the races chosen by --from,
// --to and --type scored, every race before them learned from; the model
// fitted and kept by --fit; a book with too few races saying so.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "book/form_book.h"
#include "calibrated/generated_book.h"
#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunBinary;
using testing_support::TempDir;

// Each test gets its own temporary folder, and the book in it does not exist until the test calls
// MakeBook with the number of races it needs.
class RecordCalibrated : public testing::Test {
 protected:
  // The FormBook is a local, so it is destroyed on return, before the binary opens the same file
  // from another process.
  void MakeBook(int races) {
    book::FormBook formBook = book::FormBook::Open(book_, book::OpenMode::kCreate);
    formBook.ImportRaces(calibrated_test::BookRaces(races, 33));
  }
  TempDir temp_;
  // Initialised from temp_, so it must stay declared after it: members are built in order of
  // declaration.
  std::string book_ = temp_.Path("results.book");
};

TEST_F(RecordCalibrated, TheCalibratedRecordBesideTheMethodsAndBetterThanItsForecasts) {
  MakeBook(1500);
  const auto run =
      RunBinary("", {}, {"record", "--book", book_, "--json", "--calibrated", "--with-market"});
  ASSERT_EQ(run.status, 0) << run.errors;
  const nlohmann::json record = nlohmann::json::parse(run.output);
  ASSERT_TRUE(record.contains("calibrated")) << run.output;
  const nlohmann::json& calibrated = record["calibrated"];
  // A race the method rated is either given a calibrated price or counted as unpriced, so the two
  // counts add up to the method's own.
  EXPECT_EQ(calibrated["races"].get<int>() + calibrated["unpriced"].get<int>(),
            record["races"].get<int>());
  // Keeps the comparisons below from passing on a handful of races.
  EXPECT_GT(calibrated["races"].get<int>(), 500);
  // Both scores measure error, so the lower one is the better.
  EXPECT_LT(calibrated["brier"].get<double>(), calibrated["forecast"]["brier"].get<double>());
  EXPECT_LT(calibrated["log_loss"].get<double>(), calibrated["forecast"]["log_loss"].get<double>());
  EXPECT_TRUE(calibrated["with_market"].contains("log_loss"));
  ASSERT_FALSE(calibrated["calibration"].empty());
  EXPECT_TRUE(calibrated["calibration"][0].contains("price"));
  EXPECT_EQ(calibrated["selections"][0]["name"], "top-rated");
  EXPECT_FALSE(record.contains("model"));
  // The method's own figures are as without the option.
  const auto plain = RunBinary("", {}, {"record", "--book", book_, "--json"});
  nlohmann::json without = record;
  // With this one key taken out the two reports must be equal, so a calibrated figure put anywhere
  // else at the top level fails here.
  without.erase("calibrated");
  EXPECT_EQ(nlohmann::json::parse(plain.output), without);

  // As text: the method's report, then the calibrated one, within 80 columns.
  const auto text = RunBinary("", {}, {"record", "--book", book_, "--calibrated"});
  ASSERT_EQ(text.status, 0) << text.errors;
  const auto plainText = RunBinary("", {}, {"record", "--book", book_});
  // The plain report must be an exact prefix: calibrated text may only follow it, never change it.
  EXPECT_EQ(text.output.substr(0, plainText.output.size()), plainText.output);
  EXPECT_NE(text.output.find("Calibration of the calibrated price"), std::string::npos);
  std::istringstream lines(text.output);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
  }
}

TEST_F(RecordCalibrated, FitKeepsTheBooksModelAndTooFewRacesSaySo) {
  MakeBook(800);
  const auto fit = RunBinary("", {}, {"record", "--book", book_, "--fit"});
  ASSERT_EQ(fit.status, 0) << fit.errors;
  EXPECT_NE(fit.output.find("The book's model: fitted now on "), std::string::npos) << fit.output;
  EXPECT_NE(fit.output.find("Feature               Per unit   Weight   Std err"),
            std::string::npos);
  EXPECT_NE(fit.output.find("Log likelihood "), std::string::npos);
  {
    // Opened in a block of its own so that the book is released before the next run fits and
    // writes to it.
    book::FormBook formBook = book::FormBook::Open(book_, book::OpenMode::kRead);
    const auto kept = formBook.LatestModel("method");
    ASSERT_TRUE(kept.has_value());
    EXPECT_GE(kept->races, 500);
    // Nothing is imported after the fit, so the kept model must still match the book's present
    // results.
    EXPECT_EQ(kept->fittedOn, formBook.Results());
  }
  const auto json = RunBinary("", {}, {"record", "--book", book_, "--fit", "--json"});
  const nlohmann::json record = nlohmann::json::parse(json.output);
  // The results have not changed since the first fit, yet --fit must report a new fit and not the
  // kept model.
  EXPECT_EQ(record["model"]["fitted"], true);
  EXPECT_GE(record["model"]["races"].get<int>(), 500);

  TempDir other;
  const std::string small = other.Path("small.book");
  {
    book::FormBook formBook = book::FormBook::Open(small, book::OpenMode::kCreate);
    formBook.ImportRaces(calibrated_test::BookRaces(200, 33));
  }
  // 200 races can never reach the 500 a fit needs; that is told in the report, with status 0, not
  // treated as a failure.
  const auto few = RunBinary("", {}, {"record", "--book", small, "--fit", "--calibrated"});
  ASSERT_EQ(few.status, 0) << few.errors;
  EXPECT_NE(few.output.find("No race was priced: a fit needs 500 races"), std::string::npos)
      << few.output;
  EXPECT_NE(few.output.find("No calibrated price: the book has "), std::string::npos);
  // Without --calibrated or --fit beside it, --with-market is refused with status 2, as other bad
  // arguments are.
  const auto bare = RunBinary("", {}, {"record", "--book", small, "--with-market"});
  EXPECT_EQ(bare.status, 2);
}

// 1,500 races, 10 a day: day 100 is 2024-04-17, and the first model needs
// the 50 days before it.
TEST_F(RecordCalibrated, TheRacesChosenAreScoredAndEveryRaceBeforeThemLearnedFrom) {
  MakeBook(1500);
  const auto calibratedOf = [&](std::vector<std::string> chosen) {
    std::vector<std::string> args = {"record", "--book", book_, "--json", "--calibrated"};
    args.insert(args.end(), chosen.begin(), chosen.end());
    const auto run = RunBinary("", {}, args);
    EXPECT_EQ(run.status, 0) << run.errors;
    return nlohmann::json::parse(run.output);
  };
  const nlohmann::json all = calibratedOf({});
  EXPECT_GT(all["calibrated"]["unpriced"].get<int>(), 0);
  EXPECT_GT(all["calibrated"]["models"].get<int>(), 0);
  EXPECT_EQ(all["calibrated"]["failed"], nlohmann::json::array());

  struct Case {
    std::vector<std::string> chosen;
    bool everyRacePriced;
  };
  const Case cases[] = {
      {{"--from", "2024-04-17"}, true},
      {{"--from", "2024-04-17", "--to", "2024-05-10"}, true},
      {{"--type", "hurdle"}, false},
  };
  for (const Case& c : cases) {
    const nlohmann::json record = calibratedOf(c.chosen);
    const nlohmann::json& calibrated = record["calibrated"];
    const std::string name = c.chosen[0] + " " + c.chosen[1];
    ASSERT_GT(record["races"].get<int>(), 100) << name;
    EXPECT_EQ(calibrated["races"].get<int>() + calibrated["unpriced"].get<int>(),
              record["races"].get<int>())
        << name;
    EXPECT_EQ(calibrated["failed"], nlohmann::json::array()) << name;
    if (c.everyRacePriced) {
      EXPECT_EQ(calibrated["unpriced"], 0) << name;
    } else {
      // The hurdles of the first 50 days only: about a third of every
      // race's, learned from though the first model waits for 500 races
      // of any type.
      EXPECT_LT(calibrated["unpriced"].get<int>(), all["calibrated"]["unpriced"].get<int>() / 2)
          << name;
      EXPECT_GT(calibrated["unpriced"].get<int>(), 0) << name;
    }
  }

  // As text: the models fitted, and that none failed to converge.
  const auto text = RunBinary(
      "", {}, {"record", "--book", book_, "--calibrated", "--from", "2024-04-17", "--with-market"});
  ASSERT_EQ(text.status, 0) << text.errors;
  EXPECT_NE(text.output.find("Before the first fit          0\n"), std::string::npos)
      << text.output;
  EXPECT_NE(text.output.find("  not converged               0\nModels with the market "),
            std::string::npos)
      << text.output;
}

}  // namespace

// --calibrated on the dialogue through the real binary: after the report, a
// key, then a page of the race's calibrated prices from the book's model, and
// on paper a job of its own; a book with too few races says so on the page;
// without a book the option is refused before the screen is touched.
#include <gtest/gtest.h>

#include <string>

#include "book/form_book.h"
#include "calibrated/generated_book.h"
#include "support/catterick_card.h"
#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

const std::string kCard = testing_support::CatterickCard();

// Both reviews declined, each past race's review and the further-race
// question declined, printed, a key under the report, a key under the page,
// no more races.
const char kAnswers[] = "N\n\nY\nY\nN\nN\nN\nN\nN\nN\nY\nY\n\n\nN\n";

struct DialogueRun {
  testing_support::BinaryRun run;
  std::string printed;
};

DialogueRun Dialogue(int races) {
  TempDir temp;
  const std::string book = temp.Path("results.book");
  {
    book::FormBook formBook = book::FormBook::Open(book, book::OpenMode::kCreate);
    formBook.ImportRaces(calibrated_test::BookRaces(races, 44));
  }
  const std::string card = temp.Path("race.toml");
  WriteFile(card, kCard);
  DialogueRun out;
  out.run = RunBinary(kAnswers, {{"TURFOMEX_PRINTER", temp.Path("lpt1")}},
                      {"--load", card, "--book", book, "--calibrated"});
  out.printed = ReadFile(temp.Path("lpt1"));
  return out;
}

TEST(DialogueCalibrated, APageOfCalibratedPricesAfterTheReportAndAJobOnPaper) {
  const DialogueRun run = Dialogue(700);
  ASSERT_EQ(run.run.status, 0) << run.run.output << run.run.errors;
  const std::size_t report = run.run.output.find("THE TOP-RATED HORSE IS:-");
  const std::size_t key = run.run.output.find("Press any key to see the calibrated prices.");
  const std::size_t page = run.run.output.find("CALIBRATED PRICES:-");
  ASSERT_NE(report, std::string::npos) << run.run.output;
  ASSERT_NE(key, std::string::npos) << run.run.output;
  ASSERT_NE(page, std::string::npos);
  EXPECT_LT(report, key);
  EXPECT_LT(key, page);
  EXPECT_NE(run.run.output.find("Calibrated prices: ", page), std::string::npos);
  EXPECT_NE(run.run.output.find("SEA BIRD", page), std::string::npos);
  EXPECT_LT(page, run.run.output.find("Press any key to clear the screen."));
  // On paper after the analysis, with the same lines.
  const std::size_t printed = run.printed.find("CALIBRATED PRICES:-");
  ASSERT_NE(printed, std::string::npos) << run.printed;
  EXPECT_LT(run.printed.find("THE TOP-RATED HORSE IS:-"), printed);
  EXPECT_NE(run.printed.find("Calibrated prices: ", printed), std::string::npos);
}

TEST(DialogueCalibrated, TooFewRacesSaySoAndNoBookIsRefused) {
  const DialogueRun run = Dialogue(150);
  ASSERT_EQ(run.run.status, 0) << run.run.output << run.run.errors;
  EXPECT_NE(run.run.output.find("No calibrated price: the book has "), std::string::npos)
      << run.run.output;
  const auto refused = RunBinary("", {{"TURFOMEX_BOOK", ""}}, {"--calibrated"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.errors.find("--calibrated needs the form book"), std::string::npos)
      << refused.errors;
  EXPECT_EQ(refused.output, "");
}

}  // namespace

// The README's sample race runs as the README says it does.
#include <gtest/gtest.h>

#include <string>

#include "support/run_binary.h"

namespace {

using testing_support::MakeTempDirectory;
using testing_support::ReadFile;
using testing_support::RunBinary;

// Plays the README's sample answers through the program and looks for the expected analysis in the
// transcript, then for its top-rated line in the file that stands in for the printer.
TEST(Example, TheCatterickFlatRaceEndsWithTheAnalysisShownInTheReadme) {
  const std::string answers =
      ReadFile(std::string(TURFOMEX_TEST_DIR) + "/../examples/catterick-flat-race.txt");
  // Stops here if there are no answers, since every later check would fail without showing why.
  ASSERT_FALSE(answers.empty());
  const std::string printerFile = MakeTempDirectory() + "/analysis.txt";
  const auto run = RunBinary(answers, {{"TURFOMEX_PRINTER", printerFile}});
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string analysis =
      "           CATTERICK                2.30\n"
      "THE TOP-RATED HORSE IS:-              SEA BIRD\n"
      " RATING:- 34 FORECAST SP:-  1/2 performs best on Good Going\n"
      "The other horses are rated as follows:-\n"
      "         HORSE      RATING  F/C  PREFERRED GOING\n"
      "\n"
      "         RIVER DANCE    21   6/4        Soft Going\n"
      "             NO FORM There is no record of this horse having raced before.\n";
  EXPECT_NE(run.output.find(analysis), std::string::npos) << run.output;
  // Lines on paper end in "\r\n" where the transcript has "\n", so the whole block could not be
  // searched for unchanged.
  EXPECT_NE(ReadFile(printerFile).find("THE TOP-RATED HORSE IS:-              SEA BIRD\r\n"),
            std::string::npos);
}

}  // namespace

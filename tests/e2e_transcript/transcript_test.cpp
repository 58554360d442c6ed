// Whole races through the real binary in transcript mode: the answer files
// beside this test go to its standard input, the printer is a file, and the
// analysis is checked in the transcript and on paper.
#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/run_binary.h"
#include "support/sample_race.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunBinary;
using testing_support::TempDir;

std::string AnswerFile(const std::string& name) {
  return ReadFile(std::string(TURFOMEX_TEST_DIR) + "/e2e_transcript/" + name);
}

// A Flat race at Catterick, printed, then a Hurdle race at Fontwell Park at a
// new meeting, not printed (a lower-case y), then no more races.
TEST(Transcript, FlatRacePrintedThenHurdleRaceOnScreenOnly) {
  const TempDir dir;
  const std::string printerFile = dir.Path("lpt1");
  const auto run = RunBinary(AnswerFile("flat_race.txt"), {{"TURFOMEX_PRINTER", printerFile}});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.errors, "");

  // SEA BIRD 33 and RIVER DANCE 20 are close, so both gain a point: 34 and 21.
  EXPECT_NE(run.output.find("Is the printer connected up and switched on? ... y/n Y\n"
                            "\n"
                            "           CATTERICK                2.30\n"
                            "THE TOP-RATED HORSE IS:-              SEA BIRD\n"
                            " RATING:- 34 FORECAST SP:-  1/2 performs best on Good Going\n"
                            "The other horses are rated as follows:-\n"
                            "         HORSE      RATING  F/C  PREFERRED GOING\n"
                            "\n"
                            "         RIVER DANCE    21   6/4        Soft Going\n"
                            "             NO FORM There is no record of this horse having "
                            "raced before.\n"
                            "\n"
                            "Press any key to clear the screen. \n"),
            std::string::npos)
      << run.output;

  // QUICK STEP 56 is more than 20 clear of SLOW COACH 35: no adjustment.
  EXPECT_NE(run.output.find("Would you like to have a print out of the analysis? ... y/n y\n"
                            "\n"
                            "       FONTWELL PARK                3.15\n"
                            "THE TOP-RATED HORSE IS:-            QUICK STEP\n"
                            " RATING:- 56 FORECAST SP:-  1/2 performs best on Good to Soft "
                            "Going\n"
                            "The other horses are rated as follows:-\n"
                            "         HORSE      RATING  F/C  PREFERRED GOING\n"
                            "\n"
                            "          SLOW COACH    35   6/4       Heavy Going\n"
                            "           LONG SHOT     5  20/1                  \n"
                            "\n"
                            "Press any key to clear the screen. \n"),
            std::string::npos)
      << run.output;
  const std::string farewell =
      "Would you like to analyse another race? ... y/n  N\n"
      "\n"
      "You are now about to exit from the program.\n"
      "\n"
      "\n"
      "GOOD LUCK!\n";
  ASSERT_GE(run.output.size(), farewell.size());
  EXPECT_EQ(run.output.substr(run.output.size() - farewell.size()), farewell);

  // Only the first race was printed.
  EXPECT_EQ(ReadFile(printerFile), testing_support::SamplePrintJob());
}

TEST(Transcript, RaceWithoutRunnersSaysSoOnScreenAndPaper) {
  const TempDir dir;
  const std::string printerFile = dir.Path("lpt1");
  const auto run = RunBinary(AnswerFile("no_runners.txt"), {{"TURFOMEX_PRINTER", printerFile}});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Is the printer connected up and switched on? ... y/n Y\n"
                            "\n"
                            "           CATTERICK                4.00\n"
                            "No horses were entered for this race.\n"
                            "\n"
                            "Press any key to clear the screen. \n"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("TOP-RATED"), std::string::npos);
  EXPECT_EQ(ReadFile(printerFile),
            "           CATTERICK                4.00\r\n"
            "No horses were entered for this race.\r\n"
            "\r\n"
            "\r\n"
            "\r\n");
}

TEST(Transcript, PrinterThatCannotTakeALineEndsTheRunBelowTheReport) {
  const auto run = RunBinary(AnswerFile("flat_race.txt"), {{"TURFOMEX_PRINTER", "/dev/full"}});
  EXPECT_EQ(run.status, 101);
  const std::string ending =
      "           CATTERICK                2.30\n"
      "THE TOP-RATED HORSE IS:-              SEA BIRD\n"
      " RATING:- 34 FORECAST SP:-  1/2 performs best on Good Going\n"
      "Runtime error 101 at Printer.WriteLine\n";
  ASSERT_GE(run.output.size(), ending.size());
  EXPECT_EQ(run.output.substr(run.output.size() - ending.size()), ending);
}

}  // namespace

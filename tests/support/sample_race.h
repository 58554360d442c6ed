// The README's sample race (examples/catterick-flat-race.txt and .toml):
// the texts of its analysis that the tests of the screen, the paper and
// analyse all expect, kept once.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// The printed copy's lines of the sample race's analysis, each ended by
// "\n": as analyse writes it, and as the paper holds it before the line ends
// become CR LF.
inline constexpr std::string_view kSampleAnalysis =
    "           CATTERICK                2.30\n"
    "THE TOP-RATED HORSE IS:-              SEA BIRD\n"
    " RATING:- 34 FORECAST SP:-  1/2 performs best on Good Going\n"
    "\n"
    "The other horses are rated as follows:-\n"
    "\n"
    "         HORSE      RATING  F/C  PREFERRED GOING\n"
    "         RIVER DANCE    21   6/4        Soft Going\n"
    "             NO FORM There is no record of this horse having raced before.\n";

// text with every "\n" made "\r\n", as a printer is sent it.
std::string WithCrLf(std::string_view text);

// The whole print job of the sample race's analysis: its lines and the
// three empty lines that end the job, each ended by CR LF.
std::string SamplePrintJob();

}  // namespace testing_support

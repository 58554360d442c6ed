/*
 * Converts the sample analysis to printer line ends, adding the three empty lines first so they
 * are converted too.
 */
#include "support/sample_race.h"

namespace testing_support {

std::string WithCrLf(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') {
      out += '\r';
    }
    out += c;
  }
  return out;
}

std::string SamplePrintJob() {
  return WithCrLf(std::string(kSampleAnalysis) + "\n\n\n");
}

}  // namespace testing_support

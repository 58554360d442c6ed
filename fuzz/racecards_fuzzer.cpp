// libFuzzer entry: arbitrary bytes read as a day's racecards JSON, each race
// written back as a race file and analysed (see
// tests/support/fuzz_racecards.h for the checks).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "support/fuzz_racecards.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (!testing_support::CheckFuzzedRacecards(data, size)) {
    std::abort();
  }
  return 0;
}

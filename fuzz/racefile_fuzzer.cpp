// libFuzzer entry: arbitrary bytes read as a race file, written back and
// analysed (see tests/support/fuzz_race_file.h for the checks).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "support/fuzz_race_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (!testing_support::CheckFuzzedRaceFile(data, size)) {
    std::abort();
  }
  return 0;
}

// libFuzzer entry: arbitrary bytes read as a results file, imported into a
// new form book and recalled (see tests/support/fuzz_results.h for the
// checks).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "support/files.h"
#include "support/fuzz_results.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const testing_support::TempDir folder;
  if (!testing_support::CheckFuzzedResults(data, size, folder.path())) {
    std::abort();
  }
  return 0;
}

// libFuzzer entry: whole program sessions from arbitrary keyboard bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "support/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const int status = testing_support::RunFuzzedSession(data, size);
  // A session ends normally, with a runtime error or with the break key.
  if (status != 0 && status != 100 && status != 101 && status != 255) {
    std::abort();
  }
  return 0;
}

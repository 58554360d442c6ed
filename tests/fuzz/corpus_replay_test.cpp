// Replays the fuzzing corpus (and the crashes found, kept as regression
// cases) as whole sessions; under the sanitizers this is the fuzzer's check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/fuzz_session.h"

namespace {

TEST(FuzzCorpus, EverySavedSessionEndsCleanly) {
  const std::filesystem::path corpus = std::filesystem::path(TURFOMEX_TEST_DIR) / "fuzz" / "corpus";
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int status = testing_support::RunFuzzedSession(
        reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_TRUE(status == 0 || status == 100 || status == 101 || status == 255)
        << entry.path() << " ended with " << status;
    ++replayed;
  }
  EXPECT_GT(replayed, 0);
}

}  // namespace

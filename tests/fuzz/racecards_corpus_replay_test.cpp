// Replays the racecards fuzzing corpus (and any crash found, kept as a
// regression case) through the fuzzer's own checks; under the sanitizers
// this is the fuzzer's check in the test suite.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/fuzz_racecards.h"

namespace {

TEST(RacecardsFuzzCorpus, EverySavedFileIsReadOrRefusedCleanly) {
  const std::filesystem::path corpus =
      std::filesystem::path(TURFOMEX_TEST_DIR) / "fuzz" / "racecards_corpus";
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(testing_support::CheckFuzzedRacecards(
        reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        << entry.path();
    ++replayed;
  }
  EXPECT_GT(replayed, 0);
}

}  // namespace

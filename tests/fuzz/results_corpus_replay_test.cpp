// Replays the results-file fuzzing corpus (hand-written files of both
// layouts with their faults, and any crash found, kept as a regression case)
// through the fuzzer's own checks: read, imported and recalled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/files.h"
#include "support/fuzz_results.h"

namespace {

TEST(ResultsFuzzCorpus, EverySavedFileIsReadImportedAndRecalledCleanly) {
  const std::filesystem::path corpus =
      std::filesystem::path(TURFOMEX_TEST_DIR) / "fuzz" / "results_corpus";
  const testing_support::TempDir folder;
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(testing_support::CheckFuzzedResults(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                    bytes.size(), folder.path()))
        << entry.path();
    ++replayed;
  }
  EXPECT_GT(replayed, 0);
}

}  // namespace

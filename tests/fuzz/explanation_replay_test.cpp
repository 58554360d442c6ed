// The fuzzing corpus replayed with --explain: in every session, every
// runner's explanation adds up to the rating shown, and the top-rated
// runner's to the report's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/explanation_text.h"
#include "support/fuzz_session.h"

namespace {

TEST(FuzzCorpus, EveryExplanationAddsUp) {
  const std::filesystem::path corpus = std::filesystem::path(TURFOMEX_TEST_DIR) / "fuzz" / "corpus";
  requests::DialogueRequest explaining;
  explaining.explain = true;
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const testing_support::FuzzedRun run = testing_support::RunFuzzedSession(
        reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), explaining);
    EXPECT_TRUE(run.status == 0 || run.status == 100 || run.status == 101 || run.status == 255)
        << entry.path() << " ended with " << run.status;
    const testing_support::ExplanationCheck check =
        testing_support::CheckExplanations(run.transcript);
    for (const std::string& fault : check.faults) {
      ADD_FAILURE() << entry.path() << ": " << fault;
    }
    checked += check.runnersChecked;
  }
  EXPECT_GT(checked, 1000);
}

}  // namespace

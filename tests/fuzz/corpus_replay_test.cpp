// Replays the fuzzing corpora (and the crashes found, kept as regression
// cases): the sessions as whole sessions, the painter runs against the model
// terminal; under the sanitizers this is the fuzzers' check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "support/fuzz_session.h"
#include "support/painter_fuzz.h"

namespace {

// Calls check with the path and bytes of every saved input; returns how many.
int ForEachSaved(
    const std::string& folder,
    const std::function<void(const std::filesystem::path&, const std::string&)>& check) {
  const std::filesystem::path corpus = std::filesystem::path(TURFOMEX_TEST_DIR) / "fuzz" / folder;
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    check(entry.path(), bytes);
    ++replayed;
  }
  return replayed;
}

const uint8_t* Data(const std::string& bytes) {
  return reinterpret_cast<const uint8_t*>(bytes.data());
}

TEST(FuzzCorpus, EverySavedSessionEndsCleanly) {
  const int replayed =
      ForEachSaved("corpus", [](const std::filesystem::path& path, const std::string& bytes) {
        const int status = testing_support::RunFuzzedSession(Data(bytes), bytes.size());
        EXPECT_TRUE(status == 0 || status == 100 || status == 101 || status == 255)
            << path << " ended with " << status;
      });
  EXPECT_GT(replayed, 0);
}

TEST(FuzzCorpus, EverySavedPainterRunShowsTheModelAfterEveryPaint) {
  const int replayed = ForEachSaved(
      "painter_corpus", [](const std::filesystem::path& path, const std::string& bytes) {
        EXPECT_EQ(testing_support::RunPaintSession(Data(bytes), bytes.size()), "") << path;
      });
  EXPECT_GT(replayed, 0);
}

}  // namespace

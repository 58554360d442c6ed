// The program's timed pauses through the real binary: the banner stays a
// second and the farewell three seconds, as a user has them; only the test
// suite's setting TURFOMEX_TEST_SKIP_PAUSES=1 passes them at once, and then
// the transcript is the same to the byte.
#include "platform/pauses.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "support/run_binary.h"

namespace {

using namespace std::chrono_literals;
using testing_support::ArrivalOf;
using testing_support::BinaryRun;
using testing_support::RunBinary;
using testing_support::RunBinaryWithPauses;

// Colour off, the one key, caps lock done, no race.
const char kSession[] = "N\r\n\nY\nN\n";

// How long the banner stood before the description came, and the farewell
// before the program ended. A little is allowed for the reader's own delay.
struct Gaps {
  std::chrono::milliseconds banner;
  std::chrono::milliseconds farewell;
};

Gaps GapsOf(const BinaryRun& run) {
  return {
      ArrivalOf(run, "You can analyse UP TO 14 RUNNERS") - ArrivalOf(run, "WELCOME TO TURFOMEX"),
      run.outputEnded - ArrivalOf(run, "GOOD LUCK!")};
}

void ExpectWaited(const Gaps& pauses) {
  EXPECT_GE(pauses.banner, 900ms);
  EXPECT_LT(pauses.banner, 3000ms) << "the banner's pause is the shorter";
  EXPECT_GE(pauses.farewell, 2900ms);
  EXPECT_LT(pauses.farewell, 5000ms) << "the farewell's pause is not a notice's";
}

TEST(Pauses, TheBannerStaysASecondAndTheFarewellThreeSeconds) {
  const BinaryRun run = RunBinaryWithPauses(kSession, {{"TURFOMEX_PRINTER", "/dev/null"}});
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  ExpectWaited(GapsOf(run));
}

TEST(Pauses, OnlyASettingOfExactlyOnePassesThemAndNothingElseChanges) {
  struct Case {
    const char* value;
    bool passed;
  };
  const Case cases[] = {
      {"1", true},     {"0", false},  {"", false},   {"yes", false},
      {"true", false}, {" 1", false}, {"1 ", false}, {"01", false},
  };
  // All at once: each run whose pauses are waited out takes four seconds.
  const std::vector<std::pair<std::string, std::string>> printer = {
      {"TURFOMEX_PRINTER", "/dev/null"}};
  std::future<BinaryRun> helper =
      std::async(std::launch::async, [&] { return RunBinary(kSession, printer); });
  std::vector<std::future<BinaryRun>> runs;
  for (const Case& c : cases) {
    runs.push_back(std::async(std::launch::async, [&printer, &c] {
      std::vector<std::pair<std::string, std::string>> env = printer;
      env.emplace_back(platform::kSkipPausesSetting, c.value);
      return RunBinaryWithPauses(kSession, env);
    }));
  }
  // The tests' own helper passes them.
  const BinaryRun passed = helper.get();
  ASSERT_EQ(passed.status, 0) << passed.output << passed.errors;
  EXPECT_LT(GapsOf(passed).banner, 500ms);
  EXPECT_LT(GapsOf(passed).farewell, 500ms);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string("TURFOMEX_TEST_SKIP_PAUSES=\"") + c.value + "\"");
    const BinaryRun run = runs[i].get();
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, passed.output);
    EXPECT_EQ(run.errors, "");
    const Gaps pauses = GapsOf(run);
    if (c.passed) {
      EXPECT_LT(pauses.banner, 500ms);
      EXPECT_LT(pauses.farewell, 500ms);
    } else {
      ExpectWaited(pauses);
    }
  }
}

}  // namespace

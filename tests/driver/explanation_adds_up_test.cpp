// With --explain, every runner's explanation adds up: the points shown under
// it come to the rating shown in its header, and the top-rated runner's
// header shows the rating of the report above it. Checked over every race
// the tests build: the race scripts, the README's sample race and the fuzz
// corpus, each run again with the explanation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/explanation_text.h"
#include "support/fuzz_session.h"
#include "support/race_script.h"
#include "support/run_binary.h"
#include "support/session.h"

namespace {

using testing_support::ReadExplanationsInTranscript;
using testing_support::ShownRunner;

driver::Options Explaining() {
  driver::Options options;
  options.explain = true;
  return options;
}

// The answers with keys enough for the pages put in before the end-of-race
// key; those left over go to the another-race question, which asks again
// after an empty answer.
std::vector<std::string> WithPageKeys(std::vector<std::string> answers, std::size_t endOfRaceKey) {
  answers.insert(answers.begin() + static_cast<std::ptrdiff_t>(endOfRaceKey), 12, "");
  return answers;
}

// Every complete explanation adds up, and the first runner of each shows the
// report's top rating. Gives the number of runners checked.
int ExpectExplanationsAddUp(const std::string& transcript) {
  std::vector<int32_t> topRatings;
  const std::vector<ShownRunner> runners = ReadExplanationsInTranscript(transcript, &topRatings);
  int checked = 0;
  std::size_t race = 0;
  for (const ShownRunner& runner : runners) {
    if (runner.position == 1) {
      EXPECT_LT(race, topRatings.size());
      if (race < topRatings.size()) {
        EXPECT_EQ(runner.rating, topRatings[race]) << runner.name;
      }
      ++race;
    }
    if (runner.complete) {
      EXPECT_EQ(runner.pointsShown, runner.rating) << runner.name;
      EXPECT_GT(runner.stepLines, 0) << runner.name;
      ++checked;
    }
  }
  return checked;
}

TEST(ExplanationAddsUp, EveryRaceScript) {
  int checked = 0;
  for (const int runners : {1, 2, 3, 7, 14}) {
    for (const int racesEach : {0, 1, 2, 3}) {
      for (const bool flat : {true, false}) {
        SCOPED_TRACE(std::to_string(runners) + " runners, " + std::to_string(racesEach) +
                     " races each, " + (flat ? "Flat" : "Hurdle"));
        const testing_support::RaceScript script{
            .runners = runners, .racesEach = racesEach, .flat = flat, .printOut = true};
        std::vector<std::string> answers = testing_support::SessionAnswers(script);
        // The end-of-race key comes just before the another-race answer.
        answers = WithPageKeys(answers, answers.size() - 2);
        testing_support::Session session;
        session.options = Explaining();
        session.Lines(answers);
        ASSERT_EQ(session.Run(), 0) << session.Transcript();

        const std::vector<ShownRunner> shown = ReadExplanationsInTranscript(session.Transcript());
        EXPECT_EQ(shown.size(), static_cast<std::size_t>(runners));
        checked += ExpectExplanationsAddUp(session.Transcript());
        // The printed copy says the same.
        const std::vector<ShownRunner> printed =
            ReadExplanationsInTranscript(session.printer.bytes());
        ASSERT_EQ(printed.size(), shown.size());
        for (std::size_t p = 0; p < printed.size(); ++p) {
          EXPECT_EQ(printed[p].rating, shown[p].rating);
          EXPECT_EQ(printed[p].pointsShown, printed[p].rating);
        }
      }
    }
  }
  EXPECT_EQ(checked, 2 * 4 * (1 + 2 + 3 + 7 + 14));
}

TEST(ExplanationAddsUp, TheReadmeSampleRace) {
  const std::string answers = testing_support::ReadFile(std::string(TURFOMEX_TEST_DIR) +
                                                        "/../examples/catterick-flat-race.txt");
  std::vector<std::string> lines = testing_support::SplitLines(answers);
  while (!lines.empty() && lines.back().empty()) {
    lines.pop_back();
  }
  ASSERT_GE(lines.size(), 2u);
  testing_support::Session session;
  session.options = Explaining();
  session.Lines(WithPageKeys(lines, lines.size() - 2));
  ASSERT_EQ(session.Run(), 0) << session.Transcript();
  const std::vector<ShownRunner> shown = ReadExplanationsInTranscript(session.Transcript());
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].name, "SEA BIRD");
  EXPECT_EQ(shown[0].rating, 34);
  EXPECT_EQ(shown[1].name, "RIVER DANCE");
  EXPECT_EQ(shown[1].rating, 21);
  EXPECT_EQ(shown[2].name, "NO FORM");
  EXPECT_EQ(shown[2].rating, 0);
  EXPECT_EQ(ExpectExplanationsAddUp(session.Transcript()), 3);
}

TEST(ExplanationAddsUp, EverySessionOfTheFuzzCorpus) {
  const std::filesystem::path corpus = std::filesystem::path(TURFOMEX_TEST_DIR) / "fuzz" / "corpus";
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const testing_support::FuzzedRun run = testing_support::RunFuzzedSession(
        reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), Explaining());
    SCOPED_TRACE(entry.path().string());
    EXPECT_TRUE(run.status == 0 || run.status == 100 || run.status == 101 || run.status == 255)
        << run.status;
    checked += ExpectExplanationsAddUp(run.transcript);
  }
  EXPECT_GT(checked, 0);
}

}  // namespace

// With --explain, every runner's explanation adds up: the points shown under
// it come to the rating shown in its header, and the top-rated runner's
// header shows the rating of the report above it. Checked over the races the
// race scripts build and the README's sample race, each run with the
// explanation (the fuzz corpus: tests/fuzz/explanation_replay_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/explanation_text.h"
#include "support/lines.h"
#include "support/race_script.h"
#include "support/run_binary.h"
#include "support/session.h"

namespace {

using testing_support::ReadExplanationsInTranscript;
using testing_support::ShownRunner;

requests::DialogueRequest Explaining() {
  requests::DialogueRequest options;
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

// Every complete explanation adds up; gives the number of runners checked.
int ExpectExplanationsAddUp(const std::string& transcript) {
  const testing_support::ExplanationCheck check = testing_support::CheckExplanations(transcript);
  for (const std::string& fault : check.faults) {
    ADD_FAILURE() << fault;
  }
  return check.runnersChecked;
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

}  // namespace

// turfomex analyse --explain, through the binary: the explanation after each
// analysis in the text form, and in JSON each runner's steps, whose points
// add up to its rating, and where the close-rating rule moved it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/explanation_text.h"
#include "support/files.h"
#include "support/lines.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunBinary;

// Runs the binary over two race files: the Catterick example, where no runner changes place, and a
// York race built here, where the third runner climbs to the top. The fixture writes the York file
// before a test body starts, and the tests that use both files pass the example first, so results
// are indexed in that order. JSON output is parsed into one object per race. Text output is
// checked by running with and without the option and comparing the two, piece by piece.
const std::string kReadmeRace =
    std::string(TURFOMEX_TEST_DIR) + "/../examples/catterick-flat-race.toml";

// Ratings 60, 40 and 10 within 20 points at the top, with challenge scores
// 2, 1 and 5 (second places, the prize in thousands): the third runner takes
// second place and then first.
std::string MovingRaceFile() {
  std::string file =
      "turfomex = 1\n"
      "[race]\ntype = \"flat\"\ncourse = \"YORK\"\nday = 15\nmonth = 6\ntime = \"3.10\"\n"
      "furlongs = 8\n";
  // The starting price sets the base and the prize the challenge score: 2/3 gives 3/(2+3) = 60,
  // 3/2 gives 40, 9/1 gives 10. Everything else about the runners is alike, so a change to the
  // shared fields moves all three together.
  const struct {
    const char* name;
    const char* sp;
    int prize;
  } runners[] = {{"LEADER", "2/3", 1000}, {"SECOND", "3/2", 0}, {"OUTSIDER", "9/1", 4000}};
  for (const auto& runner : runners) {
    file += std::string("[[runners]]\nname = \"") + runner.name +
            "\"\nage = 4\nweight = \"10-0\"\n"
            "[[runners.form]]\nday = 5\nmonth = 6\ncourse = \"YORK\"\nfurlongs = 8\nprize = " +
            std::to_string(runner.prize) + "\ngoing = 3\nplacing = 2\nsp = \"" + runner.sp + "\"\n";
  }
  return file;
}

class AnalyseExplain : public testing::Test {
 protected:
  void SetUp() override {
    moving_ = temp_.Path("moving.toml");
    testing_support::WriteFile(moving_, MovingRaceFile());
  }

  testing_support::TempDir temp_;
  std::string moving_;
};

std::vector<nlohmann::json> JsonLines(const std::string& output) {
  std::vector<nlohmann::json> objects;
  for (const std::string& line : testing_support::SplitLines(output)) {
    // The JSON parser throws on an empty string, so blank lines are passed over.
    if (!line.empty()) {
      objects.push_back(nlohmann::json::parse(line));
    }
  }
  return objects;
}

TEST_F(AnalyseExplain, JsonStepsAddUpToEachRatingAndTheMovesAreGiven) {
  const auto run = RunBinary("", {}, {"analyse", "--json", "--explain", kReadmeRace, moving_});
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::vector<nlohmann::json> races = JsonLines(run.output);
  // Stops the test here if a race is missing, because races[0] and races[1] are indexed below.
  ASSERT_EQ(races.size(), 2u);
  for (const nlohmann::json& race : races) {
    for (const nlohmann::json& runner : race["runners"]) {
      SCOPED_TRACE(runner["name"].get<std::string>());
      // Must be an ASSERT: reading a missing key of a const JSON object is undefined, and the loop
      // below reads this one.
      ASSERT_TRUE(runner.contains("explain"));
      int sum = 0;
      for (const nlohmann::json& step : runner["explain"]) {
        sum += step["points"].get<int>();
        EXPECT_FALSE(step["step"].get<std::string>().empty());
        EXPECT_FALSE(step["why"].get<std::string>().empty());
      }
      // Holds for moved runners too: OUTSIDER starts from 10 and ends on 61, so its steps have to
      // include what the moves added.
      EXPECT_EQ(sum, runner["rating"].get<int>());
    }
  }
  // The sample race: nobody moves; SEA BIRD kept first place for its point.
  const nlohmann::json& sample = races[0]["runners"];
  for (const nlohmann::json& runner : sample) {
    EXPECT_FALSE(runner.contains("moved"));
  }
  // Compares the whole object, so an extra field or a change of wording fails as well as a wrong
  // number.
  EXPECT_EQ(sample[0]["explain"][0],
            nlohmann::json::parse(
                R"({"step": "base", "points": 33, "why": "33% chance in its last race"})"));
  EXPECT_EQ(sample[0]["explain"].back()["step"], "placing");
  EXPECT_EQ(sample[0]["explain"].back()["points"], 1);

  const nlohmann::json& moving = races[1]["runners"];
  ASSERT_EQ(moving.size(), 3u);
  // Listed in finishing order, so "to" is the index plus one. The two overtaken runners keep 60
  // and 40 and lose just their places.
  const struct {
    const char* name;
    int rating;
    int from;
    int to;
  } want[] = {{"OUTSIDER", 61, 3, 1}, {"LEADER", 60, 1, 2}, {"SECOND", 40, 2, 3}};
  for (std::size_t p = 0; p < 3; ++p) {
    SCOPED_TRACE(want[p].name);
    EXPECT_EQ(moving[p]["name"], want[p].name);
    EXPECT_EQ(moving[p]["rating"], want[p].rating);
    ASSERT_TRUE(moving[p].contains("moved"));
    EXPECT_EQ(moving[p]["moved"]["from"], want[p].from);
    EXPECT_EQ(moving[p]["moved"]["to"], want[p].to);
    EXPECT_FALSE(moving[p]["moved"]["why"].get<std::string>().empty());
  }
  // Two moves joined by "; ", one place at a time. Score 0 + 1 + 4 = 5 beats 1, giving 40 + 1 =
  // 41, then beats 2, giving 60 + 1 = 61.
  EXPECT_EQ(moving[0]["moved"]["why"],
            "took 2nd place from SECOND: form score 5 (market trend 0 + wins and seconds 1 + "
            "placed prizes 4) beats SECOND's 1; rated 41 (40 + 1); "
            "took 1st place from LEADER: form score 5 (market trend 0 + wins and seconds 1 + "
            "placed prizes 4) beats LEADER's 2; rated 61 (60 + 1)");
}

TEST_F(AnalyseExplain, JsonWithoutExplainIsAsBefore) {
  const auto plain = RunBinary("", {}, {"analyse", "--json", moving_});
  ASSERT_EQ(plain.status, 0) << plain.errors;
  const std::vector<nlohmann::json> races = JsonLines(plain.output);
  ASSERT_EQ(races.size(), 1u);
  // Uses the race with moves, since in the example "moved" would be absent even with the option.
  for (const nlohmann::json& runner : races[0]["runners"]) {
    EXPECT_FALSE(runner.contains("explain"));
    EXPECT_FALSE(runner.contains("moved"));
  }
}

TEST_F(AnalyseExplain, TextGivesTheExplanationAfterEachAnalysis) {
  const auto plain = RunBinary("", {}, {"analyse", kReadmeRace, moving_});
  const auto explained = RunBinary("", {}, {"analyse", "--explain", kReadmeRace, moving_});
  ASSERT_EQ(plain.status, 0) << plain.errors;
  ASSERT_EQ(explained.status, 0) << explained.errors;
  // Each file's analysis stands as without --explain, its explanation after
  // it and before the next file's analysis.
  const std::string secondCourse = "                YORK                3.10\nTHE TOP";
  const std::size_t second = plain.output.find(secondCourse);
  ASSERT_NE(second, std::string::npos) << plain.output;
  const std::string firstAnalysis = plain.output.substr(0, second);
  const std::string secondAnalysis = plain.output.substr(second);
  ASSERT_TRUE(explained.output.starts_with(firstAnalysis)) << explained.output;
  const std::size_t secondExplained = explained.output.find(secondCourse);
  ASSERT_NE(secondExplained, std::string::npos) << explained.output;
  // What lies between the end of the first analysis and the start of the second.
  const std::string firstExplanation =
      explained.output.substr(firstAnalysis.size(), secondExplained - firstAnalysis.size());
  EXPECT_TRUE(
      firstExplanation.starts_with("           CATTERICK                2.30\n"
                                   "HOW THE RATINGS ARE MADE UP:-\n"))
      << firstExplanation;
  EXPECT_EQ(testing_support::ReadExplanationsInTranscript(firstExplanation).size(), 3u);
  // A prefix check, as the second race's own explanation follows its analysis.
  EXPECT_TRUE(explained.output.substr(secondExplained).starts_with(secondAnalysis));

  const std::vector<testing_support::ShownRunner> runners =
      testing_support::ReadExplanationsInTranscript(explained.output);
  ASSERT_EQ(runners.size(), 6u);
  for (const testing_support::ShownRunner& runner : runners) {
    EXPECT_EQ(runner.pointsShown, runner.rating) << runner.name;
  }
  // Index 3 is the first runner of the second race, after the example's three: the explanation
  // follows the order after the moves.
  EXPECT_EQ(runners[3].name, "OUTSIDER");
  EXPECT_EQ(runners[3].rating, 61);
}

}  // namespace

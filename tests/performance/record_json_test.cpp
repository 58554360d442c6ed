/*
 * Checks the JSON form of a record, built by scoring the three hand-made races and then an empty
 * list. The figures are the record's own, rounded for the reader, and a rate with nothing to
 * divide by is written as null rather than 0.
 */
#include "performance/record_json.h"

#include <gtest/gtest.h>

#include <vector>

#include "three_races.h"

namespace performance {
namespace {

using nlohmann::ordered_json;

// Members are initialised in the order they are declared, so races must stay above json, which is
// scored from it.
class ThreeRaceJson : public ::testing::Test {
 protected:
  const std::vector<ScoredRace> races = fixture::ThreeRaces();
  const ordered_json json = RecordJson(ScoreRecord(races, {{"NO RESULT", 2}, {"ABANDONED", 1}}));
};

TEST_F(ThreeRaceJson, RacesAndLeftOut) {
  EXPECT_EQ(json["races"], 3);
  EXPECT_EQ(json["from"], "2024-01-05");
  EXPECT_EQ(json["to"], "2024-02-01");
  EXPECT_EQ(json["races_by_type"], ordered_json::parse(R"({"flat":1,"hurdle":1,"chase":1})"));
  // The reasons went in with NO RESULT first and come out in name order.
  EXPECT_EQ(json["left_out"], ordered_json::parse(R"({"ABANDONED":1,"NO RESULT":2})"));
}

TEST_F(ThreeRaceJson, SelectionsRoundedByName) {
  const ordered_json& selections = json["selections"];
  ASSERT_EQ(selections.size(), 5u);
  std::vector<std::string> names;
  for (const ordered_json& entry : selections) {
    names.push_back(entry["name"]);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"top-rated", "favourite", "top-rated at a value price",
                                             "top-rated 10 clear", "random runner"}));
  const ordered_json top = selections[0];
  EXPECT_EQ(top["bets"], 2);
  EXPECT_EQ(top["winners"], 1.5);
  EXPECT_EQ(top["strike"], 75.0);
  // 3.25 points, with the half rounded away from zero; likewise the favourite's -1.75 becomes
  // -1.8. The return is taken from the unrounded profit: 3.25 over 2 bets is 162.5%.
  EXPECT_EQ(top["profit"], 3.3);
  EXPECT_EQ(top["roi"], 162.5);
  EXPECT_EQ(top["ae"], 2.308);
  // No bet in the chase: the rates are null.
  EXPECT_EQ(top["by_type"]["chase"],
            ordered_json::parse(
                R"({"bets":0,"winners":0.0,"strike":null,"profit":0.0,"roi":null,"ae":null})"));
  EXPECT_EQ(top["by_type"]["hurdle"]["winners"], 0.5);
  const ordered_json favourite = selections[1];
  EXPECT_EQ(favourite["profit"], -1.8);
  EXPECT_EQ(favourite["strike"], 16.7);
  EXPECT_EQ(favourite["ae"], 0.344);
  // Winners keep two decimals: 1/3 + 1/3 + 1/2 is 1.1667, written 1.17.
  EXPECT_EQ(selections[4]["winners"], 1.17);
}

TEST_F(ThreeRaceJson, CalibrationAndScores) {
  const ordered_json& calibration = json["calibration"];
  // Every forecast price has its entry, in ladder order, even with no runners; won is then null
  // while chance is still given.
  ASSERT_EQ(calibration.size(), 20u);
  EXPECT_EQ(calibration[0],
            ordered_json::parse(
                R"({"forecast":"1/3","runners":0,"chance":0.75,"won":null,"flag":false})"));
  EXPECT_EQ(calibration[2]["forecast"], "10/11");
  EXPECT_EQ(calibration[2]["chance"], 0.524);
  EXPECT_EQ(
      calibration[4],
      ordered_json::parse(R"({"forecast":"6/4","runners":1,"chance":0.4,"won":0.5,"flag":false})"));
  EXPECT_EQ(calibration[19]["forecast"], "50/1");
  EXPECT_EQ(json["brier"], ordered_json::parse(R"({"forecast":0.1869,"market":0.2113})"));
  EXPECT_EQ(json["log_loss"], ordered_json::parse(R"({"forecast":0.937,"market":1.066})"));
}

TEST(RecordJson, NoRaces) {
  const ordered_json json = RecordJson(ScoreRecord({}, {}));
  EXPECT_EQ(json["races"], 0);
  EXPECT_TRUE(json["from"].is_null());
  // A JSON value that nothing was added to would be null, so the empty case must still make an
  // object here.
  EXPECT_TRUE(json["left_out"].is_object());
  EXPECT_TRUE(json["selections"][0]["strike"].is_null());
  EXPECT_EQ(json["selections"][0]["profit"], 0.0);
}

}  // namespace
}  // namespace performance

// The scraper's racecards JSON read into races: both shapes give the same
// races, in card order, with the import's course names, race kinds, off
// times, distances and horse keys; what a card holds that is not analysed
// (non-runners, races abroad, bumpers) is counted; a race missing a field it
// needs, or holding a value no card holds, is refused by name and the
// others are read.
#include "racecards/racecards_json.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace racecards {
namespace {

using nlohmann::json;

// Makes a runner that reads without a fault. The draw equals the card number, and the null ofr
// shows that a null is accepted in a field the reading does not need.
json Runner(const std::string& name, int number, int age = 4, int lbs = 130) {
  return {{"name", name},   {"horse_id", 100 + number}, {"age", age},          {"lbs", lbs},
          {"draw", number}, {"number", number},         {"jockey", "J Rider"}, {"ofr", nullptr}};
}

// Makes a race that reads without a fault, for a test to spoil or to fill. field_size stays 3
// whatever the number of runners, so the tests with one runner or forty also show that it is not
// held against the list.
json Race(const std::string& course, const std::string& off, const std::string& type, json runners,
          const std::string& region = "GB") {
  return {{"course", course},
          {"course_id", 7},
          {"date", "2026-06-20"},
          {"off_time", off},
          {"race_name", "The Stakes"},
          {"distance_f", 10.5},
          {"type", type},
          {"region", region},
          {"going", "Good To Soft"},
          {"surface", "Turf"},
          {"field_size", 3},
          {"race_id", 4711},
          {"prize", "£5,000"},
          {"runners", std::move(runners)}};
}

// Lingfield's all-weather 1:30 with its runners listed out of card order, a
// hurdle at Fontwell, a bumper and a race in Ireland.
json Day() {
  // json::array is spelt out because a bare braced list may become an object when its elements
  // look like key and value pairs.
  return json::array(
      {Race("Lingfield (AW)", "1:30", "Flat",
            {Runner("River Dance", 2), Runner("Sea Bird (FR)", 1), Runner("never  dark (GB)", 3)}),
       Race("Fontwell", "12:10", "Hurdle", {Runner("Hurdler", 1, 6, 154)}),
       Race("Market Rasen", "5:20", "NH Flat", {Runner("Bumper Boy", 1)}),
       Race("Leopardstown", "2:05", "Flat", {Runner("Irish Horse", 1)}, "IRE")});
}

// The same races nested by region, course and off time.
json Nested(const json& list) {
  // Starts as an object so that the result has the nested shape even for an empty list.
  json nested = json::object();
  for (const json& race : list) {
    const std::string region = race["region"].get<std::string>() == "GB" ? "gb" : "ire";
    // Indexing a missing key creates it, so the levels need no setting up. Two races with the same
    // region, course and off would overwrite one another; Day has no such pair.
    nested[region][race["course"].get<std::string>()][race["off_time"].get<std::string>()] = race;
  }
  return nested;
}

TEST(ReadRacecardsJson, BothShapesGiveTheRacesByTheImportsRules) {
  // One set of expectations serves both shapes, so a rule applied to one of them alone fails here
  // under its trace name.
  for (const json& content : {Day(), Nested(Day())}) {
    SCOPED_TRACE(content.is_array() ? "list" : "nested");
    const CardsRead read = ReadRacecardsJson(content.dump(), "day.json", false);
    EXPECT_TRUE(read.faults.empty()) << ::testing::PrintToString(read.faults);
    ASSERT_EQ(read.races.size(), 2u);
    const CardRace* lingfield = &read.races[0];
    const CardRace* fontwell = &read.races[1];
    // The nested object keeps its keys sorted, so Fontwell comes before Lingfield there, while the
    // list gives Lingfield first. Swapping the pointers lets the checks below hold for both
    // orders.
    if (lingfield->race.course != "LINGFIELD PARK") {
      std::swap(lingfield, fontwell);
    }
    const racecard::TypedRace& flat = lingfield->race;
    EXPECT_EQ(flat.course, "LINGFIELD PARK");
    EXPECT_EQ(flat.type, racecard::kFlat);
    EXPECT_EQ(flat.year, 2026);
    EXPECT_EQ(flat.month, 6);
    EXPECT_EQ(flat.day, 20);
    EXPECT_EQ(flat.time, "1.30");
    EXPECT_EQ(flat.furlongs, 10);  // the half furlong dropped, as import drops it
    // The id is a number in the JSON and is kept as text.
    EXPECT_EQ(lingfield->raceId, "4711");
    ASSERT_EQ(flat.runners.size(), 3u);
    // Card order by the number on the card; the horse keys of import.
    EXPECT_EQ(flat.runners[0].name, "SEA BIRD");
    EXPECT_EQ(flat.runners[1].name, "RIVER DANCE");
    // The two blanks inside the name become one, and the (GB) goes.
    EXPECT_EQ(flat.runners[2].name, "NEVER DARK");
    EXPECT_EQ(lingfield->cardNumbers, (std::vector<int16_t>{1, 2, 3}));
    EXPECT_EQ(flat.runners[0].age, 4);
    EXPECT_EQ(flat.runners[0].weightPounds, 130);
    EXPECT_EQ(flat.runners[0].draw, 1);
    EXPECT_TRUE(flat.runners[0].form.empty());
    EXPECT_FALSE(flat.runners[0].price);

    EXPECT_EQ(fontwell->race.course, "FONTWELL PARK");
    EXPECT_EQ(fontwell->race.type, racecard::kHurdle);
    EXPECT_EQ(fontwell->race.time, "12.10");
    EXPECT_EQ(read.leftOut.abroad, 1);
    EXPECT_EQ(read.leftOut.bumpers, 1);
    EXPECT_EQ(read.leftOut.nonRunners, 0);
  }
}

// The list's order is kept once the bumper is gone, which puts Leopardstown third. The text at the
// end names the bumper alone, so a count of zero is left unsaid.
TEST(ReadRacecardsJson, AbroadTakesTheRaceInIrelandAndABumperIsLeftOutStill) {
  const CardsRead read = ReadRacecardsJson(Day().dump(), "day.json", true);
  ASSERT_EQ(read.races.size(), 3u);
  EXPECT_EQ(read.races[2].race.course, "LEOPARDSTOWN");
  EXPECT_EQ(read.leftOut.abroad, 0);
  EXPECT_EQ(read.leftOut.bumpers, 1);
  EXPECT_EQ(LeftOutText(read.leftOut), "left out 1 bumper");
}

TEST(ReadRacecardsJson, NonRunnersAreLeftOutAndCounted) {
  // Runner 2 is withdrawn by its flag and runner 3 by its jockey's name without any flag. A flag
  // that is false, as on runner 4, leaves the runner in.
  json runners = {Runner("Stays In", 1), Runner("Withdrawn", 2), Runner("Jockey Says", 3),
                  Runner("Also Stays", 4)};
  runners[1]["non_runner"] = true;
  runners[2]["jockey"] = "Non-runner";
  runners[3]["non_runner"] = false;
  const CardsRead read = ReadRacecardsJson(
      json::array({Race("York", "2:25", "Flat", runners)}).dump(), "day.json", false);
  ASSERT_EQ(read.races.size(), 1u);
  ASSERT_EQ(read.races[0].race.runners.size(), 2u);
  EXPECT_EQ(read.races[0].race.runners[1].name, "ALSO STAYS");
  // The numbers are those on the card, so the gap left by 2 and 3 stays and they do not follow
  // from a runner's place in the list.
  EXPECT_EQ(read.races[0].cardNumbers, (std::vector<int16_t>{1, 4}));
  EXPECT_EQ(read.leftOut.nonRunners, 2);
  EXPECT_EQ(LeftOutText(read.leftOut), "left out 2 non-runners");
}

TEST(ReadRacecardsJson, ARaceMissingAFieldOrHoldingWhatNoCardHoldsIsRefusedByName) {
  // The change is made to a race that is otherwise good, and says is a part of the message it must
  // bring.
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"no distance", [](json& r) { r.erase("distance_f"); }, "missing field \"distance_f\""},
      {"no type", [](json& r) { r.erase("type"); }, "missing field \"type\""},
      {"no date", [](json& r) { r.erase("date"); }, "missing field \"date\""},
      {"no runners", [](json& r) { r.erase("runners"); }, "missing field \"runners\""},
      {"a runner without its weight", [](json& r) { r["runners"][1].erase("lbs"); },
       "runner 2 (Two): missing field \"lbs\""},
      {"a runner without its age", [](json& r) { r["runners"][0]["age"] = nullptr; },
       "runner 1 (One): missing field \"age\""},
      {"age 0", [](json& r) { r["runners"][0]["age"] = 0; },
       "runner 1 (One): age 0 is no age a card holds"},
      {"no weight", [](json& r) { r["runners"][1]["lbs"] = 0; }, "lbs 0 is no weight"},
      {"no distance at all", [](json& r) { r["distance_f"] = 0; },
       "distance_f \"0\" is no distance"},
      {"an off no card prints", [](json& r) { r["off_time"] = "25:00"; },
       "off_time \"25:00\" is not an off time"},
      {"31 February", [](json& r) { r["date"] = "2026-02-31"; },
       "date \"2026-02-31\" is not YYYY-MM-DD"},
      {"an unknown race type", [](json& r) { r["type"] = "Point"; },
       "type \"Point\" is not a race type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json broken = Race("Ascot", "3:05", "Chase", {Runner("One", 1), Runner("Two", 2)});
    c.change(broken);
    // The good race stands first, so the tests see that it is still read and that the fault names
    // the broken race by its place, counted from 1, as race 2.
    const json day = json::array({Race("York", "2:25", "Flat", {Runner("Fine", 1)}), broken});
    const CardsRead read = ReadRacecardsJson(day.dump(), "day.json", false);
    ASSERT_EQ(read.races.size(), 1u);
    EXPECT_EQ(read.races[0].race.course, "YORK");
    // One change must bring one fault: a missing field must not set off further messages about the
    // same race.
    ASSERT_EQ(read.faults.size(), 1u);
    // rfind with position 0 tests whether the text starts with this. The check ends after the
    // course, as the rest of the name may change with the case.
    EXPECT_EQ(read.faults[0].rfind("day.json: race 2 (Ascot ", 0), 0u) << read.faults[0];
    EXPECT_NE(read.faults[0].find(c.says), std::string::npos) << read.faults[0];
  }
}

TEST(ReadRacecardsJson, AFieldOfFortyIsReadAndOneOfFortyOneRefused) {
  // Built one runner over the limit, then cut by one, so that the two readings differ in the last
  // runner alone.
  json runners = json::array();
  for (int n = 1; n <= 41; ++n) {
    runners.push_back(Runner("Runner " + std::to_string(n), n));
  }
  // The race is refused whole; it is not cut down to its first forty runners.
  const CardsRead refused = ReadRacecardsJson(
      json::array({Race("Aintree", "5:15", "Chase", runners)}).dump(), "gn.json", false);
  EXPECT_TRUE(refused.races.empty());
  ASSERT_EQ(refused.faults.size(), 1u);
  EXPECT_NE(refused.faults[0].find("41 runners, more than the 40 a field may have"),
            std::string::npos);
  // Race was given a copy, so this list still holds all 41; erasing by index takes the last and
  // leaves 40.
  runners.erase(runners.size() - 1);
  const CardsRead read = ReadRacecardsJson(
      json::array({Race("Aintree", "5:15", "Chase", runners)}).dump(), "gn.json", false);
  ASSERT_EQ(read.races.size(), 1u);
  EXPECT_EQ(read.races[0].race.runners.size(), 40u);
}

TEST(ReadRacecardsJson, TextThatIsNoJsonIsOneFault) {
  // The text breaks off after a key. Only the start of the message is checked, since what follows
  // may be the JSON library's wording.
  const CardsRead read = ReadRacecardsJson("[{\"course\": ", "day.json", false);
  EXPECT_TRUE(read.races.empty());
  ASSERT_EQ(read.faults.size(), 1u);
  EXPECT_EQ(read.faults[0].rfind("day.json: not valid JSON: ", 0), 0u) << read.faults[0];
}

// A bracket alone does not decide, since [race] opens a TOML table. What follows it, past blanks
// and line ends, does: a brace or a closing bracket means JSON, while a name, a quote or a second
// bracket means a race file. A byte order mark is passed over, and blank text is no JSON.
TEST(LooksLikeJson, KnowsRacecardsFromARaceFileByTheirFirstCharacters) {
  for (const char* text :
       {"{\"gb\": {}}", "  \n[\n {\"course\": \"York\"}]", "[]", "\xEF\xBB\xBF{}"}) {
    EXPECT_TRUE(LooksLikeJson(text)) << text;
  }
  for (const char* text : {"turfomex = 1\n", "# a race\nturfomex = 1\n", "[race]\n",
                           "[[runners]]\nname = \"X\"\n", "[ \"race\" ]\n", "", "   "}) {
    EXPECT_FALSE(LooksLikeJson(text)) << text;
  }
}

}  // namespace
}  // namespace racecards

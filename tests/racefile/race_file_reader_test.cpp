// A race file is read whole or refused whole, with one located message for
// each fault; what the writer writes reads back as the same race.
#include "racefile/race_file_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "racefile/race_file_writer.h"
#include "support/record_answers.h"

namespace racefile {
namespace {

// Twenty-one lines, one value a line, so that each fault's place is plain.
const std::vector<std::string> kValidLines = {
    "turfomex = 1",            // 1
    "[race]",                  // 2
    "type = \"flat\"",         // 3
    "course = \"CATTERICK\"",  // 4
    "day = 15",                // 5
    "month = 6",               // 6
    "time = \"2.30\"",         // 7
    "furlongs = 8",            // 8
    "[[runners]]",             // 9
    "name = \"SEA BIRD\"",     // 10
    "age = 3",                 // 11
    "weight = \"9-0\"",        // 12
    "[[runners.form]]",        // 13
    "day = 1",                 // 14
    "month = 6",               // 15
    "course = \"REDCAR\"",     // 16
    "furlongs = 8",            // 17
    "prize = 5000",            // 18
    "going = 3",               // 19
    "placing = 1",             // 20
    "sp = \"2/1\"",            // 21
};

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  return text;
}

// The valid file with line n (from 1) replaced.
std::string With(int n, const std::string& line) {
  std::vector<std::string> lines = kValidLines;
  lines[static_cast<std::size_t>(n - 1)] = line;
  return Join(lines);
}

std::string Appended(const std::string& more) {
  return Join(kValidLines) + more;
}

std::string Repeated(const std::string& block, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) {
    text += block;
  }
  return text;
}

const std::string kRunner = "[[runners]]\nname = \"X\"\nage = 4\nweight = \"9-7\"\n";
const std::string kLaterRace =
    "[[runners.form]]\ncourse = \"YORK\"\nfurlongs = 7\nprize = 0\ngoing = \"soft\"\n"
    "placing = 0\nsp = \"evens\"\n";

TEST(ReadRaceFile, TheValidFileReadsAsItsRace) {
  const ReadResult read = ReadRaceFile(Join(kValidLines), "race.toml");
  ASSERT_TRUE(read.race) << (read.faults.empty() ? "" : read.faults.front());
  EXPECT_TRUE(read.faults.empty());
  const racecard::RaceRecord& race = *read.race;
  EXPECT_EQ(race.type, racecard::kFlat);
  EXPECT_EQ(race.course, "CATTERICK");
  ASSERT_EQ(race.runners.size(), 1u);
  EXPECT_EQ(race.runners[0].weightPounds, 126);
  EXPECT_EQ(race.runners[0].draw, 0);
  EXPECT_FALSE(race.runners[0].price);
  ASSERT_EQ(race.runners[0].form.size(), 1u);
  EXPECT_EQ(race.runners[0].form[0].startingPrice, (racecard::Odds{2, 1}));

  // Names of the going, any letter case, and "evens" in any case.
  const ReadResult named =
      ReadRaceFile(With(19, "going = \"good/FIRM\"") + kLaterRace + kLaterRace, "race.toml");
  ASSERT_TRUE(named.race) << (named.faults.empty() ? "" : named.faults.front());
  EXPECT_EQ(named.race->runners[0].form[0].going, 2);
  EXPECT_EQ(named.race->runners[0].form[1].going, 5);
  EXPECT_EQ(named.race->runners[0].form[2].startingPrice, (racecard::Odds{1, 1}));
}

struct Refusal {
  const char* what;
  std::string content;
  int line;
  int column;
  const char* says;  // part of the message at that place
};

TEST(ReadRaceFile, RefusesEachBrokenRuleWithItsPlace) {
  const Refusal refusals[] = {
      {"bad race type", With(3, "type = \"steeplechase\""), 3, 8,
       "race.type: \"steeplechase\" is not a race type; allowed: \"flat\", \"hurdle\" or "
       "\"chase\""},
      {"race type of the wrong kind", With(3, "type = 1"), 3, 8, "race.type: found the number 1"},
      {"day out of range", With(5, "day = 32"), 5, 7,
       "race.day: 32 is out of range; allowed: a whole number from 1 to 31"},
      {"month out of range", With(6, "month = 0"), 6, 9,
       "race.month: 0 is out of range; allowed: a whole number from 1 to 12"},
      {"day as text", With(5, "day = \"15\""), 5, 7, "race.day: found text \"15\""},
      {"day with a fraction", With(5, "day = 1.5"), 5, 7,
       "race.day: found a number with a fraction"},
      {"age beyond 16 bits", With(11, "age = 32768"), 11, 7,
       "runners[1].age: 32768 is out of range; allowed: a whole number from -32768 to 32767"},
      {"going out of range", With(19, "going = 7"), 19, 9,
       "runners[1].form[1].going: 7 is out of range"},
      {"unknown going", With(19, "going = \"Sticky\""), 19, 9, "\"Sticky\" is not a going"},
      {"negative prize", With(18, "prize = -1"), 18, 9,
       "prize: -1 is out of range; allowed: the prize value, a whole number from 0 to 2147483647"},
      {"prize beyond 32 bits", With(18, "prize = 2147483648"), 18, 9, "2147483648 is out of range"},
      {"course too long", With(4, "course = \"" + std::string(21, 'C') + "\""), 4, 10,
       "race.course: is 21 characters long; allowed: text of one line, at most 20 characters"},
      {"time too long", With(7, "time = \"" + std::string(21, '9') + "\""), 7, 8,
       "race.time: is 21 characters long"},
      {"name too long", With(10, "name = \"" + std::string(256, 'N') + "\""), 10, 8,
       "runners[1].name: is 256 characters long; allowed: text of one line, at most 255 "
       "characters"},
      {"past course too long", With(16, "course = \"" + std::string(256, 'R') + "\""), 16, 10,
       "runners[1].form[1].course: is 256 characters long"},
      {"name of two lines", With(10, "name = \"SEA\\nBIRD\""), 10, 8,
       "runners[1].name: holds a line end"},
      {"unknown key in a past race", Appended("jockey = \"X\"\n"), 22, 1,
       "runners[1].form[1].jockey: unknown key; allowed: in [runners[1].form[1]] only day, month, "
       "course, furlongs, prize, going, placing, sp"},
      {"unknown key at the top", "colour = 1\n" + Join(kValidLines), 1, 1,
       "colour: unknown key; allowed: in the top of the file only turfomex, race, runners"},
      {"15 runners", Appended(Repeated(kRunner, 14)), 22 + 13 * 4, 1,
       "runners[15]: one runner too many; allowed: at most 14 [[runners]] tables"},
      {"4 past races", Appended(Repeated(kLaterRace, 3)), 22 + 2 * 7, 1,
       "runners[1].form[4]: one past race too many; allowed: at most 3 [[runners.form]] tables"},
      {"a date on a later past race",
       Appended("[[runners.form]]\nday = 2\n" + kLaterRace.substr(17)), 23, 7,
       "runners[1].form[2].day: a date is given for the most recent past race only"},
      {"no date on the first past race", With(14, ""), 13, 1,
       "runners[1].form[1].day: missing; allowed: a whole number from 1 to 31"},
      {"pounds beyond 13", With(12, "weight = \"9-14\""), 12, 10,
       "runners[1].weight: \"9-14\" is not a weight; allowed: stones-pounds such as \"9-0\""},
      {"weight in words", With(12, "weight = \"nine stone\""), 12, 10,
       "\"nine stone\" is not a weight"},
      {"weight beyond 16 bits", With(12, "weight = \"2340-8\""), 12, 10,
       "\"2340-8\" is not a weight"},
      {"starting price 0/0", With(21, "sp = \"0/0\""), 21, 6,
       "runners[1].form[1].sp: \"0/0\" is not odds; allowed: odds such as \"9/2\""},
      {"starting price with a dash", With(21, "sp = \"2-1\""), 21, 6, "\"2-1\" is not odds"},
      {"negative starting price", With(21, "sp = \"-2/1\""), 21, 6, "\"-2/1\" is not odds"},
      {"price that is no odds", With(11, "price = \"even money\""), 11, 9,
       "runners[1].price: \"even money\" is not odds"},
      {"runners as one table",
       With(9, "[runners]").substr(0, Join(kValidLines).find("[[runners.form]]") - 2), 9, 1,
       "runners: found a table"},
      {"missing key", With(6, ""), 2, 1,
       "race.month: missing; allowed: a whole number from 1 to 12"},
      {"no race table", "turfomex = 1\n", 1, 1, "race: missing; allowed: a [race] table"},
      {"not TOML at all", "this is not a race file\n", 1, 6, "not valid TOML: "},
      {"a table header left open", With(2, "[race"), 2, 6, "not valid TOML: "},
      // Texts on which the library's own debug checks failed.
      {"a table header without a name", With(2, "[#"), 2, 2,
       "not valid TOML: Error while parsing key: expected bare key starting character or string "
       "delimiter, saw '#'"},
      {"an array closed by a brace", With(5, "day =[ }"), 5, 8, "not valid TOML: "},
      {"a date with a star and a vertical tab", With(5, "day =1979-0*-27 1\v"), 5, 6,
       "not valid TOML: Error while parsing value: could not determine value type"},
      {"an empty file", "", 1, 1, "turfomex: missing: this is not a race file"},
      {"a newer format", With(1, "turfomex = 2"), 1, 12,
       "turfomex: format 2 is newer than this program reads"},
      {"no such format", With(1, "turfomex = 0"), 1, 12,
       "turfomex: there is no format 0; allowed: turfomex = 1"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    const ReadResult read = ReadRaceFile(r.content, "race.toml");
    EXPECT_FALSE(read.race);
    ASSERT_FALSE(read.faults.empty());
    const std::string place =
        "race.toml:" + std::to_string(r.line) + ":" + std::to_string(r.column) + ": ";
    bool found = false;
    for (const std::string& fault : read.faults) {
      found = found || (fault.rfind(place, 0) == 0 && fault.find(r.says) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected at " << place << r.says << "\ngot:\n"
                       << ::testing::PrintToString(read.faults);
  }
}

TEST(ReadRaceFile, ReportsEveryFaultInTheOrderOfTheFile) {
  std::vector<std::string> lines = kValidLines;
  lines[20] = "sp = \"x\"";
  lines[4] = "day = 0";
  lines[2] = "type = \"trot\"";
  lines[11] = "weight = 126";
  const ReadResult read = ReadRaceFile(Join(lines), "f.toml");
  EXPECT_FALSE(read.race);
  ASSERT_EQ(read.faults.size(), 4u) << ::testing::PrintToString(read.faults);
  EXPECT_EQ(read.faults[0].rfind("f.toml:3:8: race.type", 0), 0u);
  EXPECT_EQ(read.faults[1].rfind("f.toml:5:7: race.day", 0), 0u);
  EXPECT_EQ(read.faults[2].rfind("f.toml:12:10: runners[1].weight: found the number 126", 0), 0u);
  EXPECT_EQ(read.faults[3].rfind("f.toml:21:6: runners[1].form[1].sp", 0), 0u);
}

TEST(ReadRaceFile, ANewerFormatIsRefusedWithThatMessageAlone) {
  const ReadResult read = ReadRaceFile("turfomex = 3\n[race]\nwhatever = true\n", "new.toml");
  ASSERT_EQ(read.faults.size(), 1u);
  EXPECT_EQ(read.faults[0],
            "new.toml:1:12: turfomex: format 3 is newer than this program reads; a later "
            "TURFOMEX wrote it; allowed: turfomex = 1");
}

// Characters that the TOML library's whitespace test mishandles (see
// parser_guard.h), outside quotes and inside them.
TEST(ReadRaceFile, LettersOutsideAsciiAreRefusedOutsideQuotesAndKeptInsideThem) {
  for (const std::string letter : {"\u00e9", "\u0459", "\u0499", "\u3001", "\ufef7", "\ufebf"}) {
    SCOPED_TRACE(letter);
    const ReadResult bare = ReadRaceFile(With(4, "course = CH" + letter + "TEAU"), "race.toml");
    ASSERT_EQ(bare.faults.size(), 1u);
    EXPECT_EQ(bare.faults[0].rfind("race.toml:4:10: not valid TOML: ", 0), 0u) << bare.faults[0];
    const ReadResult key = ReadRaceFile(With(4, letter + " = 1"), "race.toml");
    ASSERT_EQ(key.faults.size(), 1u);
    EXPECT_EQ(key.faults[0].rfind("race.toml:4:1: not valid TOML: ", 0), 0u) << key.faults[0];
    const ReadResult quoted =
        ReadRaceFile(With(4, "course = \"CH" + letter + "TEAU\" # " + letter), "race.toml");
    ASSERT_TRUE(quoted.race) << ::testing::PrintToString(quoted.faults);
    EXPECT_EQ(quoted.race->course, "CH" + letter + "TEAU");
    const ReadResult unknown = ReadRaceFile(Appended("\"" + letter + "\" = 1\n"), "race.toml");
    ASSERT_EQ(unknown.faults.size(), 1u);
    EXPECT_NE(unknown.faults[0].find("runners[1].form[1]." + letter + ": unknown key"),
              std::string::npos)
        << unknown.faults[0];
  }
  const ReadResult plane15 = ReadRaceFile(With(10, "name = \"SEA \\U000F00E9\""), "race.toml");
  EXPECT_FALSE(plane15.race);
  const ReadResult plane15Raw =
      ReadRaceFile(With(10, "name = \"SEA \xf3\xb0\x83\xa9\""), "race.toml");
  ASSERT_EQ(plane15Raw.faults.size(), 1u);
  EXPECT_EQ(plane15Raw.faults[0].rfind("race.toml:10:13: a private-use character of plane 15", 0),
            0u)
      << plane15Raw.faults[0];
}

racecard::RaceRecord EdgeRace() {
  racecard::RaceRecord race{
      racecard::kChase, "NEWTON \"ABBOT\" \\ é", 31, 12, "12:05\tpm", -32768, {}};
  racecard::RunnerRecord runner;
  runner.name = "TAB\tQUOTE\" CTRL\x01 DEL\x7f ÆØÅ 馬 љ ﻷ 、 " + std::string(190, 'Z');
  runner.age = -32768;
  runner.weightPounds = -32768;
  runner.draw = 32767;
  runner.price = racecard::Odds{32767, 0};
  runner.form.push_back({31, 12, std::string(255, 'x'), 32767, 2147483647, 6, -32768, {0, 32767}});
  runner.form.push_back({0, 0, "", -32768, 0, 1, 32767, {1, 1}});
  runner.form.push_back({0, 0, "\\n is no line end", 0, 1, 3, 0, {32767, 32767}});
  race.runners.push_back(runner);
  racecard::RunnerRecord plain;
  plain.name = "";
  plain.weightPounds = 32767;
  race.runners.push_back(plain);
  return race;
}

TEST(WriteRaceFile, WritesWhatReadsBackAsTheSameRaceAndTheSameBytes) {
  std::vector<racecard::RaceRecord> races = {
      EdgeRace(), racecard::RaceRecord{racecard::kHurdle, "", 1, 1, "", 0, {}}};
  std::mt19937 random(11);
  for (int n = 0; n < 200; ++n) {
    races.push_back(testing_support::RandomRace(random));
  }
  for (const racecard::RaceRecord& race : races) {
    const std::string written = WriteRaceFile(race);
    const ReadResult read = ReadRaceFile(written, "w.toml");
    ASSERT_TRUE(read.race) << written << ::testing::PrintToString(read.faults);
    EXPECT_EQ(*read.race, race) << written;
    EXPECT_EQ(WriteRaceFile(*read.race), written);
  }
}

TEST(WriteRaceFile, WritesTheKeysInTheirFixedOrder) {
  racecard::RaceRecord race{racecard::kFlat, "CATTERICK", 15, 6, "2.30", 8, {}};
  racecard::RunnerRecord runner{"SEA BIRD", 3, 126, 4, racecard::Odds{9, 2}, {}};
  runner.form.push_back({1, 6, "REDCAR", 8, 5000, 3, 1, {2, 1}});
  runner.form.push_back({0, 0, "YORK", 7, 0, 5, 0, {1, 1}});
  race.runners.push_back(runner);
  race.runners.push_back({"NO FORM", 3, 122, 0, std::nullopt, {}});
  const std::string expected =
      "# TURFOMEX race file: one race as typed, the runners in card order and each\n"
      "# runner's past races most recent first (a runner without any has no record).\n"
      "turfomex = 1\n"
      "\n[race]\ntype = \"flat\"\ncourse = \"CATTERICK\"\nday = 15\nmonth = 6\n"
      "time = \"2.30\"\nfurlongs = 8\n"
      "\n[[runners]]\nname = \"SEA BIRD\"\nage = 3\nweight = \"9-0\"\ndraw = 4\nprice = \"9/2\"\n"
      "\n[[runners.form]]\nday = 1\nmonth = 6\ncourse = \"REDCAR\"\nfurlongs = 8\nprize = 5000\n"
      "going = 3\nplacing = 1\nsp = \"2/1\"\n"
      "\n[[runners.form]]\ncourse = \"YORK\"\nfurlongs = 7\nprize = 0\ngoing = 5\nplacing = 0\n"
      "sp = \"1/1\"\n"
      "\n[[runners]]\nname = \"NO FORM\"\nage = 3\nweight = \"8-10\"\n";
  EXPECT_EQ(WriteRaceFile(race), expected);
}

}  // namespace
}  // namespace racefile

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
#include "text/one_line.h"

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
  // Works on a copy, so the cases do not affect one another.
  std::vector<std::string> lines = kValidLines;
  // An empty replacement leaves a blank line, which takes a key away without moving the lines
  // after it. A replacement holding a line end moves them down by one, so the key on its second
  // part has the place n + 1.
  lines[static_cast<std::size_t>(n - 1)] = line;
  return Join(lines);
}

std::string Appended(const std::string& more) {
  return Join(kValidLines) + more;
}

// The block must end with a line end, or the copies would run together on one line.
std::string Repeated(const std::string& block, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) {
    text += block;
  }
  return text;
}

// Four lines and no past race. The places expected below count on those four lines, as in 22 + 39
// * 4, so a key added here moves them.
const std::string kRunner = "[[runners]]\nname = \"X\"\nage = 4\nweight = \"9-7\"\n";
// Seven lines, without day and month because only the most recent past race may have them. The
// header with its line end is 17 characters, which a case below cuts off with substr(17) to put a
// day in between.
const std::string kLaterRace =
    "[[runners.form]]\ncourse = \"YORK\"\nfurlongs = 7\nprize = 0\ngoing = \"soft\"\n"
    "placing = 0\nsp = \"evens\"\n";

TEST(ReadRaceFile, TheValidFileReadsAsItsRace) {
  const ReadResult read = ReadRaceFile(Join(kValidLines), "race.toml");
  ASSERT_TRUE(read.race) << (read.faults.empty() ? "" : read.faults.front());
  EXPECT_TRUE(read.faults.empty());
  const racecard::TypedRace& race = *read.race;
  EXPECT_EQ(race.type, racecard::kFlat);
  EXPECT_EQ(race.course, "CATTERICK");
  ASSERT_EQ(race.runners.size(), 1u);
  EXPECT_EQ(race.runners[0].weightPounds, 126);
  EXPECT_EQ(race.runners[0].draw, 0);
  EXPECT_FALSE(race.runners[0].price);
  ASSERT_EQ(race.runners[0].form.size(), 1u);
  EXPECT_EQ(race.runners[0].form[0].startingPrice, (race::Price{2, 1}));

  // Names of the going, any letter case, and "evens" in any case.
  const ReadResult named =
      ReadRaceFile(With(19, "going = \"good/FIRM\"") + kLaterRace + kLaterRace, "race.toml");
  ASSERT_TRUE(named.race) << (named.faults.empty() ? "" : named.faults.front());
  // good/FIRM is code 2 and soft is code 5; the case of the letters does not count. The two blocks
  // added make three past races, the most a runner may have, and their evens reads as 1/1.
  EXPECT_EQ(named.race->runners[0].form[0].going, 2);
  EXPECT_EQ(named.race->runners[0].form[1].going, 5);
  EXPECT_EQ(named.race->runners[0].form[2].startingPrice, (race::Price{1, 1}));
}

// One broken file and the place, line and column both from 1, where its fault must be told. The
// tests of recorded results use it too.
struct Refusal {
  const char* what;
  std::string content;
  int line;
  int column;
  const char* says;  // part of the message at that place
};

// A going out of range is told the going's own words, with no range of
// whole numbers run on after them.
TEST(ReadRaceFile, AGoingOutOfRangeIsToldTheGoingsWordsAlone) {
  // Looks at the very end of the message: the last 7 characters are the word Heavy with its two
  // quotes, so anything added after the list of goings would show.
  const auto read = ReadRaceFile(With(19, "going = 7"), "race.toml");
  ASSERT_FALSE(read.race.has_value());
  ASSERT_FALSE(read.faults.empty());
  const std::string& fault = read.faults.front();
  EXPECT_EQ(fault.substr(fault.size() - 7), "\"Heavy\"") << fault;
}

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
       "runners[1].age: 32768 is out of range; allowed: a whole number from 1 to 32767"},
      // Values no card holds.
      {"age 0", With(11, "age = 0"), 11, 7,
       "runners[1].age: 0 is out of range; allowed: a whole number from 1 to 32767"},
      {"a weight of nothing", With(12, "weight = \"0-0\""), 12, 10,
       "runners[1].weight: \"0-0\" is no weight a horse carries"},
      {"a weight below nothing", With(12, "weight = \"-9-0\""), 12, 10,
       "runners[1].weight: \"-9-0\" is no weight a horse carries"},
      {"no distance", With(8, "furlongs = 0"), 8, 12,
       "race.furlongs: 0 is out of range; allowed: today's distance in furlongs (miles * 8 + "
       "furlongs), a whole number from 1 to 32767"},
      {"a past race of less than nothing", With(17, "furlongs = -8"), 17, 12,
       "runners[1].form[1].furlongs: -8 is out of range"},
      {"an off past 12.59", With(7, "time = \"13.30\""), 7, 8,
       "race.time: \"13.30\" is no off a card prints; allowed: text of one line, at most 20 "
       "characters; a clock time as cards print the off, 1.00 to 12.59"},
      {"an off of 0 o'clock", With(7, "time = \"0:45\""), 7, 8, "\"0:45\" is no off"},
      {"an off of 60 minutes", With(7, "time = \"2.60\""), 7, 8, "\"2.60\" is no off"},
      {"31 February in a dated file", With(5, "date = 2026-02-31"), 5, 18,
       "not valid TOML: Error while parsing date: expected day between 1 and 28"},
      {"going out of range", With(19, "going = 7"), 19, 9,
       "runners[1].form[1].going: 7 is out of range; allowed: a going code 1 (Firm) to 6 "
       "(Heavy), or one of \"Firm\", \"Good/Firm\", \"Good\", \"Good/Soft\", \"Soft\", "
       "\"Heavy\""},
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
       "colour: unknown key; allowed: in the top of the file only turfomex, race, result, runners"},
      {"41 runners", Appended(Repeated(kRunner, 40)), 22 + 39 * 4, 1,
       "runners[41]: one runner too many; allowed: at most 40 [[runners]] tables"},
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
    // Stops here when there is no message; the search below would otherwise fail with nothing to
    // show.
    ASSERT_FALSE(read.faults.empty());
    const std::string place =
        "race.toml:" + std::to_string(r.line) + ":" + std::to_string(r.column) + ": ";
    // The message may stand among others, so the whole list is searched and the number of faults
    // is left open. Tests further down check number and order.
    bool found = false;
    for (const std::string& fault : read.faults) {
      // Place and words must be in the same message: it starts with the place, and the words may
      // follow anywhere.
      found = found || (fault.rfind(place, 0) == 0 && fault.find(r.says) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected at " << place << r.says << "\ngot:\n"
                       << ::testing::PrintToString(read.faults);
  }
}

// 1.00 and 12.59 are the two ends of the range, and a colon does as well as a point. Words, a
// clock time with pm and an empty text are not held to the range, and whatever is accepted is kept
// letter for letter.
TEST(ReadRaceFile, TheOffOfACardAndATimeThatIsNoClockAreKept) {
  for (const std::string time : {"1.00", "12.59", "2:30", "9.05", "EVENING", "12:05 pm", ""}) {
    SCOPED_TRACE(time);
    const ReadResult read = ReadRaceFile(With(7, "time = \"" + time + "\""), "race.toml");
    ASSERT_TRUE(read.race) << ::testing::PrintToString(read.faults);
    EXPECT_EQ(read.race->time, time);
  }
}

TEST(ReadRaceFile, AFieldOfFortyIsReadAndTheDialoguesFileStopsAtFourteen) {
  // The file has one runner already, so 39 more make forty.
  const ReadResult forty = ReadRaceFile(Appended(Repeated(kRunner, 39)), "race.toml");
  ASSERT_TRUE(forty.race) << ::testing::PrintToString(forty.faults);
  EXPECT_EQ(forty.race->runners.size(), 40u);

  // One runner on file and 14 more make 15, which the reader takes when no limit is given.
  const std::string fifteen = Appended(Repeated(kRunner, 14));
  EXPECT_TRUE(ReadRaceFile(fifteen, "race.toml").race);
  const ReadResult refused = ReadRaceFile(fifteen, "race.toml", kMostDialogueRunners);
  EXPECT_FALSE(refused.race);
  EXPECT_EQ(refused.faults,
            std::vector<std::string>{"race.toml:" + std::to_string(22 + 13 * 4) +
                                     ":1: runners[15]: one runner too many; allowed: at most 14 "
                                     "[[runners]] tables, one for each runner"});
  // 13 added runners make 14, which is just within the lower limit.
  EXPECT_TRUE(
      ReadRaceFile(Appended(Repeated(kRunner, 13)), "race.toml", kMostDialogueRunners).race);
}

TEST(ReadRaceFile, ReportsEveryFaultInTheOrderOfTheFile) {
  std::vector<std::string> lines = kValidLines;
  lines[20] = "sp = \"x\"";
  lines[4] = "day = 0";
  lines[2] = "type = \"trot\"";
  // 126 is the right number of pounds for 9-0, but a weight must be text in stones and pounds, so
  // a number is refused.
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
  // The [race] table here lacks its keys and holds an unknown one. Neither is told, so the format
  // has to be judged before the rest of the file; a later format may well allow what this one does
  // not.
  const ReadResult read = ReadRaceFile("turfomex = 3\n[race]\nwhatever = true\n", "new.toml");
  ASSERT_EQ(read.faults.size(), 1u);
  EXPECT_EQ(read.faults[0],
            "new.toml:1:12: turfomex: format 3 is newer than this program reads; a later "
            "TURFOMEX wrote it; allowed: turfomex = 1");
}

// Letters outside ASCII, among them those the TOML library's whitespace
// test once had no answer for and a private-use letter of plane 15: refused
// outside quotes as any bare text is, kept inside them and in messages.
TEST(ReadRaceFile, LettersOutsideAsciiAreRefusedOutsideQuotesAndKeptInsideThem) {
  // The letters take from two to four bytes in UTF-8, so a reader that treats bytes as letters
  // would show here.
  for (const std::string letter :
       {"\u00e9", "\u0459", "\u0499", "\u3001", "\ufef7", "\ufebf", "\U000F0000", "\U0010FFFD"}) {
    SCOPED_TRACE(letter);
    // The place is column 10, where the bare value begins, and not the column of the letter within
    // it.
    const ReadResult bare = ReadRaceFile(With(4, "course = CH" + letter + "TEAU"), "race.toml");
    // Text that is not TOML gives one fault and no list of missing keys, since there is no table
    // to check.
    ASSERT_EQ(bare.faults.size(), 1u);
    EXPECT_EQ(bare.faults[0].rfind("race.toml:4:10: not valid TOML: ", 0), 0u) << bare.faults[0];
    const ReadResult key = ReadRaceFile(With(4, letter + " = 1"), "race.toml");
    ASSERT_EQ(key.faults.size(), 1u);
    EXPECT_EQ(key.faults[0].rfind("race.toml:4:1: not valid TOML: ", 0), 0u) << key.faults[0];
    // The same letter stands in the quoted text and in the comment after it; both are allowed.
    const ReadResult quoted =
        ReadRaceFile(With(4, "course = \"CH" + letter + "TEAU\" # " + letter), "race.toml");
    ASSERT_TRUE(quoted.race) << ::testing::PrintToString(quoted.faults);
    EXPECT_EQ(quoted.race->course, "CH" + letter + "TEAU");
    // In quotes the letter is a valid TOML key, so the file parses and the fault is an unknown
    // key. Added at the end, the key falls into the open past race.
    const ReadResult unknown = ReadRaceFile(Appended("\"" + letter + "\" = 1\n"), "race.toml");
    ASSERT_EQ(unknown.faults.size(), 1u);
    EXPECT_NE(unknown.faults[0].find("runners[1].form[1]." + letter + ": unknown key"),
              std::string::npos)
        << unknown.faults[0];
    const ReadResult type = ReadRaceFile(With(3, "type = \"flat" + letter + "\""), "race.toml");
    ASSERT_EQ(type.faults.size(), 1u);
    // The whole message is compared, so the letter has to come through unchanged and nothing may
    // be put in its place.
    EXPECT_EQ(type.faults[0], "race.toml:3:8: race.type: \"flat" + letter +
                                  "\" is not a race type; allowed: \"flat\", \"hurdle\" or "
                                  "\"chase\"");
  }
  const ReadResult escaped = ReadRaceFile(With(10, "name = \"SEA \\U000F00E9\""), "race.toml");
  ASSERT_TRUE(escaped.race) << ::testing::PrintToString(escaped.faults);
  // The escape \U000F00E9 becomes the four UTF-8 bytes F3 B0 83 A9 of that one character.
  EXPECT_EQ(escaped.race->runners[0].name, "SEA \xf3\xb0\x83\xa9");
}

TEST(ReadRaceFile, AFileStartingWithAByteOrderMarkIsRead) {
  const ReadResult read = ReadRaceFile("\xEF\xBB\xBF" + Join(kValidLines), "race.toml");
  ASSERT_TRUE(read.race) << ::testing::PrintToString(read.faults);
  // The mark must leave no trace in the race, as it would if it became part of the first key.
  EXPECT_EQ(read.race, ReadRaceFile(Join(kValidLines), "race.toml").race);
  // The mark adds no line, so a fault keeps the place it has in the file without it.
  const ReadResult fault = ReadRaceFile("\xEF\xBB\xBF" + With(5, "day = 0"), "race.toml");
  ASSERT_EQ(fault.faults.size(), 1u);
  EXPECT_EQ(fault.faults[0].rfind("race.toml:5:7: race.day", 0), 0u) << fault.faults[0];
}

// Each character that would break a line or drive a terminal, in each text
// of a race, written as a TOML escape and, where TOML allows it, as itself.
TEST(ReadRaceFile, TextsHoldingAControlCharacterAreRefusedAndNoMessageHoldsOne) {
  struct Control {
    const char* escape;
    const char* raw;  // nullptr where TOML refuses the character itself in a string
  };
  // TOML allows a tab, U+0085, U+009B, U+2028 and U+2029 as themselves in a string, so those five
  // have a raw form as well. Escape, carriage return, NUL and delete can come in through an escape
  // alone. The double backslash hands the TOML reader a backslash, not the finished character.
  const Control controls[] = {
      {"\\u001b[31m", nullptr}, {"\\t", "\t"},         {"\\r", nullptr},
      {"\\u0000", nullptr},     {"\\u007f", nullptr},  {"\\u009b", "\u009b"},
      {"\\u0085", "\u0085"},    {"\\u2028", "\u2028"}, {"\\u2029", "\u2029"}};
  // The line and key say where kValidLines holds the text, and path is what the message must call
  // it.
  struct Place {
    int line;
    const char* key;
    const char* path;
  };
  const Place places[] = {{4, "course", "race.course"},
                          {7, "time", "race.time"},
                          {10, "name", "runners[1].name"},
                          {16, "course", "runners[1].form[1].course"}};
  for (const Control& control : controls) {
    for (const Place& place : places) {
      // Nine escapes and five raw forms make 14 spellings, and four places make 56 files in all.
      for (const char* written : {control.escape, control.raw}) {
        if (written == nullptr) {
          continue;
        }
        SCOPED_TRACE(std::string(place.path) + " with " + control.escape);
        // The control character stands between SEA and BIRD, so a reader that only trims the ends
        // of a text would let it through.
        const std::string line = std::string(place.key) + " = \"SEA" + written + "BIRD\"";
        const ReadResult read = ReadRaceFile(With(place.line, line), "race.toml");
        EXPECT_FALSE(read.race);
        // One fault and not two: a text refused for its control character is not told off for
        // anything else.
        ASSERT_EQ(read.faults.size(), 1u) << ::testing::PrintToString(read.faults);
        const std::string& fault = read.faults[0];
        EXPECT_EQ(fault.rfind("race.toml:" + std::to_string(place.line) + ":", 0), 0u) << fault;
        // The message quotes the refused text with a question mark where the character was, so the
        // reader of the message sees where it stood.
        EXPECT_NE(fault.find(std::string(place.path) + ": \"SEA?"), std::string::npos) << fault;
        EXPECT_NE(fault.find("holds a control character"), std::string::npos) << fault;
        // The whole message is tested, not just the quoted text, so a control character anywhere
        // in it fails.
        EXPECT_TRUE(text::IsOneLineText(fault)) << fault;
      }
    }
  }
}

TEST(ReadRaceFile, MessagesShowControlCharactersOfKeysValuesAndNamesAsQuestionMarks) {
  const ReadResult key =
      ReadRaceFile("turfomex = 1\n\"evil\\u001b]0;PWNED\\u0007\\u001b[2J\" = 1\n", "k.toml");
  ASSERT_EQ(key.faults.size(), 2u);
  // Each control character gives one question mark: the escape before ]0, then the bell and the
  // next escape side by side. The printable rest of the sequences stays, harmless without them.
  EXPECT_EQ(key.faults[1],
            "k.toml:2:1: evil?]0;PWNED??[2J: unknown key; allowed: in the top of the file only "
            "turfomex, race, result, runners");
  // The file name holds a control character too and is cleaned like the text. U+009B takes two
  // bytes in UTF-8 and still becomes a single question mark.
  const ReadResult value = ReadRaceFile(With(3, "type = \"\\u001b[2J\\u009b\""), "f\x1b.toml");
  ASSERT_EQ(value.faults.size(), 1u);
  EXPECT_EQ(value.faults[0].rfind("f?.toml:3:8: race.type: \"?[2J?\" is not a race type", 0), 0u)
      << value.faults[0];
  // The TOML library's own messages, about a raw control character and
  // about bytes that are not UTF-8.
  for (const std::string bad : {"\x1b[2J = 1", "day = \xff\x1b", "name = \"\x1b\""}) {
    const ReadResult invalid = ReadRaceFile(With(5, bad), "b.toml");
    ASSERT_EQ(invalid.faults.size(), 1u);
    EXPECT_EQ(invalid.faults[0].rfind("b.toml:5:", 0), 0u) << invalid.faults[0];
    EXPECT_TRUE(text::IsOneLineText(invalid.faults[0])) << invalid.faults[0];
  }
}

TEST(ReadRaceFile, AFileLargerThanOneMebibyteIsRefusedUnread) {
  std::string content = Join(kValidLines);
  // The - 2 stands for the # and the line end, so the comment fills the file to exactly the limit.
  content += "#" + std::string(kMostFileBytes - content.size() - 2, 'x') + "\n";
  // Makes sure of the sum above; a file one byte short would not test the limit.
  ASSERT_EQ(content.size(), kMostFileBytes - 0);
  EXPECT_TRUE(ReadRaceFile(content, "big.toml").race);
  // One byte over. A bare x is no valid TOML either, so the single message about the size shows
  // that the content was not parsed.
  content += "x";
  const ReadResult read = ReadRaceFile(content, "big.toml");
  EXPECT_FALSE(read.race);
  EXPECT_EQ(read.faults, std::vector<std::string>{TooLargeMessage("big.toml")});
  EXPECT_EQ(read.faults[0],
            "big.toml: larger than 1048576 bytes (1 MiB), the most a race file may be; not "
            "read further");
}

TEST(ReadRaceFile, AMillionFaultsGiveTheFirstHundredAndTheirCount) {
  // 333,334 runners with nothing in them: three missing keys each, one
  // runner too many, and no [race].
  std::string content = "turfomex = 1\nrunners = [{}";
  for (int i = 1; i < 333334; ++i) {
    content += ",{}";
  }
  content += "]\n";
  // Were the file too large, the size message would come instead and the counting would go
  // untested.
  ASSERT_LE(content.size(), kMostFileBytes);
  const ReadResult read = ReadRaceFile(content, "many.toml");
  EXPECT_FALSE(read.race);
  // A hundred faults and one line that counts the rest.
  ASSERT_EQ(read.faults.size(), 101u);
  EXPECT_EQ(read.faults[0], "many.toml:1:1: race: missing; allowed: a [race] table");
  // The text before the first {} is 11 characters long, so that runner has column 12, and its
  // missing keys are told there.
  EXPECT_EQ(read.faults[1].rfind("many.toml:2:12: runners[1].name: missing", 0), 0u)
      << read.faults[1];
  EXPECT_EQ(read.faults[99].rfind("many.toml:2:", 0), 0u) << read.faults[99];
  // 333,334 runners with three missing keys make 1,000,002 faults; the runner too many and the
  // missing [race] bring them to 1,000,004. Without the 100 that are told, 999,904 are left.
  EXPECT_EQ(read.faults[100], "many.toml: 999904 more faults after these 100");
}

TEST(ReadRaceFile, ADateWithItsYearStandsForDayAndMonth) {
  std::vector<std::string> lines = kValidLines;
  // The date takes the place of the day, and the month's line is left blank so that the later
  // lines keep their numbers.
  lines[4] = "date = 2026-06-15";
  lines[5] = "";
  const ReadResult read = ReadRaceFile(Join(lines), "race.toml");
  ASSERT_TRUE(read.race) << ::testing::PrintToString(read.faults);
  EXPECT_EQ(read.race->day, 15);
  EXPECT_EQ(read.race->month, 6);
  EXPECT_EQ(read.race->year, 2026);
  const ReadResult undated = ReadRaceFile(Join(kValidLines), "race.toml");
  ASSERT_TRUE(undated.race);
  // Year 0 stands for a race whose year is not known, which is why a date may not have it.
  EXPECT_EQ(undated.race->year, 0);
  const ReadResult both = ReadRaceFile(With(8, "furlongs = 8\ndate = 2026-06-15"), "race.toml");
  ASSERT_TRUE(both.race) << ::testing::PrintToString(both.faults);
  EXPECT_EQ(both.race->year, 2026);

  struct Case {
    const char* what;
    std::string content;
    // The full list is compared, so a second fault for the same mistake would fail the case.
    std::vector<std::string> faults;
  };
  const Case cases[] = {
      {"a day that does not agree",
       With(8, "furlongs = 8\ndate = 2026-06-14"),
       {"race.toml:5:7: race.day: 15 does not agree with date 2026-06-14; allowed: the day and "
        "month of the date 2026-06-14, or no day and month beside the date"}},
      {"a month that does not agree",
       With(8, "furlongs = 8\ndate = 2026-07-15"),
       {"race.toml:6:9: race.month: 6 does not agree with date 2026-07-15; allowed: the day and "
        "month of the date 2026-07-15, or no day and month beside the date"}},
      {"a date as text",
       With(8, "furlongs = 8\ndate = \"2026-06-15\""),
       {"race.toml:9:8: race.date: found text \"2026-06-15\"; allowed: a date such as "
        "2026-06-15, the year from 1 to 9999"}},
      {"a date and time",
       With(8, "furlongs = 8\ndate = 2026-06-15T14:30:00"),
       {"race.toml:9:8: race.date: found a date and time; allowed: a date such as 2026-06-15, "
        "the year from 1 to 9999"}},
      {"the year 0",
       With(8, "furlongs = 8\ndate = 0000-06-15"),
       {"race.toml:9:8: race.date: the year 0 is out of range; allowed: a date such as "
        "2026-06-15, the year from 1 to 9999"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadResult refused = ReadRaceFile(c.content, "race.toml");
    EXPECT_FALSE(refused.race);
    EXPECT_EQ(refused.faults, c.faults);
  }
  // 2026 is no leap year. A day that does not exist is refused as invalid TOML, before any rule of
  // the reader's own about dates.
  lines[4] = "date = 2026-02-29";
  const ReadResult noSuchDay = ReadRaceFile(Join(lines), "race.toml");
  ASSERT_EQ(noSuchDay.faults.size(), 1u);
  EXPECT_EQ(noSuchDay.faults[0].rfind("race.toml:5:", 0), 0u) << noSuchDay.faults[0];
  EXPECT_NE(noSuchDay.faults[0].find("not valid TOML"), std::string::npos);
}

const std::string kResult = "[result]\ngoing = \"Soft\"\nprize = 7500\n";

TEST(ReadRaceFile, ARecordedResultIsReadWithEachRunnersFinish) {
  // A has no ran key and counts as having run because it has a finish. B did not run and gives
  // neither placing nor price. C says that it ran, and its placing of 0 is accepted.
  const std::string runners =
      "[[runners]]\nname = \"A\"\nage = 3\nweight = \"9-0\"\nplacing = 1\nsp = \"9/2\"\n"
      "[[runners]]\nname = \"B\"\nage = 3\nweight = \"9-0\"\nran = false\n"
      "[[runners]]\nname = \"C\"\nage = 3\nweight = \"9-0\"\nran = true\nplacing = 0\n"
      "sp = \"evens\"\n";
  // Takes the first eight lines, the format and the [race] table, without the runner, so that each
  // case can bring its own.
  const std::string race = Join({kValidLines.begin(), kValidLines.begin() + 8});
  const ReadResult read = ReadRaceFile(race + kResult + runners, "race.toml");
  ASSERT_TRUE(read.race) << ::testing::PrintToString(read.faults);
  ASSERT_TRUE(read.result);
  // The finishes stand in the order of the runners, one for each. Soft is going 5, and B, who did
  // not run, has placing 0 and an empty price.
  EXPECT_EQ(*read.result,
            (race::RaceResult{5, 7500, {{true, 1, {9, 2}}, {false, 0, {}}, {true, 0, {1, 1}}}}));
  // A file without [result] is still a good race; the result is then empty, not filled with zeros.
  EXPECT_FALSE(ReadRaceFile(Join(kValidLines), "race.toml").result);

  const Refusal refusals[] = {
      {"a placing without a result", With(12, "weight = \"9-0\"\nplacing = 1"), 13, 11,
       "runners[1].placing: a runner's result is given, but the race has no [result]"},
      {"ran without a result", With(12, "weight = \"9-0\"\nran = false"), 13, 7,
       "runners[1].ran: a runner's result is given"},
      {"a result without its going", race + "[result]\nprize = 1\n" + runners, 9, 1,
       "result.going: missing"},
      {"a result with a key of its own", race + kResult + "winner = \"A\"\n" + runners, 12, 1,
       "result.winner: unknown key; allowed: in [result] only going, prize"},
      {"a finish without its placing", race + kResult + kRunner + "sp = \"2/1\"\n", 12, 1,
       "runners[1].placing: missing"},
      {"a finish without its price", race + kResult + kRunner + "placing = 2\n", 12, 1,
       "runners[1].sp: missing"},
      {"a non-runner with a placing", race + kResult + kRunner + "ran = false\nplacing = 2\n", 17,
       11, "runners[1].placing: a non-runner has no placing"},
      {"ran as text", race + kResult + kRunner + "ran = \"no\"\nplacing = 2\nsp = \"2/1\"\n", 16, 7,
       "runners[1].ran: found text \"no\"; allowed: true, or false for a non-runner"},
      {"a result that is no table", "result = 1\n" + race + runners, 1, 10,
       "result: found the number 1"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    const ReadResult refused = ReadRaceFile(r.content, "race.toml");
    EXPECT_FALSE(refused.race);
    // Searched as in the test of the broken rules: one message must hold both the place and the
    // words, and others may stand beside it.
    const std::string place =
        "race.toml:" + std::to_string(r.line) + ":" + std::to_string(r.column) + ": ";
    bool found = false;
    for (const std::string& fault : refused.faults) {
      found = found || (fault.rfind(place, 0) == 0 && fault.find(r.says) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected at " << place << r.says << "\ngot:\n"
                       << ::testing::PrintToString(refused.faults);
  }
}

// A race at the edges of what a file can hold: the largest and smallest numbers, texts with quotes
// and backslashes, and letters of several bytes. What the writer fails to escape, or the reader
// wrongly refuses, shows up when it is read back.
racecard::TypedRace EdgeRace() {
  // The course is 20 characters long but 24 bytes, since é takes two and the last letter four. It
  // is accepted only if the limit of 20 counts characters.
  racecard::TypedRace race{
      racecard::kChase, "NEWTON \"ABBOT\" \\ é \U000F0000", 31, 12, "12:05 pm", 1, {}};
  racecard::TypedRunner runner;
  runner.name = "QUOTE\" ÆØÅ 馬 љ ﻷ 、 e\u0301 \U000F0000\U0010FFFD " + std::string(190, 'Z');
  // The least a card can hold: age 1, a weight of 0-1, a distance of a furlong.
  runner.age = 1;
  runner.weightPounds = 1;
  runner.draw = 32767;
  // 32767/0 must be read back although 0/0 is refused; the first past race has the reverse,
  // 0/32767.
  runner.price = race::Price{32767, 0};
  // Only this first past race has a day and a month. The two after it have 0 and 0, which stands
  // for no date, as the file allows one on the most recent alone.
  runner.form.push_back({31, 12, std::string(255, 'x'), 32767, 2147483647, 6, -32768, {0, 32767}});
  runner.form.push_back({0, 0, "", 1, 0, 1, 32767, {1, 1}});
  // The course starts with a backslash and an n, two plain characters. Written without escaping
  // the backslash, they would read back as a line end.
  runner.form.push_back({0, 0, "\\n is no line end", 1, 1, 3, 0, {32767, 32767}});
  race.runners.push_back(runner);
  racecard::TypedRunner plain;
  plain.name = "";
  plain.age = 32767;
  // 32767 pounds is 2340-7, one pound below the 2340-8 that the reader refuses.
  plain.weightPounds = 32767;
  race.runners.push_back(plain);
  return race;
}

// Each race goes out, back in and out again. Comparing the races finds what is lost on the way,
// and comparing the two texts finds a writer that has more than one form for the same race.
TEST(WriteRaceFile, WritesWhatReadsBackAsTheSameRaceAndTheSameBytes) {
  // A race and the result written beside it.
  struct Written {
    racecard::TypedRace race;
    std::optional<race::RaceResult> result;
  };
  std::vector<Written> races = {
      {EdgeRace(), std::nullopt},
      {racecard::TypedRace{racecard::kHurdle, "", 1, 1, "", 1, {}}, std::nullopt}};
  // A fixed seed, so that a failing race comes up again on the next run.
  std::mt19937 random(11);
  for (int n = 0; n < 200; ++n) {
    races.push_back({testing_support::RandomRace(random), std::nullopt});
  }
  // Dated, and with a recorded result.
  racecard::TypedRace dated = EdgeRace();
  // 29 February exists in 2024, so the race can be written with a date; in a year without that day
  // it could not.
  dated.year = 2024;
  dated.month = 2;
  dated.day = 29;
  // Two finishes for EdgeRace's two runners. The second did not run, so its placing and price stay
  // empty, which is how they read back.
  races.push_back(
      {dated, race::RaceResult{6, 2147483647, {{true, -32768, {0, 32767}}, {false, 0, {}}}}});
  for (int n = 0; n < 50; ++n) {
    racecard::TypedRace race = testing_support::RandomRace(random);
    // The last year is 1 + 49 * 199 = 9752, which stays below the 9999 a date may have.
    race.year = static_cast<int16_t>(1 + n * 199);
    // Day 28 at most exists in each month of any year, so these races are all written with a date.
    race.day = static_cast<int16_t>(1 + n % 28);
    race.month = static_cast<int16_t>(1 + n % 12);
    race::RaceResult result{static_cast<int16_t>(1 + n % 6), n * 1000, {}};
    // A finish for each runner, since a runner without one would be written as a non-runner and
    // come back with a finish the result did not have.
    for (std::size_t i = 0; i < race.runners.size(); ++i) {
      // Runners 1, 4, 7 and so on, counted from 0, did not run. They need placing 0 and an empty
      // price, because the file holds neither and the comparison would fail on anything else.
      result.finishes.push_back({i % 3 != 1, static_cast<int16_t>(i % 3 == 1 ? 0 : i),
                                 i % 3 == 1 ? race::Price{} : race::Price{5, 2}});
    }
    races.push_back({race, result});
  }
  for (const Written& race : races) {
    const std::string written = WriteRaceFile(race.race, race.result);
    const ReadResult read = ReadRaceFile(written, "w.toml");
    // Must stop the test on failure, as the next lines use the race.
    ASSERT_TRUE(read.race) << written << ::testing::PrintToString(read.faults);
    EXPECT_EQ(*read.race, race.race) << written;
    EXPECT_EQ(read.result, race.result) << written;
    // Uses what was read, not what was first written, so the text has to follow from the file's
    // content alone.
    EXPECT_EQ(WriteRaceFile(*read.race, read.result), written);
  }
}

TEST(WriteRaceFile, WritesTheDateWithItsYearAndTheResultWhenKnown) {
  racecard::TypedRace race{racecard::kFlat, "CATTERICK", 15, 6, "2.30", 8, {}};
  race.runners.push_back({"SEA BIRD", 3, 126, 4, race::Price{9, 2}, {}});
  race.runners.push_back({"NO FORM", 3, 122, 0, std::nullopt, {}});
  // The result below has two finishes for three runners. This third one has none and is written as
  // ran = false.
  race.runners.push_back({"LATE", 3, 122, 0, std::nullopt, {}});
  race.year = 2026;
  const race::RaceResult result{4, 5000, {{true, 1, {5, 1}}, {false, 0, {}}}};
  // With the year known, one date line takes the place of day and month. 122 pounds is 8 * 14 + 10
  // and so 8-10. A draw of 0 and a missing price are left out, not written as empty values, and
  // the non-runners get no placing and no sp.
  const std::string expected =
      "# TURFOMEX race file: one race as typed, the runners in card order and each\n"
      "# runner's past races most recent first (a runner without any has no record).\n"
      "turfomex = 1\n"
      "\n[race]\ntype = \"flat\"\ncourse = \"CATTERICK\"\ndate = 2026-06-15\n"
      "time = \"2.30\"\nfurlongs = 8\n"
      "\n[result]\ngoing = 4\nprize = 5000\n"
      "\n[[runners]]\nname = \"SEA BIRD\"\nage = 3\nweight = \"9-0\"\ndraw = 4\nprice = \"9/2\"\n"
      "placing = 1\nsp = \"5/1\"\n"
      "\n[[runners]]\nname = \"NO FORM\"\nage = 3\nweight = \"8-10\"\nran = false\n"
      "\n[[runners]]\nname = \"LATE\"\nage = 3\nweight = \"8-10\"\nran = false\n";
  EXPECT_EQ(WriteRaceFile(race, result), expected);

  // A day that is no date of that year is written as day and month.
  race.day = 31;
  race.month = 2;
  const std::string written = WriteRaceFile(race);
  EXPECT_NE(written.find("\nday = 31\nmonth = 2\n"), std::string::npos) << written;
  // The word is looked for in the whole text, so not even a comment may hold it.
  EXPECT_EQ(written.find("date"), std::string::npos) << written;
}

TEST(WriteRaceFile, WritesEachControlCharacterOfATextAsABlank) {
  // The reader refuses a text with a control character, so a race written with one could not be
  // read again. The writer gives up the character to keep the file readable.
  racecard::TypedRace race{racecard::kFlat, "CAT\tTERICK\x1b", 15, 6, "2.30\r\n", 8, {}};
  racecard::TypedRunner runner{"SEA\x1b[31mBIRD\u009b\u2028\x7f", 3, 126, 0, std::nullopt, {}};
  runner.form.push_back({1, 6, "RED\u2029CAR\x01", 8, 5000, 3, 1, {2, 1}});
  race.runners.push_back(runner);
  const ReadResult read = ReadRaceFile(WriteRaceFile(race), "w.toml");
  ASSERT_TRUE(read.race) << ::testing::PrintToString(read.faults);
  EXPECT_EQ(read.race->course, "CAT TERICK ");
  // The carriage return and the line end become a blank each, and neither is trimmed away.
  EXPECT_EQ(read.race->time, "2.30  ");
  // The three blanks at the end stand for U+009B, U+2028 and delete. These take two, three and one
  // bytes, so the count goes by characters.
  EXPECT_EQ(read.race->runners[0].name, "SEA [31mBIRD   ");
  EXPECT_EQ(read.race->runners[0].form[0].course, "RED CAR ");
}

TEST(WriteRaceFile, WritesTheKeysInTheirFixedOrder) {
  // No year is set, so day and month are written each on its own line and there is no date.
  racecard::TypedRace race{racecard::kFlat, "CATTERICK", 15, 6, "2.30", 8, {}};
  racecard::TypedRunner runner{"SEA BIRD", 3, 126, 4, race::Price{9, 2}, {}};
  runner.form.push_back({1, 6, "REDCAR", 8, 5000, 3, 1, {2, 1}});
  // Day and month 0 are left out, since the reader refuses a date on a later past race. The price
  // 1/1 is written as such and not as evens.
  runner.form.push_back({0, 0, "YORK", 7, 0, 5, 0, {1, 1}});
  race.runners.push_back(runner);
  race.runners.push_back({"NO FORM", 3, 122, 0, std::nullopt, {}});
  // The header comment, the blank lines and the order of the keys are all part of what is
  // compared. A runner's past races follow it at once, before the next runner, because
  // [[runners.form]] belongs to the last [[runners]] above it.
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

/*
 * Calls each past-race question on its own and checks its wording, colour and cursor row, along
 * with the value it leaves in the entry. A question reads lines until one is acceptable, then
 * stores the result in the race record whose number it is given; the date is the exception and
 * goes to record 1. The tables pair typed lines with the stored value, and a refused answer stands
 * in front of the accepted one. Row() shows the screen without trailing blanks, while the
 * transcript keeps them, so the same prompt can be spelt differently in two tests.
 */
#include "screens/form/past_race_questions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "screens/form/form_fixture.h"
#include "support/lines.h"

namespace form {
namespace {

constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kMagenta = 5;

using testing_support::Count;

// Day and month are checked separately: 0 and 32 bring the day prompt back, and the refused month
// 13 repeats the month prompt without asking for the day again. The stored number is (12 - 1) * 30
// + 31 = 361.
TEST(AskRaceDate, AsksAgainWithoutAMessageUntilDayAndMonthAreInRange) {
  FormFixture f;
  f.Type({"0", "32", "31", "13", "12"});
  screens::form::AskRaceDate(f.con, f.colour, f.entry);
  EXPECT_EQ(f.Row(1), "Please type in the date of the race...");
  EXPECT_EQ(f.Row(2), "         day of the month, 1 to 31 ..0");
  EXPECT_EQ(f.Row(3), "         day of the month, 1 to 31 ..32");
  EXPECT_EQ(f.Row(4), "         day of the month, 1 to 31 ..31");
  EXPECT_EQ(f.Row(5), "         month, 1 to 12 ..13");
  EXPECT_EQ(f.Row(6), "         month, 1 to 12 ..12");
  // The cursor is directly below the accepted month, so the question adds no empty line of its
  // own. The course question supplies that gap by starting with one.
  EXPECT_EQ(f.con.screen().CursorRow(), 7);
  EXPECT_EQ(f.TextColourAt(1, 1), kBlack);
  EXPECT_EQ(f.TextColourAt(10, 4), kBlack);
  EXPECT_EQ(f.entry.pastRaceDay, 31);
  EXPECT_EQ(f.entry.pastRaceMonth, 12);
  EXPECT_EQ(f.entry.races[1].dayNumber, 361);
}

// The day is checked against 31 whatever the month, so 31/2 is taken and becomes (2 - 1) * 30 + 31
// = 61, the same number that 1/3 would give.
TEST(AskRaceDate, AlwaysSetsRaceOnesDateAndAcceptsDaysThatDoNotExist) {
  struct Case {
    const char* day;
    const char* month;
    int16_t dayNumber;
  };
  for (const Case& c : {Case{"1", "1", 1}, Case{"31", "2", 61}, Case{"15", "6", 165}}) {
    FormFixture f;
    f.entry.raceCount = 2;  // as when line 1 of race 2 is amended
    f.Type({c.day, c.month});
    screens::form::AskRaceDate(f.con, f.colour, f.entry);
    EXPECT_EQ(f.entry.races[1].dayNumber, c.dayNumber) << c.day << '/' << c.month;
    EXPECT_EQ(f.entry.races[2].dayNumber, 0);
    EXPECT_EQ(f.device.keysLeft(), 0u);
  }
}

// The listed flag is the expected outcome of comparing the typed name with the fixture's course
// list.
struct CourseCase {
  const char* typed;
  bool listed;
};

// GoogleTest finds this function through the namespace of CourseCase, so the two must stay
// together. The brackets make a leading or trailing blank visible in a failure message.
void PrintTo(const CourseCase& c, std::ostream* out) {
  *out << '[' << c.typed << ']';
}

// The class is empty because each case builds its own FormFixture inside the test body.
class AskCourseCases : public ::testing::TestWithParam<CourseCase> {};

TEST_P(AskCourseCases, ComparesTheNameExactlyAsTyped) {
  const CourseCase& c = GetParam();
  FormFixture f;
  // The flag starts as the opposite of the expected result, so the question has to write it in
  // both directions; leaving it alone on an unlisted name would fail.
  f.entry.races[2].onCourseList = !c.listed;
  f.Type({c.typed});
  screens::form::AskCourse(f.con, f.colour, f.courses, f.entry, 2);
  EXPECT_EQ(f.entry.races[2].onCourseList, c.listed);
  // Only the record asked for may change, which is why race 2 is used and race 1 is checked.
  EXPECT_FALSE(f.entry.races[1].onCourseList);
  EXPECT_EQ(f.entry.pastCourseName, c.typed);
}

// Case, a blank at either end and a shortened name each make a listed course unlisted. An empty
// line is accepted as a name too and is not asked again.
INSTANTIATE_TEST_SUITE_P(
    Names, AskCourseCases,
    ::testing::Values(CourseCase{"CARTMEL", true}, CourseCase{"FONTWELL PARK", true},
                      CourseCase{"FAKENHAM", true}, CourseCase{"Cartmel", false},
                      CourseCase{"CARTMEL ", false}, CourseCase{" CARTMEL", false},
                      CourseCase{"FONTWELL", false}, CourseCase{"", false}));

TEST(AskCourse, WritesAnEmptyLineBeforeAndAfterInMagenta) {
  FormFixture f;
  f.Type({"ASCOT"});
  screens::form::AskCourse(f.con, f.colour, f.courses, f.entry, 1);
  EXPECT_EQ(f.Row(1), "");
  EXPECT_EQ(f.Row(2), "Please type in the name of the course ... ASCOT");
  EXPECT_EQ(f.Row(3), "");
  EXPECT_EQ(f.con.screen().CursorRow(), 4);
  EXPECT_EQ(f.TextColourAt(1, 2), kMagenta);
  EXPECT_EQ(f.TextColourAt(43, 2), kMagenta);  // the echo of the answer
}

// lessThanMile is the letter expected in the entry afterwards. It keeps the case in which it was
// typed, and is N where the question is not asked.
struct DistanceCase {
  char flatAnswer;
  std::vector<std::string> lines;
  int16_t distance;
  char lessThanMile;
};

void PrintTo(const DistanceCase& c, std::ostream* out) {
  *out << "flat " << c.flatAnswer;
  for (const std::string& line : c.lines) {
    *out << " [" << line << ']';
  }
}

class AskDistanceCases : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(AskDistanceCases, GivesTheDistanceInFurlongs) {
  const DistanceCase& c = GetParam();
  FormFixture f;
  for (const std::string& line : c.lines) {
    f.device.TypeLine(line);
  }
  screens::form::AskDistance(f.con, f.colour, c.flatAnswer, f.entry, 3);
  EXPECT_EQ(f.entry.races[3].distance, c.distance);
  // 2 is the untouched value of a record, so this shows that nothing but record 3 was written.
  EXPECT_EQ(f.entry.races[1].distance, 2);
  EXPECT_EQ(f.entry.pastLessThanMile, c.lessThanMile);
  EXPECT_EQ(f.device.keysLeft(), 0u);
}

// Miles count as 8 furlongs, so N, 1, 4 gives 1 * 8 + 4 = 12. The limits are those of int16_t:
// 4096 miles make 32768 and are refused, while 4095 miles 7 furlongs make 32767 and pass. Below
// zero, -5000 miles make -40000 and are refused, and -4096 make exactly -32768. The sum must
// therefore be worked out in a wider type before it is checked.
INSTANTIATE_TEST_SUITE_P(
    Answers, AskDistanceCases,
    ::testing::Values(DistanceCase{'Y', {"Y", "7"}, 7, 'Y'}, DistanceCase{'y', {"y", "5"}, 5, 'y'},
                      DistanceCase{'Y', {"N", "1", "4"}, 12, 'N'},
                      DistanceCase{'Y', {"n", "2", "0"}, 16, 'n'},
                      DistanceCase{'Y', {"maybe", "Y", "6"}, 6, 'Y'},
                      // Jumps races: no question, always miles and furlongs.
                      DistanceCase{'N', {"2", "4"}, 20, 'N'},
                      DistanceCase{'n', {"3", "1"}, 25, 'N'},
                      // Any whole numbers are taken that make a 16-bit distance; a pair
                      // that does not is asked again.
                      DistanceCase{'N', {"0", "-3"}, -3, 'N'},
                      DistanceCase{'N', {"4096", "0", "4095", "7"}, 32767, 'N'},
                      DistanceCase{'N', {"-5000", "0", "-4096", "0"}, -32768, 'N'}));

TEST(AskDistance, AsksMilesThenFurlongsInBlue) {
  FormFixture f;
  f.Type({"N", "1", "4"});
  screens::form::AskDistance(f.con, f.colour, 'Y', f.entry, 1);
  EXPECT_EQ(f.Row(1), "Was the distance less than one mile? ... y/n N");
  EXPECT_EQ(f.Row(2), "");
  EXPECT_EQ(f.Row(3), "please type in the distance in miles(enter) followed by furlongs(enter)");
  EXPECT_EQ(f.Row(4), "");
  EXPECT_EQ(f.Row(5), "         ...number of miles (enter) 1");
  EXPECT_EQ(f.Row(6), "");
  EXPECT_EQ(f.Row(7), "         ...number of furlongs (enter) 4");
  EXPECT_EQ(f.Row(8), "");
  EXPECT_EQ(f.con.screen().CursorRow(), 9);
  EXPECT_EQ(f.TextColourAt(1, 1), kBlue);
  EXPECT_EQ(f.TextColourAt(10, 7), kBlue);
  EXPECT_EQ(f.entry.pastMiles, 1);
  EXPECT_EQ(f.entry.pastFurlongs, 4);
}

// 4096 * 8 + 0 = 32768 is one too many for the record. The range check needs both numbers, so a
// refusal goes back to miles, and the instruction in row 1 is not repeated. The accepted pair
// gives 2 * 8 + 1 = 17, and pastMiles and pastFurlongs hold that pair and not the refused one.
TEST(AskDistance, MilesAndFurlongsBeyondSixteenBitsAreAskedAgainWithoutAMessage) {
  FormFixture f;
  f.Type({"4096", "0", "2", "1"});
  screens::form::AskDistance(f.con, f.colour, 'N', f.entry, 1);
  EXPECT_EQ(f.Row(3), "         ...number of miles (enter) 4096");
  EXPECT_EQ(f.Row(5), "         ...number of furlongs (enter) 0");
  EXPECT_EQ(f.Row(7), "         ...number of miles (enter) 2");
  EXPECT_EQ(f.Row(9), "         ...number of furlongs (enter) 1");
  EXPECT_EQ(f.Row(10), "");
  EXPECT_EQ(f.con.screen().CursorRow(), 11);
  EXPECT_EQ(f.entry.races[1].distance, 17);
  EXPECT_EQ(f.entry.pastMiles, 2);
  EXPECT_EQ(f.entry.pastFurlongs, 1);
}

// The furlong prompt has its own wording here, beginning with Distance, and the number typed is
// the distance with nothing added.
TEST(AskDistance, UnderAMileAsksFurlongsAlone) {
  FormFixture f;
  f.Type({"Y", "7"});
  screens::form::AskDistance(f.con, f.colour, 'Y', f.entry, 1);
  EXPECT_EQ(f.Row(3), "Distance ...number of furlongs (enter) 7");
  EXPECT_EQ(f.Row(4), "");
  EXPECT_EQ(f.con.screen().CursorRow(), 5);
}

// The review chooses between its furlong and mile wording by pastLessThanMile. A Y left standing
// would show a jumps distance in the wrong form, so the question has to set N even though it asks
// nothing.
TEST(AskDistance, JumpsRaceHasNoUnderAMileQuestion) {
  FormFixture f;
  f.entry.pastLessThanMile = 'Y';  // left over from a Flat race
  f.Type({"2", "4"});
  screens::form::AskDistance(f.con, f.colour, 'N', f.entry, 1);
  EXPECT_EQ(f.Row(1), "please type in the distance in miles(enter) followed by furlongs(enter)");
  EXPECT_EQ(f.entry.pastLessThanMile, 'N');
}

// The two counts tell apart the two ways an answer is refused, each with its own message.
// negatives has a default so that most rows can leave it out.
struct ValueCase {
  std::vector<std::string> lines;
  int32_t value;
  int refusals;  // answers that were no whole number
  int negatives = 0;
};

void PrintTo(const ValueCase& c, std::ostream* out) {
  for (const std::string& line : c.lines) {
    *out << '[' << line << ']';
  }
}

class AskValueCases : public ::testing::TestWithParam<ValueCase> {};

TEST_P(AskValueCases, ReadsAThirtyTwoBitWholeNumber) {
  const ValueCase& c = GetParam();
  FormFixture f;
  for (const std::string& line : c.lines) {
    f.device.TypeLine(line);
  }
  screens::form::AskValue(f.con, f.colour, f.entry, 2);
  EXPECT_EQ(f.entry.races[2].prizeValue, c.value);
  EXPECT_EQ(f.device.keysLeft(), 0u);
  const std::vector<std::string> lines = f.TranscriptLines();
  // The trailing blank belongs to the message as written. Without it the count would be 0, because
  // transcript lines are compared whole.
  EXPECT_EQ(Count(lines, "The program is expecting a whole number ... "), c.refusals);
  EXPECT_EQ(Count(lines, "A prize value cannot be negative. Please type it again."), c.negatives);
}

// Leading blanks, a plus sign and words after a blank are allowed, and empty lines are passed over
// without a message. A comma, a letter straight after the digits or a number beyond 32 bits is
// refused as no whole number. -2147483648 still fits in 32 bits, so it counts as a negative and
// not as a refusal, whereas -2147483649 does not fit.
INSTANTIATE_TEST_SUITE_P(
    Values, AskValueCases,
    ::testing::Values(ValueCase{{"5000"}, 5000, 0}, ValueCase{{"70000"}, 70000, 0},
                      ValueCase{{"2147483647"}, 2147483647, 0}, ValueCase{{"0"}, 0, 0},
                      ValueCase{{"-1", "0"}, 0, 0, 1},
                      ValueCase{{"-2147483648", "-5000", "+5000"}, 5000, 0, 2},
                      ValueCase{{"  12500 pounds"}, 12500, 0}, ValueCase{{"", "", "9"}, 9, 0},
                      ValueCase{{"1,000", "1000"}, 1000, 1},
                      ValueCase{{"2147483648", "-2147483649", "99999999999999999999", "0"}, 0, 3},
                      ValueCase{{"£5000", "5k", "5000"}, 5000, 2}));

// This refusal takes three rows, the message, the request to try again and an empty one, so the
// repeated prompt stands in row 5.
TEST(AskValue, RefusalWritesTheMessageAndThePromptAgain) {
  FormFixture f;
  f.Type({"1,000", "1000"});
  screens::form::AskValue(f.con, f.colour, f.entry, 1);
  EXPECT_EQ(f.Row(1), "What was the value of the race? ...  1,000");
  EXPECT_EQ(f.Row(2), "The program is expecting a whole number ...");
  EXPECT_EQ(f.Row(3), "Please try again.");
  EXPECT_EQ(f.Row(4), "");
  EXPECT_EQ(f.Row(5), "What was the value of the race? ...  1000");
  EXPECT_EQ(f.Row(6), "");
  EXPECT_EQ(f.con.screen().CursorRow(), 7);
  EXPECT_EQ(f.TextColourAt(1, 5), kBlack);
}

// A negative number is a valid whole number, so it gets past the number check and is refused
// afterwards with a single line. The prompt follows at once in row 3, without the empty row of the
// other refusal.
TEST(AskValue, ANegativeValueIsRefusedWithItsOwnLineAndThePromptAgain) {
  FormFixture f;
  f.Type({"-1", "0"});
  screens::form::AskValue(f.con, f.colour, f.entry, 1);
  EXPECT_EQ(f.Row(1), "What was the value of the race? ...  -1");
  EXPECT_EQ(f.Row(2), "A prize value cannot be negative. Please type it again.");
  EXPECT_EQ(f.Row(3), "What was the value of the race? ...  0");
  EXPECT_EQ(f.Row(4), "");
  EXPECT_EQ(f.con.screen().CursorRow(), 5);
  EXPECT_EQ(f.TextColourAt(1, 2), kBlack);
  EXPECT_EQ(f.entry.races[1].prizeValue, 0);
}

// The record starts at 800, and after either kind of refusal it holds 0. Neither the old value nor
// the refused -800 may be left there while the question is still open.
TEST(AskValue, HoldsZeroWhileTheAnswerIsRefused) {
  for (const char* refused : {"1,000", "-800"}) {
    FormFixture f;
    f.entry.races[1].prizeValue = 800;
    f.Type({refused});
    EXPECT_TRUE(RunsOutOfInput([&] { screens::form::AskValue(f.con, f.colour, f.entry, 1); }))
        << refused;
    EXPECT_EQ(f.entry.races[1].prizeValue, 0) << refused;
  }
}

// A refused code repeats the prompt line alone and not the menu. Code 4 is stored as the score
// 100.
TEST(AskGoing, ShowsTheMenuAndAsksAgainUntilOneToSix) {
  FormFixture f;
  f.Type({"0", "7", "4"});
  screens::form::AskGoing(f.con, f.colour, f.entry, 1);
  const std::vector<std::string> expected = {"What was the going? ...",
                                             "         1 Firm",
                                             "         2 Good/Firm",
                                             "         3 Good",
                                             "         4 Good/Soft",
                                             "         5 Soft",
                                             "         6 Heavy",
                                             "Please type in a number 1 to 6 ... 0",
                                             "Please type in a number 1 to 6 ... 7",
                                             "Please type in a number 1 to 6 ... 4",
                                             ""};
  // The vector counts from 0 and screen rows from 1, hence the + 1.
  for (std::size_t row = 0; row < expected.size(); ++row) {
    EXPECT_EQ(f.Row(static_cast<int>(row) + 1), expected[row]) << "row " << row + 1;
  }
  EXPECT_EQ(f.con.screen().CursorRow(), 12);
  EXPECT_EQ(f.TextColourAt(1, 1), kMagenta);
  EXPECT_EQ(f.TextColourAt(1, 10), kMagenta);
  EXPECT_EQ(f.entry.races[1].goingScore, 100);
}

TEST(AskGoing, StoresTheScoreOfEachCode) {
  // Entry 0 only fills the place of a code that does not exist, so that the codes 1 to 6 can index
  // the array directly.
  const uint8_t scores[] = {0, 10, 30, 60, 100, 140, 170};
  for (int code = 1; code <= 6; ++code) {
    FormFixture f;
    f.device.TypeLine(std::to_string(code));
    screens::form::AskGoing(f.con, f.colour, f.entry, 3);
    EXPECT_EQ(f.entry.races[3].goingScore, scores[code]) << code;
  }
}

// The number is not checked against the list, so even -2 is stored as typed. Code that reads
// placing cannot count on a range.
TEST(AskResult, TakesAnyWholeNumberAfterTheList) {
  FormFixture f;
  f.Type({"-2"});
  screens::form::AskResult(f.con, f.colour, f.entry, 2, screens::form::QuestionUse::kFirstEntry);
  const std::vector<std::string> expected = {"What was the result? ...",
                                             "       1 First",
                                             "       2 Second",
                                             "       3 Third",
                                             "       4 Fourth",
                                             "       etc ...",
                                             "       0 Fell, Unseated, Pulled up, etc",
                                             "Please type in a number  ... -2",
                                             ""};
  for (std::size_t row = 0; row < expected.size(); ++row) {
    EXPECT_EQ(f.Row(static_cast<int>(row) + 1), expected[row]) << "row " << row + 1;
  }
  EXPECT_EQ(f.con.screen().CursorRow(), 10);
  EXPECT_EQ(f.TextColourAt(1, 1), kBlue);
  EXPECT_EQ(f.TextColourAt(1, 8), kBlue);
  EXPECT_EQ(f.entry.races[2].placing, -2);
}

// The wording depends on QuestionUse: a first entry has two blanks before the dots and an
// amendment has one. The list above the prompt takes the same seven rows in both, which puts the
// prompt in row 8.
TEST(AskResult, TheAmendmentPromptHasOneBlankBeforeTheDots) {
  FormFixture f;
  f.Type({"15"});
  screens::form::AskResult(f.con, f.colour, f.entry, 1, screens::form::QuestionUse::kAmendment);
  EXPECT_EQ(f.Row(8), "Please type in a number ... 15");
  EXPECT_EQ(f.entry.races[1].placing, 15);
}

// The numerator is read first, and the cursor simply moves to the next row for the denominator.
// The chance is 100 * 2 / (5 + 2) = 28.57, cut to 28, and it goes to record 2 while record 1 keeps
// its -1.
TEST(AskStartingPrice, ReadsTwoNumbersWithNoPromptBetween) {
  FormFixture f;
  f.Type({"5", "2"});
  screens::form::AskStartingPrice(f.con, f.colour, f.runners.name[1], f.entry, 2);
  EXPECT_EQ(f.Row(1), "What was the Starting Price for DESERT ORCHID?");
  EXPECT_EQ(f.Row(2), "    type in the odds in the form <number> (enter) <number> (enter)");
  EXPECT_EQ(f.Row(3), "5");
  EXPECT_EQ(f.Row(4), "2");
  EXPECT_EQ(f.con.screen().CursorRow(), 5);
  EXPECT_EQ(f.TextColourAt(1, 1), kBlack);
  EXPECT_EQ(f.TextColourAt(1, 3), kBlack);
  EXPECT_EQ(f.entry.spNumerator, 5);
  EXPECT_EQ(f.entry.spDenominator, 2);
  EXPECT_EQ(f.entry.races[2].spChance, 28);
  EXPECT_EQ(f.entry.races[1].spChance, -1);
}

// 0/0 and 5/-5 both add up to 0, which the chance would have to be divided by. -101/1 would give
// 100 * 1 / (-101 + 1) = -1, the value that marks a record without a race. 100/30 is sound: 100 *
// 30 / 130 = 23.07, cut to 23.
TEST(AskStartingPrice, OddsThatCannotBeRightAreAskedAgain) {
  FormFixture f;
  f.Type({"0", "0", "5", "-5", "-101", "1", "100", "30"});
  screens::form::AskStartingPrice(f.con, f.colour, f.runners.name[1], f.entry, 1);
  const std::vector<std::string> expected = {
      "What was the Starting Price for DESERT ORCHID?",
      "    type in the odds in the form <number> (enter) <number> (enter)",
      "0",
      "0",
      "Those odds cannot be right. Please type them again.",
      "    type in the odds in the form <number> (enter) <number> (enter)",
      "5",
      "-5",
      "Those odds cannot be right. Please type them again.",
      "    type in the odds in the form <number> (enter) <number> (enter)",
      "-101",
      "1",
      "Those odds cannot be right. Please type them again.",
      "    type in the odds in the form <number> (enter) <number> (enter)",
      "100",
      "30"};
  // A refusal writes its own line and then the instruction again, but not the question with the
  // horse's name. Both numbers are read before the pair is judged, so a bad pair costs two
  // answers.
  EXPECT_EQ(f.TranscriptLines(), expected);
  EXPECT_EQ(f.entry.races[1].spChance, 23);
  EXPECT_EQ(f.entry.spNumerator, 100);
  EXPECT_EQ(f.entry.spDenominator, 30);
}

// Odds typed on one line as 5/2 fail as a number before any pair exists, so the message differs
// from the one for odds that cannot be right. Reading then goes on with 5 and 2.
TEST(AskStartingPrice, ANumberThatIsNotWholeGetsTheWholeNumberMessage) {
  FormFixture f;
  f.Type({"5/2", "5", "2"});
  screens::form::AskStartingPrice(f.con, f.colour, f.runners.name[1], f.entry, 1);
  EXPECT_EQ(f.Row(4), "The program is expecting a whole number ...");
  EXPECT_EQ(f.entry.races[1].spChance, 28);
}

}  // namespace
}  // namespace form

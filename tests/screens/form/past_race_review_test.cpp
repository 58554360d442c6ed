/*
 * Drives the review of a typed race: it is shown as numbered lines, and the typist may amend one
 * line at a time until satisfied. An accepted amendment runs the matching question on a cleared
 * screen and then writes the review again, so the loop ends only when the amendment question is
 * declined. Tests of the display stop the loop by letting the input run out at that question,
 * which leaves the finished review on the screen. The review reads both the race record and the
 * last typed answers in the entry, so the fixture has to fill the two consistently.
 */
#include "screens/form/past_race_review.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "screens/form/form_fixture.h"
#include "support/cartmel_review.h"

namespace form {
namespace {

constexpr int kRed = 4;
// The screen reports a background of 15 as 7, so the tests set 15 and compare with 7.
constexpr int kWhiteBackground = 7;  // white (15) as a background

// Race 1 as typed: 5/6 at CARTMEL, 7 furlongs, 5000, Good, won at 5/2; and a
// race 2 at an unlisted course.
struct ReviewFixture : FormFixture {
  // The review is called directly here, with no questions before it, so both the typed answers and
  // the records must be in place first. The same values are described by CartmelReview().
  ReviewFixture() {
    entry.raceCount = 1;
    entry.pastRaceDay = 5;
    entry.pastRaceMonth = 6;
    entry.pastCourseName = "CARTMEL";
    entry.pastLessThanMile = 'Y';
    entry.spNumerator = 5;
    entry.spDenominator = 2;
    // The values go by position: day number, listed course, distance in furlongs, prize, going
    // score, placing and chance. 60 is the score of Good, and 28 is 100 * 2 / 7 for odds of 5/2.
    entry.races[1] = PastRace{156, true, 7, 5000, 60, 1, 28};
    // Race 2 differs in having no day number and an unlisted course, so an amendment can be seen
    // to change either one.
    entry.races[2] = PastRace{0, false, 7, 5000, 60, 1, 28};
    con.SetBackground(15);
    con.SetTextColour(kRed);
  }

  void Review(int16_t k) {
    screens::form::ReviewPastRace(con, card, colour, courses, runners, 1, k, entry);
  }
  // Reviews race k until the typed lines run out at the next question.
  bool ReviewUntilInputEnds(int16_t k) {
    return RunsOutOfInput([&] { Review(k); });
  }
};

// The question belongs in row 23 and two empty rows complete the screen, so CartmelReview() has to
// supply exactly 22 rows. The lambda runs once, to fill a vector that can then stay const.
const std::vector<std::string> kRaceOneReview = [] {
  std::vector<std::string> rows = testing_support::CartmelReview();
  rows.insert(rows.end(), {"Do you wish to amend any of this information? ... y/n", "", ""});
  return rows;
}();

std::vector<std::string> Rows(const FormFixture& f) {
  std::vector<std::string> rows;
  for (int row = 1; row <= screen::kScreenRows; ++row) {
    rows.push_back(f.Row(row));
  }
  return rows;
}

TEST(ReviewPastRace, ShowsTheSevenNumberedLinesInRedOnWhite) {
  ReviewFixture f;
  ASSERT_TRUE(f.ReviewUntilInputEnds(1));
  EXPECT_EQ(Rows(f), kRaceOneReview);
  for (int row : {1, 3, 7, 19, 23}) {
    EXPECT_EQ(f.TextColourAt(1, row), kRed) << row;
    EXPECT_EQ(f.BackgroundAt(1, row), kWhiteBackground) << row;
  }
}

// The date line stays in the review of a later race so that the numbering 1 to 7 does not shift.
// The course shown is the last one typed, held once in the entry and not per race.
TEST(ReviewPastRace, FurtherRacesNeedNoDate) {
  ReviewFixture f;
  ASSERT_TRUE(f.ReviewUntilInputEnds(2));
  EXPECT_EQ(f.Row(7), "1 Race Date ... not needed");
  EXPECT_EQ(f.Row(9), "2 Course ... CARTMEL");
}

// Under a mile the line takes its number from the record's distance; otherwise it takes pastMiles
// and pastFurlongs. Numbers are padded to two places, so 7 gets an extra blank and 12 does not,
// and 100 miles simply take more room.
TEST(ReviewPastRace, ShowsTheDistanceAsItWasAsked) {
  struct Case {
    char lessThanMile;
    int16_t distance;
    int16_t miles;
    int16_t furlongs;
    const char* line;
  };
  // The distances agree with the pairs, such as 2 * 8 + 10 = 26 and 100 * 8 - 1 = 799. Furlongs of
  // 8 or more and negative ones are shown as typed and not carried into miles.
  for (const Case& c : {Case{'Y', 7, 0, 0, "3  Distance ... 7 furlongs"},
                        Case{'y', 12, 0, 0, "3  Distance ...12 furlongs"},
                        Case{'N', 12, 1, 4, "3  Distance ... 1 miles 4 furlongs"},
                        Case{'n', 26, 2, 10, "3  Distance ... 2 miles10 furlongs"},
                        Case{'N', 799, 100, -1, "3  Distance ...100 miles-1 furlongs"}}) {
    ReviewFixture f;
    f.entry.pastLessThanMile = c.lessThanMile;
    f.entry.races[1].distance = c.distance;
    f.entry.pastMiles = c.miles;
    f.entry.pastFurlongs = c.furlongs;
    ASSERT_TRUE(f.ReviewUntilInputEnds(1));
    EXPECT_EQ(f.Row(11), c.line);
  }
}

// The record keeps the score and not the menu code, so the name has to be found from the score. A
// changed score needs a change here and in the going question together.
TEST(ReviewPastRace, NamesTheGoingOfEachScore) {
  struct Case {
    uint8_t score;
    const char* line;
  };
  for (const Case& c : {Case{10, "5 Going ... FIRM"}, Case{30, "5 Going ... GOOD/FIRM"},
                        Case{60, "5 Going ... GOOD"}, Case{100, "5 Going ... GOOD/SOFT"},
                        Case{140, "5 Going ... SOFT"}, Case{170, "5 Going ... HEAVY"}}) {
    ReviewFixture f;
    f.entry.races[1].goingScore = c.score;
    ASSERT_TRUE(f.ReviewUntilInputEnds(1));
    EXPECT_EQ(f.Row(15), c.line);
  }
}

TEST(ReviewPastRace, DecliningLeavesACleanScreenInRed) {
  for (const char* answer : {"N", "n"}) {
    ReviewFixture f;
    // Another colour is set first, so the red checked at the end must come from the review itself
    // and not from the fixture.
    f.con.SetTextColour(2);
    f.Type({"maybe", answer});
    f.Review(1);
    EXPECT_EQ(f.device.keysLeft(), 0u);
    EXPECT_EQ(f.con.screen().Text(), std::string(screen::kScreenRows, '\n'));
    EXPECT_EQ(f.con.screen().CursorRow(), 1);
    EXPECT_EQ(f.con.screen().attributes().text, kRed);
    EXPECT_EQ(f.BackgroundAt(80, 25), kWhiteBackground);
  }
}

// lines holds the answer Y, the number of the review line and then the answers to that question.
// field picks the stored value to compare; it is a plain function pointer, so its lambdas may not
// capture anything, and int32_t is wide enough for flags, scores and prizes alike.
struct AmendCase {
  const char* name;
  int16_t k;
  char flatAnswer;
  std::vector<std::string> lines;
  int row;  // the review row the amendment shows on
  std::string rowText;
  int32_t (*field)(const screens::form::FormEntry&);
  int32_t value;
};

void PrintTo(const AmendCase& c, std::ostream* out) {
  *out << c.name;
}

class ReviewAmendments : public ::testing::TestWithParam<AmendCase> {};

TEST_P(ReviewAmendments, ChangeTheLineAndShowTheReviewAgain) {
  const AmendCase& c = GetParam();
  ReviewFixture f;
  f.card.flatAnswer = c.flatAnswer;
  for (const std::string& line : c.lines) {
    f.device.TypeLine(line);
  }
  // The queued lines end with the amendment, so the input runs out at the question below the
  // second review, and the screen then shows the amended state.
  ASSERT_TRUE(f.ReviewUntilInputEnds(c.k));
  EXPECT_EQ(f.device.keysLeft(), 0u);
  EXPECT_EQ(c.field(f.entry), c.value);
  // The review is written again from the top with the new value.
  EXPECT_EQ(f.Row(1), "The information for that race is as follows:-");
  EXPECT_EQ(f.Row(c.row), c.rowText);
  EXPECT_EQ(f.Row(23), "Do you wish to amend any of this information? ... y/n");
  EXPECT_EQ(f.TextColourAt(1, c.row), kRed);
  // The wait belongs to a wrong line number alone; a valid amendment goes straight back to the
  // review.
  EXPECT_TRUE(f.device.pauses().empty());
}

// The date cases give (12 - 1) * 30 + 31 = 361 and (4 - 1) * 30 + 3 = 93, and from race 2 the new
// date still goes to record 1. With flatAnswer N the distance has no under-a-mile answer in front.
// For the price, 0/0 is refused and 11/10 gives 100 * 10 / 21 = 47, while 1/0 is accepted with a
// chance of 0. The last argument turns each name into part of a test name, so names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReviewAmendments,
    ::testing::Values(
        AmendCase{"Date",
                  1,
                  'Y',
                  {"Y", "1", "31", "12"},
                  7,
                  "1 Race Date ... 31/12",
                  [](const screens::form::FormEntry& e) -> int32_t { return e.races[1].dayNumber; },
                  361},
        AmendCase{"DateFromRaceTwo",
                  2,
                  'Y',
                  {"Y", "1", "3", "4"},
                  7,
                  "1 Race Date ... not needed",
                  [](const screens::form::FormEntry& e) -> int32_t { return e.races[1].dayNumber; },
                  93},
        AmendCase{"RaceTwoKeepsNoDate",
                  2,
                  'Y',
                  {"Y", "1", "3", "4"},
                  7,
                  "1 Race Date ... not needed",
                  [](const screens::form::FormEntry& e) -> int32_t { return e.races[2].dayNumber; },
                  0},
        AmendCase{
            "CourseToUnlisted",
            1,
            'Y',
            {"y", "2", "Cartmel"},
            9,
            "2 Course ... Cartmel",
            [](const screens::form::FormEntry& e) -> int32_t { return e.races[1].onCourseList; },
            0},
        AmendCase{
            "CourseToListed",
            2,
            'Y',
            {"Y", "2", "PLUMPTON"},
            9,
            "2 Course ... PLUMPTON",
            [](const screens::form::FormEntry& e) -> int32_t { return e.races[2].onCourseList; },
            1},
        AmendCase{"DistanceInMiles",
                  1,
                  'Y',
                  {"Y", "3", "N", "1", "4"},
                  11,
                  "3  Distance ... 1 miles 4 furlongs",
                  [](const screens::form::FormEntry& e) -> int32_t { return e.races[1].distance; },
                  12},
        AmendCase{"DistanceInFurlongs",
                  1,
                  'Y',
                  {"Y", "3", "Y", "6"},
                  11,
                  "3  Distance ... 6 furlongs",
                  [](const screens::form::FormEntry& e) -> int32_t { return e.races[1].distance; },
                  6},
        AmendCase{"DistanceOverJumps",
                  1,
                  'N',
                  {"Y", "3", "2", "0"},
                  11,
                  "3  Distance ... 2 miles 0 furlongs",
                  [](const screens::form::FormEntry& e) -> int32_t { return e.races[1].distance; },
                  16},
        AmendCase{
            "Value",
            1,
            'Y',
            {"Y", "4", "1,000", "250000"},
            13,
            "4 Value ... 250000",
            [](const screens::form::FormEntry& e) -> int32_t { return e.races[1].prizeValue; },
            250000},
        AmendCase{
            "Going",
            1,
            'Y',
            {"Y", "5", "0", "6"},
            15,
            "5 Going ... HEAVY",
            [](const screens::form::FormEntry& e) -> int32_t { return e.races[1].goingScore; },
            170},
        AmendCase{"Result",
                  1,
                  'Y',
                  {"Y", "6", "0"},
                  17,
                  "6 Result ... 0",
                  [](const screens::form::FormEntry& e) -> int32_t { return e.races[1].placing; },
                  0},
        AmendCase{"StartingPrice",
                  1,
                  'Y',
                  {"Y", "7", "0", "0", "11", "10"},
                  19,
                  "7 Starting Price ... 11/10",
                  [](const screens::form::FormEntry& e) -> int32_t { return e.races[1].spChance; },
                  47},
        AmendCase{"StartingPriceOfRaceTwo",
                  2,
                  'Y',
                  {"Y", "7", "1", "0"},
                  19,
                  "7 Starting Price ... 1/0",
                  [](const screens::form::FormEntry& e) -> int32_t { return e.races[2].spChance; },
                  0}),
    [](const ::testing::TestParamInfo<AmendCase>& param) { return std::string(param.param.name); });

// Row 1 shows that the review was cleared before the question was written, and the single blank
// before the dots shows that the amendment wording is in use.
TEST(ReviewPastRace, TheAmendmentQuestionStandsAloneOnACleanScreen) {
  ReviewFixture f;
  f.Type({"Y", "6"});
  ASSERT_TRUE(f.ReviewUntilInputEnds(1));
  EXPECT_EQ(f.Row(1), "What was the result? ...");
  EXPECT_EQ(f.Row(8), "Please type in a number ...");
  EXPECT_EQ(f.Row(9), "");
}

TEST(ReviewPastRace, AWrongLineNumberWaitsThenShowsTheSameReview) {
  ReviewFixture untouched;
  ASSERT_TRUE(untouched.ReviewUntilInputEnds(1));
  // Two lines of text and kScreenRows - 2 further newlines make one newline per row, so the
  // message must stand alone on the screen.
  const std::string message = "You need to input a number between 1 and 7\nwait please ......\n" +
                              std::string(screen::kScreenRows - 2, '\n');
  // 0 and 8 lie just outside the valid 1 to 7; -1 and 32767 check that a negative or very large
  // number takes the same path.
  for (const char* number : {"0", "8", "-1", "32767"}) {
    ReviewFixture f;
    f.Type({"Y", number});
    ASSERT_TRUE(f.ReviewUntilInputEnds(1));
    EXPECT_EQ(f.device.pauses(), std::vector<int>{5000}) << number;
    // This is an ASSERT because the next line reads element 0, which must exist.
    ASSERT_EQ(f.device.screensAtPauses().size(), 1u);
    EXPECT_EQ(f.device.screensAtPauses()[0].Text(), message) << number;
    EXPECT_EQ(f.con.screen().Text(), untouched.con.screen().Text()) << number;
    EXPECT_EQ(f.entry.races[1].spChance, 28);
  }
}

TEST(ReviewPastRace, AmendsAsOftenAsAskedUntilDeclined) {
  ReviewFixture f;
  f.Type({"Y", "6", "2", "Y", "9", "y", "5", "1", "N"});
  f.Review(1);
  EXPECT_EQ(f.device.keysLeft(), 0u);
  EXPECT_EQ(f.entry.races[1].placing, 2);
  EXPECT_EQ(f.entry.races[1].goingScore, 10);
  int reviews = 0;
  for (const std::string& line : f.TranscriptLines()) {
    reviews += line == "The information for that race is as follows:-" ? 1 : 0;
  }
  // One review at the start and one after each of the three rounds, the refused line number
  // included.
  EXPECT_EQ(reviews, 4);
  EXPECT_EQ(f.device.pauses(), std::vector<int>{5000});
}

}  // namespace
}  // namespace form

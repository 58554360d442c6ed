/*
 * Drives the entry and the review of a race's details with typed lines and compares the resulting
 * card, the screen rows and the colours. Entry fills a card from nothing, or from the time onward
 * when the meeting stays the same; the review lists the card in five numbered lines and loops
 * until the amend question is answered no. Several tests stop the review half way by letting the
 * typed lines run out, which throws and leaves the waiting prompt on the screen. CartmelFlat is
 * the shared starting card, and ExpectSameCard the comparison.
 */
#include "screens/racecard/race_details.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/dialogue.h"
#include "support/scripted_console.h"

namespace racecard {
namespace {

using screen::Attributes;
using screen::kDefaultColour;

// The console comes from the base class. The course list is built for each fixture because a typed
// course is looked up in it, and the blue and white set in the constructor are the background 1
// and text 15 that tests below expect.
struct Fixture : testing_support::ScriptedConsole {
  rating::CourseList courses;
  RaceCard card;

  explicit Fixture(char colourMonitor = 'Y') : colour(colourMonitor) {
    rating::BuildCourseList(courses);
    // The screen as the driver leaves it before the race details.
    console::SetBackground(console, colour, 1);
    console::SetTextColour(console, colour, 15);
    console.ClearWindow();
  }

  void Type(std::initializer_list<std::string_view> lines) { device.TypeLines(lines); }
  // A sameMeeting value other than a capital N keeps the course, date and Flat answer already on
  // the card, so the default asks for those too.
  void Enter(char sameMeeting = 'N') {
    screens::racecard::EnterRaceDetails(console, card, colour, sameMeeting, courses);
  }
  void Review() { screens::racecard::ReviewRaceDetails(console, card, colour, courses); }
  // Runs the review until the typed lines run out: the screen then shows the
  // prompt that was waiting for more.
  void ReviewUntilInputEnds() { EXPECT_THROW(Review(), console::RuntimeError); }

  char colour;
};

// A Flat race at Cartmel over 1 mile 4 furlongs, as entered.
RaceCard CartmelFlat() {
  // The derived fields have to agree with the typed ones, since tests compare them as well: 14
  // June is (6 - 1) * 30 + 14 = 164, and 1 mile 4 furlongs is 1 * 8 + 4 = 12. A Flat race is not
  // asked about hurdles and holds 'N' there.
  RaceCard card;
  card.course = "CARTMEL";
  card.onCourseList = true;
  card.day = 14;
  card.month = 6;
  card.dayNumber = 164;
  card.time = "2.30";
  card.flatAnswer = 'Y';
  card.hurdleAnswer = 'N';
  card.lessThanMile = 'N';
  card.miles = 1;
  card.furlongs = 4;
  card.distance = 12;
  return card;
}

void ExpectSameCard(const RaceCard& actual, const RaceCard& expected) {
  EXPECT_EQ(actual.course, expected.course);
  EXPECT_EQ(actual.onCourseList, expected.onCourseList);
  EXPECT_EQ(actual.day, expected.day);
  EXPECT_EQ(actual.month, expected.month);
  EXPECT_EQ(actual.dayNumber, expected.dayNumber);
  EXPECT_EQ(actual.time, expected.time);
  EXPECT_EQ(actual.flatAnswer, expected.flatAnswer);
  EXPECT_EQ(actual.hurdleAnswer, expected.hurdleAnswer);
  EXPECT_EQ(actual.lessThanMile, expected.lessThanMile);
  EXPECT_EQ(actual.miles, expected.miles);
  EXPECT_EQ(actual.furlongs, expected.furlongs);
  EXPECT_EQ(actual.distance, expected.distance);
}

// ---------------------------------------------------------------- entry

TEST(EnterRaceDetails, FullFlatRaceInMilesAndFurlongs) {
  Fixture f;
  // The lines answer, in turn: Flat race, course, day, month, time, less than a mile, miles,
  // furlongs.
  f.Type({"Y", "CARTMEL", "14", "6", "2.30", "N", "1", "4"});
  f.Enter();
  EXPECT_EQ(f.device.keysLeft(), 0u);

  RaceCard expected = CartmelFlat();
  ExpectSameCard(f.card, expected);
  EXPECT_EQ(RaceTypeOf(f.card), kFlat);

  const std::vector<std::string> rows = {
      "Is the race a Flat race? ... y/n?  Y",
      "",
      "Please type in the name of the course ... CARTMEL",
      "",
      "Please type in the date of the race...",
      "         day of the month, 1 to 31 ..14",
      "         month, 1 to 12 ..6",
      "Please type in the time of the race ... 2.30",
      "",
      "Is the distance less than one mile? ... y/n N",
      "",
      "please type in the distance in miles(enter) followed by furlongs(enter)",
      "",
      "         ...number of miles (enter) 1",
      "",
      "         ...number of furlongs (enter) 4",
      "",
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(f.Row(static_cast<int>(i) + 1), rows[i]) << "row " << i + 1;
  }
  EXPECT_EQ(f.screen().CursorRow(), 18);

  // Prompts keep their blanks, as the transcript of what was written shows.
  for (const char* written :
       {"Is the race a Flat race? ... y/n?  Y\n",
        "Please type in the name of the course ... CARTMEL\n",
        "Please type in the date of the race... \n",
        "Please type in the time of the race ... 2.30\n",
        "Is the distance less than one mile? ... y/n N\n",
        "         ...number of miles (enter) 1\n", "         ...number of furlongs (enter) 4\n"}) {
    EXPECT_NE(f.device.transcript().find(written), std::string::npos) << written;
  }
  // Colours: white, then green for the course, cyan for the date and time,
  // yellow from the distance question on; all on the driver's blue.
  const struct {
    int row;
    int8_t text;
  } colours[] = {{1, 15}, {3, 2}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {10, 14}, {12, 14}, {16, 14}};
  for (const auto& c : colours) {
    EXPECT_EQ(f.screen().At(1, c.row).attributes, (screen::Attributes{c.text, 1, false})) << c.row;
  }
}

TEST(EnterRaceDetails, FlatRaceShorterThanAMileTakesFurlongsOnly) {
  Fixture f;
  // In a race shorter than a mile the one number typed is the distance itself. The answer is kept
  // in the letter case it was typed in.
  f.Type({"y", "LINGFIELD PARK", "1", "1", "7.45", "y", "5"});
  f.Enter();
  EXPECT_EQ(f.card.lessThanMile, 'y');
  EXPECT_EQ(f.card.distance, 5);
  EXPECT_TRUE(f.card.onCourseList);
  EXPECT_EQ(f.Row(10), "Is the distance less than one mile? ... y/n y");
  EXPECT_EQ(f.Row(12), "Distance ...number of furlongs (enter) 5");
  EXPECT_EQ(f.Row(13), "");
  EXPECT_EQ(f.screen().CursorRow(), 14);
}

TEST(EnterRaceDetails, ChaseAsksTheHurdleQuestionAndTheDistanceInMiles) {
  Fixture f;
  // The second N answers the Hurdle question. A jumps race is not asked about the mile, yet the
  // card reads 'N' there, so miles and furlongs apply.
  f.Type({"N", "FAKENHAM", "1", "3", "3.15", "N", "3", "2"});
  f.Enter();
  EXPECT_EQ(f.card.flatAnswer, 'N');
  EXPECT_EQ(f.card.hurdleAnswer, 'N');
  EXPECT_EQ(f.card.lessThanMile, 'N');
  EXPECT_EQ(f.card.miles, 3);
  EXPECT_EQ(f.card.furlongs, 2);
  EXPECT_EQ(f.card.distance, 26);
  EXPECT_EQ(f.card.dayNumber, 61);
  EXPECT_EQ(RaceTypeOf(f.card), kChase);
  EXPECT_EQ(f.Row(10), "Is the race a Hurdle race? ... y/n  N");
  EXPECT_EQ(f.screen().At(1, 10).attributes.text, 14);
  EXPECT_EQ(f.Row(12), "please type in the distance in miles(enter) followed by furlongs(enter)");
  EXPECT_EQ(f.screen().Text().find("less than one mile"), std::string::npos);
}

TEST(EnterRaceDetails, MilesAndFurlongsBeyondSixteenBitsAreAskedAgainWithoutAMessage) {
  Fixture f;
  // The distance in furlongs has to fit 16 bits: -4097 * 8 + 7 = -32769 is one too low, so both
  // questions come again, while -4096 * 8 + 0 = -32768 just fits.
  f.Type({"N", "FAKENHAM", "1", "3", "3.15", "N", "-4097", "7", "-4096", "0"});
  f.Enter();
  EXPECT_EQ(f.device.keysLeft(), 0u);
  EXPECT_EQ(f.card.miles, -4096);
  EXPECT_EQ(f.card.furlongs, 0);
  EXPECT_EQ(f.card.distance, -32768);
  EXPECT_EQ(f.Row(14), "         ...number of miles (enter) -4097");
  EXPECT_EQ(f.Row(16), "         ...number of furlongs (enter) 7");
  EXPECT_EQ(f.Row(18), "         ...number of miles (enter) -4096");
  EXPECT_EQ(f.Row(20), "         ...number of furlongs (enter) 0");
}

TEST(EnterRaceDetails, DayAndMonthOutOfRangeAreAskedAgainWithoutAMessage) {
  Fixture f;
  // A refused number is asked for again on its own: the day takes four lines and the month three,
  // and a wrong month does not bring back the day. That moves the time prompt down from row 8 to
  // row 13.
  f.Type({"Y", "PLUMPTON", "0", "32", "-1", "31", "13", "0", "12", "1.00", "Y", "6"});
  f.Enter();
  EXPECT_EQ(f.card.day, 31);
  EXPECT_EQ(f.card.month, 12);
  EXPECT_EQ(f.card.dayNumber, 361);
  EXPECT_EQ(f.Row(6), "         day of the month, 1 to 31 ..0");
  EXPECT_EQ(f.Row(7), "         day of the month, 1 to 31 ..32");
  EXPECT_EQ(f.Row(8), "         day of the month, 1 to 31 ..-1");
  EXPECT_EQ(f.Row(9), "         day of the month, 1 to 31 ..31");
  EXPECT_EQ(f.Row(10), "         month, 1 to 12 ..13");
  EXPECT_EQ(f.Row(11), "         month, 1 to 12 ..0");
  EXPECT_EQ(f.Row(12), "         month, 1 to 12 ..12");
  EXPECT_EQ(f.Row(13), "Please type in the time of the race ... 1.00");
}

struct DateCase {
  const char* day;
  const char* month;
  int16_t dayNumber;
};

// GoogleTest finds this through the type's namespace and uses it to show the case in a failure,
// here as day/month.
void PrintTo(const DateCase& c, std::ostream* out) {
  *out << c.day << '/' << c.month;
}

class DayNumberCases : public ::testing::TestWithParam<DateCase> {};

TEST_P(DayNumberCases, MonthsCountThirtyDays) {
  const DateCase& c = GetParam();
  Fixture f;
  f.Type({"Y", "CATTERICK", c.day, c.month, "2.00", "Y", "5"});
  f.Enter();
  EXPECT_EQ(f.card.dayNumber, c.dayNumber);
}

// The number is (month - 1) * 30 + day, so dates can share one: 31/1 and 1/2 both give 31. 31/2 is
// taken as well and gives 30 + 31 = 61, the same as 1/3, because the day is checked only against 1
// to 31.
INSTANTIATE_TEST_SUITE_P(RaceDates, DayNumberCases,
                         ::testing::Values(DateCase{"1", "1", 1}, DateCase{"1", "3", 61},
                                           DateCase{"31", "12", 361}, DateCase{"31", "1", 31},
                                           DateCase{"1", "2", 31}, DateCase{"31", "2", 61}));

struct CourseCase {
  const char* typed;
  const char* kept;
  bool listed;
};

// The brackets make leading and trailing blanks visible in a failure message.
void PrintTo(const CourseCase& c, std::ostream* out) {
  *out << '[' << c.typed << ']';
}

class CourseCases : public ::testing::TestWithParam<CourseCase> {};

TEST_P(CourseCases, TheCourseKeepsTwentyCharactersAndIsListedOnlyWhenExactlyEqual) {
  const CourseCase& c = GetParam();
  Fixture f;
  f.Type({"N", c.typed, "1", "1", "2.00", "Y", "2", "0"});
  f.Enter();
  EXPECT_EQ(f.card.course, c.kept);
  EXPECT_EQ(f.card.onCourseList, c.listed);
}

// The look-up wants an exact match, so letter case and stray blanks both count. In the last case
// the X is the 21st character and is dropped, but the blanks kept after CARTMEL still keep it off
// the list.
INSTANTIATE_TEST_SUITE_P(
    Courses, CourseCases,
    ::testing::Values(
        CourseCase{"CARTMEL", "CARTMEL", true}, CourseCase{"FONTWELL PARK", "FONTWELL PARK", true},
        CourseCase{"FAKENHAM", "FAKENHAM", true}, CourseCase{"Cartmel", "Cartmel", false},
        CourseCase{"CARTMEL ", "CARTMEL ", false}, CourseCase{" CARTMEL", " CARTMEL", false},
        CourseCase{"LINGFIELD", "LINGFIELD", false}, CourseCase{"", "", false},
        CourseCase{"LINGFIELD PARK RACECOURSE", "LINGFIELD PARK RACEC", false},
        CourseCase{"CARTMEL             X", "CARTMEL             ", false}));

TEST(EnterRaceDetails, TheTimeKeepsTwentyCharactersAsTyped) {
  Fixture f;
  // The leading blank counts among the 20 characters, and the text is not read as a clock time.
  f.Type({"Y", "CARTMEL", "1", "1", " 2.30 in the afternoon, late", "Y", "5"});
  f.Enter();
  EXPECT_EQ(f.card.time, " 2.30 in the afterno");
}

TEST(EnterRaceDetails, ADistanceTooLargeToHoldIsAskedAgain) {
  Fixture f;
  // 5000 * 8 = 40000 is more than the 32767 a 16-bit distance can hold, so miles and furlongs are
  // both asked for again, although the fault lies with the miles.
  f.Type({"N", "FAKENHAM", "1", "1", "3.15", "Y", "5000", "0", "2", "4"});
  f.Enter();
  EXPECT_EQ(f.device.keysLeft(), 0u);
  EXPECT_EQ(f.card.miles, 2);
  EXPECT_EQ(f.card.furlongs, 4);
  EXPECT_EQ(f.card.distance, 20);
  EXPECT_EQ(f.Row(14), "         ...number of miles (enter) 5000");
  EXPECT_EQ(f.Row(18), "         ...number of miles (enter) 2");
}

class SameMeetingCases : public ::testing::TestWithParam<char> {};

TEST_P(SameMeetingCases, KeepsTheCourseDateAndFlatAnswerAndStartsWithTheTimeInWhite) {
  Fixture f;
  f.card = CartmelFlat();
  f.Type({"3.00", "Y", "7"});
  f.Enter(GetParam());
  EXPECT_EQ(f.device.keysLeft(), 0u);

  RaceCard expected = CartmelFlat();
  expected.time = "3.00";
  expected.lessThanMile = 'Y';
  expected.distance = 7;
  // Miles and furlongs stay at 1 and 4 from the earlier race: a furlongs-only answer writes the
  // distance alone, so the two fields say nothing about this race while lessThanMile is a yes.
  ExpectSameCard(f.card, expected);
  EXPECT_EQ(f.Row(1), "Please type in the time of the race ... 3.00");
  // White is left from the fixture: the steps that would turn the text green and then cyan are
  // skipped.
  EXPECT_EQ(f.screen().At(1, 1).attributes, (screen::Attributes{15, 1, false}));
  EXPECT_EQ(f.Row(3), "Is the distance less than one mile? ... y/n Y");
  EXPECT_EQ(f.screen().At(1, 3).attributes.text, 14);
}

// Lower case 'n' belongs here: it is taken as the same meeting.
INSTANTIATE_TEST_SUITE_P(AnythingButCapitalN, SameMeetingCases, ::testing::Values('y', 'Y', 'n'));

TEST(EnterRaceDetails, SameMeetingAfterAJumpsRaceAsksTheHurdleQuestionAgain) {
  Fixture f;
  f.card = CartmelFlat();
  f.card.flatAnswer = 'N';
  f.card.hurdleAnswer = 'N';
  // The Flat answer on the card, 'N', is not asked again but still leads to the Hurdle question,
  // answered Y here. 2 miles 1 furlong is 2 * 8 + 1 = 17.
  f.Type({"4.10", "Y", "2", "1"});
  f.Enter('Y');
  EXPECT_EQ(f.card.hurdleAnswer, 'Y');
  EXPECT_EQ(f.card.lessThanMile, 'N');
  EXPECT_EQ(f.card.distance, 17);
  EXPECT_EQ(RaceTypeOf(f.card), kHurdle);
  EXPECT_EQ(f.card.course, "CARTMEL");
}

// --------------------------------------------------------------- review

TEST(ReviewRaceDetails, ShowsTheFiveLinesInTheirBoxAndColours) {
  Fixture f;
  f.card = CartmelFlat();
  f.ReviewUntilInputEnds();

  // The box begins at column 10 and Row reads the full screen, hence nine blanks before the text.
  const std::string indent(9, ' ');
  EXPECT_EQ(f.Row(4), "");
  EXPECT_EQ(f.Row(5), indent + "Please check these details.");
  EXPECT_EQ(f.Row(6), "");
  EXPECT_EQ(f.Row(7), indent + "1 The course is ... CARTMEL");
  EXPECT_EQ(f.Row(9), indent + "2 The date of the race is ... 14/6");
  EXPECT_EQ(f.Row(11), indent + "3 The race time is ... 2.30");
  EXPECT_EQ(f.Row(13), indent + "4 The distance is ...  1 miles 4 furlongs");
  EXPECT_EQ(f.Row(15), indent + "5 The race is over the Flat.");
  EXPECT_EQ(f.Row(16), "");
  EXPECT_EQ(f.Row(17), indent + "Do you wish to amend any of this information? ... y/n");
  for (const char* written : {"Please check these details. \n", "5 The race is over the Flat. \n",
                              "Do you wish to amend any of this information? ... y/n "}) {
    EXPECT_NE(f.device.transcript().find(written), std::string::npos) << written;
  }

  const struct {
    int row;
    int8_t text;
  } colours[] = {{5, 0}, {7, 2}, {9, 3}, {11, 3}, {13, 14}, {15, 15}, {17, 0}};
  for (const auto& c : colours) {
    EXPECT_EQ(f.screen().At(10, c.row).attributes, (screen::Attributes{c.text, 1, false})) << c.row;
  }
  // The box is cleared in blue, from column 10 to 70 and row 5 to 20; the
  // driver's screen around it is left as it was.
  EXPECT_EQ(f.screen().At(10, 5).attributes.background, 1);
  EXPECT_EQ(f.screen().At(70, 20).attributes.background, 1);
  EXPECT_EQ(f.screen().window(), (screen::Window{10, 5, 70, 20}));
}

struct ShownCase {
  const char* label;
  char flat;
  char hurdle;
  char lessThanMile;
  int16_t miles;
  int16_t furlongs;
  int16_t distance;
  const char* line4;
  const char* line5;
};

void PrintTo(const ShownCase& c, std::ostream* out) {
  *out << c.label;
}

class ShownCases : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownCases, DistanceAndRaceTypeLines) {
  const ShownCase& c = GetParam();
  Fixture f;
  f.card = CartmelFlat();
  f.card.flatAnswer = c.flat;
  f.card.hurdleAnswer = c.hurdle;
  f.card.lessThanMile = c.lessThanMile;
  f.card.miles = c.miles;
  f.card.furlongs = c.furlongs;
  f.card.distance = c.distance;
  f.ReviewUntilInputEnds();
  const std::string indent(9, ' ');
  EXPECT_EQ(f.Row(13), indent + c.line4);
  EXPECT_EQ(f.Row(15), indent + c.line5);
}

// Numbers are right aligned in two places: 5 comes out as " 5", 12 fills the room and so stands
// right against "miles", and 100 simply takes three. The 12 furlongs are printed as they are, not
// turned into another mile; 4 * 8 + 12 = 44 is the distance.
INSTANTIATE_TEST_SUITE_P(
    Races, ShownCases,
    ::testing::Values(
        ShownCase{"FlatMiles", 'y', 'N', 'n', 1, 4, 12, "4 The distance is ...  1 miles 4 furlongs",
                  "5 The race is over the Flat."},
        ShownCase{"FlatFurlongs", 'Y', 'N', 'Y', 0, 0, 5, "4 The distance is ...  5 furlongs",
                  "5 The race is over the Flat."},
        ShownCase{"FlatHundred", 'Y', 'N', 'y', 0, 0, 100, "4 The distance is ... 100 furlongs",
                  "5 The race is over the Flat."},
        ShownCase{"Hurdle", 'N', 'y', 'N', 2, 0, 16, "4 The distance is ...  2 miles 0 furlongs",
                  "5 The race is over Hurdles."},
        ShownCase{"Chase", 'n', 'N', 'N', 3, 2, 26, "4 The distance is ...  3 miles 2 furlongs",
                  "5 The race is a Chase."},
        ShownCase{"LongChase", 'N', 'n', 'N', 4, 12, 44,
                  "4 The distance is ...  4 miles12 furlongs", "5 The race is a Chase."}));

TEST(ReviewRaceDetails, ANoClearsTheBoxAndChangesNothing) {
  Fixture f;
  f.card = CartmelFlat();
  // The x is neither yes nor no and brings the question again; if it had counted as a no, the N
  // would be left among the keys.
  f.Type({"x", "N"});
  f.Review();
  EXPECT_EQ(f.device.keysLeft(), 0u);
  ExpectSameCard(f.card, CartmelFlat());
  EXPECT_TRUE(f.device.pauses().empty());
  for (int row = 5; row <= 20; ++row) {
    EXPECT_EQ(f.Row(row), "") << row;
  }
  EXPECT_EQ(f.screen().At(10, 5).attributes.background, 1);
  EXPECT_EQ(f.screen().At(70, 20).attributes.background, 1);
}

// The after card also holds the fields that must not change, as the comparison goes through them
// too. An amendment that touches more than its own line therefore fails.
struct AmendCase {
  const char* label;
  RaceCard before;
  std::vector<std::string> typed;  // after "Y" and the line number
  RaceCard after;
};

void PrintTo(const AmendCase& c, std::ostream* out) {
  *out << c.label;
}

// Works on a copy, so the card passed in stays as it is. The change is a plain function pointer,
// which takes only a lambda without captures.
RaceCard With(RaceCard card, void (*change)(RaceCard&)) {
  change(card);
  return card;
}

class AmendCases : public ::testing::TestWithParam<AmendCase> {};

TEST_P(AmendCases, ChangesItsLineAndComesBackToTheReview) {
  const AmendCase& c = GetParam();
  Fixture f;
  f.card = c.before;
  for (const std::string& line : c.typed) {
    f.device.TypeLine(line);
  }
  // A case's lines run from the opening Y up to its last answer. The review then comes back and
  // asks once more, and this N ends it.
  f.device.TypeLine("N");
  f.Review();
  EXPECT_EQ(f.device.keysLeft(), 0u);
  EXPECT_TRUE(f.device.pauses().empty());
  ExpectSameCard(f.card, c.after);
}

// A no to both the Flat and the Hurdle question makes a Chase; the hurdle 'N' is already on the
// Flat card.
RaceCard CartmelChase() {
  return With(CartmelFlat(), [](RaceCard& c) { c.flatAnswer = 'N'; });
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AmendCases,
    ::testing::Values(
        AmendCase{"CourseToUnlisted",
                  CartmelFlat(),
                  {"Y", "1", "Cartmel"},
                  With(CartmelFlat(),
                       [](RaceCard& c) {
                         c.course = "Cartmel";
                         c.onCourseList = false;
                       })},
        AmendCase{"CourseToListed",
                  With(CartmelFlat(),
                       [](RaceCard& c) {
                         c.course = "ASCOT";
                         // With the flag off beforehand, the amendment has to turn it on; the
                         // expected card has it from CartmelFlat.
                         c.onCourseList = false;
                       }),
                  {"y", "1", "FONTWELL PARK"},
                  With(CartmelFlat(), [](RaceCard& c) { c.course = "FONTWELL PARK"; })},
        AmendCase{"Date",
                  CartmelFlat(),
                  {"Y", "2", "40", "1", "0", "3"},
                  With(CartmelFlat(),
                       [](RaceCard& c) {
                         // 40 and 0 are refused as at the entry, and the day number follows the
                         // new date: (3 - 1) * 30 + 1 = 61.
                         c.day = 1;
                         c.month = 3;
                         c.dayNumber = 61;
                       })},
        AmendCase{"Time",
                  CartmelFlat(),
                  {"Y", "3", "4.05 THE FEATURE RACE OF THE DAY"},
                  With(CartmelFlat(), [](RaceCard& c) { c.time = "4.05 THE FEATURE RAC"; })},
        AmendCase{"FlatDistanceToFurlongs",
                  CartmelFlat(),
                  {"Y", "4", "Y", "7"},
                  With(CartmelFlat(),
                       [](RaceCard& c) {
                         c.lessThanMile = 'Y';
                         // The old 1 mile 4 furlongs remains in its fields; only distance carries
                         // the new length.
                         c.distance = 7;
                       })},
        AmendCase{"FlatDistanceToMiles",
                  With(CartmelFlat(),
                       [](RaceCard& c) {
                         c.lessThanMile = 'y';
                         c.distance = 6;
                       }),
                  {"Y", "4", "n", "2", "0"},
                  With(CartmelFlat(),
                       [](RaceCard& c) {
                         c.lessThanMile = 'n';
                         c.miles = 2;
                         c.furlongs = 0;
                         c.distance = 16;
                       })},
        AmendCase{"JumpsDistanceAsksNoQuestion",
                  CartmelChase(),
                  {"Y", "4", "3", "2"},
                  With(CartmelChase(),
                       [](RaceCard& c) {
                         // A jumps race goes straight to the miles, and the amendment itself
                         // writes this lower case 'n' over the card's 'N'.
                         c.lessThanMile = 'n';
                         c.miles = 3;
                         c.furlongs = 2;
                         c.distance = 26;
                       })},
        AmendCase{"FlatToHurdleKeepsTheDistance",
                  CartmelFlat(),
                  {"Y", "5", "N", "Y"},
                  With(CartmelFlat(),
                       [](RaceCard& c) {
                         c.flatAnswer = 'N';
                         c.hurdleAnswer = 'Y';
                       })},
        AmendCase{"ChaseToFlatAsksNoHurdleQuestion",
                  CartmelChase(),
                  {"Y", "5", "y"},
                  With(CartmelChase(), [](RaceCard& c) { c.flatAnswer = 'y'; })},
        AmendCase{"SeveralLinesInTurn",
                  CartmelFlat(),
                  {"Y", "3", "5.20", "Y", "1", "PLUMPTON", "Y", "3", "5.25"},
                  With(CartmelFlat(), [](RaceCard& c) {
                    c.course = "PLUMPTON";
                    c.time = "5.25";
                  })}));

TEST(ReviewRaceDetails, AmendmentScreensAreOnBlackWithTheirPrompts) {
  const struct {
    const char* line;
    const char* prompt;
    int8_t text;
  } cases[] = {
      {"1", "Please type in the name of the course ...", 2},
      {"2", "Please type in the date of the race...", 3},
      {"3", "Please type in the time of the race ...", 3},
      {"4", "Is the distance less than one mile? ... y/n", 14},
      {"5", "Is the race a Flat race? ... y/n?", 15},
  };
  for (const auto& c : cases) {
    // Each line needs a fresh fixture, because the review is left by an exception. The input ends
    // right after the line number, so the amendment's first prompt is what stays on the screen.
    Fixture f;
    f.card = CartmelFlat();
    f.Type({"Y", c.line});
    f.ReviewUntilInputEnds();
    EXPECT_EQ(f.Row(1), c.prompt) << c.line;
    EXPECT_EQ(f.screen().At(1, 1).attributes, (screen::Attributes{c.text, 0, false})) << c.line;
    EXPECT_EQ(f.screen().At(80, 25).attributes.background, 0) << c.line;
    EXPECT_EQ(f.screen().window(), (screen::Window{1, 1, 80, 25})) << c.line;
  }
}

TEST(ReviewRaceDetails, PromptsOfTheLineAmendmentsInFull) {
  Fixture f;
  f.card = CartmelFlat();
  // Line 4 in miles, and line 5 answered no: the Hurdle question follows.
  f.Type({"Y", "4", "N", "2", "1"});
  f.ReviewUntilInputEnds();
  EXPECT_EQ(f.device.keysLeft(), 0u);
  // The review is back, showing the new distance.
  EXPECT_EQ(f.Row(13), std::string(9, ' ') + "4 The distance is ...  2 miles 1 furlongs");

  Fixture g;
  g.card = CartmelFlat();
  // Stopping one answer short keeps the amendment's page on the screen; with the furlongs typed
  // the review would have come back, as above.
  g.Type({"Y", "4", "N", "2"});
  g.ReviewUntilInputEnds();
  EXPECT_EQ(g.Row(1), "Is the distance less than one mile? ... y/n N");
  EXPECT_EQ(g.Row(2), "");
  EXPECT_EQ(g.Row(3), "");
  EXPECT_EQ(g.Row(4), "Distance ...number of miles (enter) 2");
  EXPECT_EQ(g.Row(5), "");
  EXPECT_EQ(g.Row(6), "         ...number of furlongs (enter)");

  Fixture h;
  h.card = CartmelChase();
  h.Type({"Y", "5", "N"});
  h.ReviewUntilInputEnds();
  EXPECT_EQ(h.Row(1), "Is the race a Flat race? ... y/n?  N");
  EXPECT_EQ(h.Row(3), "Is the race a Hurdle race? ... y/n");
  // Row drops trailing blanks, so the cursor has to show them: the prompt's last letter is in
  // column 34, and two blanks put the cursor in column 37.
  EXPECT_EQ(h.screen().CursorColumn(), 37);  // after both blanks of "y/n  "
}

TEST(ReviewRaceDetails, ChangingFlatToJumpsStillShowsTheDistanceAsTyped) {
  Fixture f;
  f.card = CartmelFlat();
  f.card.lessThanMile = 'Y';
  f.card.distance = 5;
  f.Type({"Y", "5", "N", "N"});
  f.ReviewUntilInputEnds();
  EXPECT_EQ(f.Row(13), std::string(9, ' ') + "4 The distance is ...  5 furlongs");
  EXPECT_EQ(f.Row(15), std::string(9, ' ') + "5 The race is a Chase.");
  EXPECT_EQ(f.card.lessThanMile, 'Y');
  EXPECT_EQ(f.card.distance, 5);
}

class WrongLineCases : public ::testing::TestWithParam<const char*> {};

TEST_P(WrongLineCases, GivesItsMessageAndPauseAndChangesNothing) {
  Fixture f;
  f.card = CartmelFlat();
  // The N is read by the review's own question, since a wrong line number leads back there and not
  // to a new request for the number.
  f.Type({"Y", GetParam(), "N"});
  f.Review();
  EXPECT_EQ(f.device.keysLeft(), 0u);
  ExpectSameCard(f.card, CartmelFlat());
  // Has to hold before the copy of the screen is read below: without a pause there would be none.
  // The single entry also shows that the message came once.
  ASSERT_EQ(f.device.pauses(), std::vector<int>{5000});
  const screen::Screen& atPause = f.device.screensAtPauses()[0];
  EXPECT_EQ(atPause.RowText(1), "You need to input a number between 1 and 5");
  EXPECT_EQ(atPause.RowText(2), "wait please ........");
  EXPECT_NE(f.device.transcript().find("wait please ........ \n"), std::string::npos);
  EXPECT_EQ(atPause.RowText(3), "");
  EXPECT_EQ(atPause.At(1, 1).attributes, (screen::Attributes{15, 0, false}));
  EXPECT_EQ(atPause.At(80, 25).attributes.background, 0);
}

// 0 and 6 are the nearest numbers outside the range, and 32767 is the largest a signed 16-bit
// number can hold.
INSTANTIATE_TEST_SUITE_P(OutsideOneToFive, WrongLineCases,
                         ::testing::Values("0", "6", "-1", "32767"));

}  // namespace
}  // namespace racecard

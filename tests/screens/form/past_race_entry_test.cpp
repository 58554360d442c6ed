/*
 * Runs past-race entry and runner assessment on a scripted keyboard and compares the transcript,
 * the screen and the stored records with what the typist should get. A test queues its answers in
 * exactly the order the questions come, calls the code, and usually checks that keysLeft() is 0,
 * so a question added, dropped or moved shows up as a mismatch. Entry fills one FormEntry whose
 * race records count from 1, and the assessment tests look at the ratings made from them. The
 * transcript keeps lines that a screen clear has removed, so questions are counted there and not
 * on the screen.
 */
#include "screens/form/past_race_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/form/form_fixture.h"
#include "support/cartmel_review.h"
#include "support/lines.h"
#include "support/scale.h"

namespace form {
namespace {

constexpr int kRed = 4;
constexpr int kWhiteBackground = 7;  // white (15) as a background

using testing_support::BuiltScale;
using testing_support::Count;

// Enter() fixes the runner at 1, whose name in the fixture is DESERT ORCHID, while AssessAll()
// lets the code walk the runners by runnerCount. Typed answers stay in entry after a call, so a
// test that loops over cases builds a new fixture for each.
struct EntryFixture : FormFixture {
  void Enter() { screens::form::EnterPastRaces(con, card, colour, courses, runners, 1, entry); }
  void AssessAll() {
    screens::form::AssessRunners(con, card, colour, runners, courses, BuiltScale());
  }
};

// The lines of one race after the date: course, distance under a mile or
// not, value, going, result and starting price.
std::vector<std::string> RaceAfterDate(const std::string& course,
                                       const std::vector<std::string>& distance,
                                       const std::string& value, const std::string& going,
                                       const std::string& result, const std::string& numerator,
                                       const std::string& denominator) {
  // This must stay the order of the questions. The date is left to the caller because it is asked
  // for race 1 alone. Distance is a list because it takes two lines over jumps or under a mile,
  // and three on the Flat otherwise: N, miles, furlongs.
  std::vector<std::string> lines = {course};
  lines.insert(lines.end(), distance.begin(), distance.end());
  for (const std::string& line : {value, going, result, numerator, denominator}) {
    lines.push_back(line);
  }
  return lines;
}

// The opening question takes a small y as a no, although the echo still shows it. A single answer
// is queued, so any further question would run out of input.
TEST(EnterPastRaces, OnlyACapitalYEntersARace) {
  for (const char* answer : {"y", "n", "N"}) {
    EntryFixture f;
    f.device.TypeLine(answer);
    f.Enter();
    EXPECT_EQ(f.device.keysLeft(), 0u) << answer;
    EXPECT_EQ(f.entry.raceCount, 0) << answer;
    // -1 and 2 are what a record holds before a race is entered, so finding them in records 1 to 3
    // shows that declining wrote to none of them.
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(f.entry.races[k].spChance, -1) << answer;
      EXPECT_EQ(f.entry.races[k].distance, 2) << answer;
    }
    EXPECT_EQ(f.Row(1), "Horse:-  DESERT ORCHID");
    EXPECT_EQ(f.Row(4), std::string("Do you have details of it's last race? ... y/n   ") + answer);
    EXPECT_EQ(f.TextColourAt(1, 1), kRed);
    EXPECT_EQ(f.BackgroundAt(1, 1), kWhiteBackground);
    EXPECT_EQ(f.BackgroundAt(80, 25), kWhiteBackground);  // the clear in white
  }
}

TEST(EnterPastRaces, OneRaceFromQuestionToReview) {
  EntryFixture f;
  f.Type({"Y", "5", "6"});
  // Going code 3 is Good, and 5 then 2 are odds of 5/2. CartmelReview() describes this same race,
  // so these answers and that helper have to change together.
  f.device.TypeLines(RaceAfterDate("CARTMEL", {"Y", "7"}, "5000", "3", "1", "5", "2"));
  f.Type({"N", "N"});
  f.Enter();
  EXPECT_EQ(f.device.keysLeft(), 0u);
  // Transcript lines keep the trailing blanks that Row() drops, which is why the date prompt ends
  // in one here. The result prompt has two blanks before its dots because this is a first entry;
  // an amendment writes one.
  std::vector<std::string> expected = {
      "Horse:-  DESERT ORCHID",
      "",
      "",
      "Do you have details of it's last race? ... y/n   Y",
      "",
      "Please type in the date of the race... ",
      "         day of the month, 1 to 31 ..5",
      "         month, 1 to 12 ..6",
      "",
      "Please type in the name of the course ... CARTMEL",
      "",
      "Was the distance less than one mile? ... y/n Y",
      "",
      "Distance ...number of furlongs (enter) 7",
      "",
      "What was the value of the race? ...  5000",
      "",
      "What was the going? ... ",
      "         1 Firm",
      "         2 Good/Firm",
      "         3 Good",
      "         4 Good/Soft",
      "         5 Soft",
      "         6 Heavy",
      "Please type in a number 1 to 6 ... 3",
      "",
      "What was the result? ...",
      "       1 First",
      "       2 Second",
      "       3 Third",
      "       4 Fourth",
      "       etc ...",
      "       0 Fell, Unseated, Pulled up, etc",
      "Please type in a number  ... 1",
      "",
      "What was the Starting Price for DESERT ORCHID?",
      "    type in the odds in the form <number> (enter) <number> (enter)",
      "5",
      "2"};
  const std::vector<std::string> review = testing_support::CartmelReview();
  expected.insert(expected.end(), review.begin(), review.end());
  // The horse's header comes a second time because closing the review leaves a cleared screen, and
  // the next question needs the name above it again.
  expected.insert(expected.end(), {
                                      "Do you wish to amend any of this information? ... y/n N",
                                      "",
                                      "",
                                      "Horse:-  DESERT ORCHID",
                                      "",
                                      "",
                                      "Do you have details of another of it's races? ... y/n N",
                                      "",
                                  });
  EXPECT_EQ(f.TranscriptLines(), expected);
  EXPECT_EQ(f.entry.raceCount, 1);
  const PastRace& race = f.entry.races[1];
  // Each month counts as 30 days: (6 - 1) * 30 + 5 = 155.
  EXPECT_EQ(race.dayNumber, 155);
  EXPECT_TRUE(race.onCourseList);
  EXPECT_EQ(race.distance, 7);
  EXPECT_EQ(race.prizeValue, 5000);
  EXPECT_EQ(race.goingScore, 60);
  EXPECT_EQ(race.placing, 1);
  // The price is kept as a percentage chance: 100 * 2 / (5 + 2) = 28.57, cut to 28.
  EXPECT_EQ(race.spChance, 28);
  EXPECT_EQ(f.entry.races[2].spChance, -1);
  // The further-race question stands on a cleared screen below the header.
  EXPECT_EQ(f.Row(1), "Horse:-  DESERT ORCHID");
  EXPECT_EQ(f.Row(4), "Do you have details of another of it's races? ... y/n N");
  EXPECT_EQ(f.TextColourAt(1, 4), kRed);
}

TEST(EnterPastRaces, TheReviewStartsOnACleanScreenInRed) {
  EntryFixture f;
  f.Type({"Y", "5", "6"});
  f.device.TypeLines(RaceAfterDate("CARTMEL", {"Y", "7"}, "5000", "3", "1", "5", "2"));
  // No answer is queued for the amendment question, so the input ends there and the screen stays
  // as it was with the review complete.
  ASSERT_TRUE(RunsOutOfInput([&] { f.Enter(); }));
  EXPECT_EQ(f.Row(1), "The information for that race is as follows:-");
  EXPECT_EQ(f.Row(23), "Do you wish to amend any of this information? ... y/n");
  EXPECT_EQ(f.TextColourAt(1, 1), kRed);
  EXPECT_EQ(f.BackgroundAt(1, 1), kWhiteBackground);
}

// Three records are all an entry can hold, so closing the third review has to end it. The three
// races differ in course, distance form, going and odds, so a value stored under the wrong index
// is noticed.
TEST(EnterPastRaces, TheThirdRaceEndsTheEntryWithoutAQuestion) {
  EntryFixture f;
  f.Type({"Y", "31", "12"});
  f.device.TypeLines(RaceAfterDate("CARTMEL", {"Y", "6"}, "3000", "1", "2", "2", "1"));
  f.Type({"N", "Y"});
  f.device.TypeLines(RaceAfterDate("ASCOT", {"N", "1", "4"}, "70000", "6", "0", "10", "1"));
  f.Type({"N", "Y"});
  f.device.TypeLines(RaceAfterDate("PLUMPTON", {"Y", "5"}, "900", "4", "4", "1", "1"));
  f.Type({"N"});
  f.Enter();
  EXPECT_EQ(f.device.keysLeft(), 0u);
  EXPECT_EQ(f.entry.raceCount, 3);
  const std::vector<std::string> lines = f.TranscriptLines();
  EXPECT_EQ(Count(lines, "Please type in the date of the race... "), 1);
  // The two answers of Y follow races 1 and 2. A question after race 3 would have no answer on its
  // line, which the zero count below rules out.
  EXPECT_EQ(Count(lines, "Do you have details of another of it's races? ... y/n Y"), 2);
  EXPECT_EQ(Count(lines, "Do you have details of another of it's races? ... y/n "), 0);
  EXPECT_EQ(Count(lines, "1 Race Date ... not needed"), 2);
  EXPECT_EQ(lines.back(), "");
  // Closing the last review adds two empty lines and nothing else, so the answer N stands third
  // from the end.
  EXPECT_EQ(lines[lines.size() - 3], "Do you wish to amend any of this information? ... y/n N");

  const PastRaces& r = f.entry.races;
  // Race 1 gives (12 - 1) * 30 + 31 = 361. Races 2 and 3 are not asked for a date and keep 0.
  EXPECT_EQ(r[1].dayNumber, 361);
  EXPECT_EQ(r[2].dayNumber, 0);
  EXPECT_EQ(r[3].dayNumber, 0);
  EXPECT_TRUE(r[1].onCourseList);
  EXPECT_FALSE(r[2].onCourseList);
  EXPECT_TRUE(r[3].onCourseList);
  EXPECT_EQ(r[1].distance, 6);
  // One mile and four furlongs: 1 * 8 + 4 = 12.
  EXPECT_EQ(r[2].distance, 12);
  EXPECT_EQ(r[3].distance, 5);
  // 70000 does not fit in 16 bits, so this fails if the prize is ever stored in a narrower field.
  EXPECT_EQ(r[2].prizeValue, 70000);
  // The typed codes 1, 6 and 4 are stored as their scores 10, 170 and 100, not as the codes
  // themselves.
  EXPECT_EQ(r[1].goingScore, 10);
  EXPECT_EQ(r[2].goingScore, 170);
  EXPECT_EQ(r[3].goingScore, 100);
  EXPECT_EQ(r[1].placing, 2);
  EXPECT_EQ(r[2].placing, 0);
  EXPECT_EQ(r[3].placing, 4);
  // 2/1 gives 100 * 1 / 3 = 33, 10/1 gives 100 * 1 / 11 = 9 and evens gives 100 * 1 / 2 = 50, each
  // cut to a whole number.
  EXPECT_EQ(r[1].spChance, 33);
  EXPECT_EQ(r[2].spChance, 9);
  EXPECT_EQ(r[3].spChance, 50);
  // The typed answers are the last ones given.
  EXPECT_EQ(f.entry.pastCourseName, "PLUMPTON");
  EXPECT_EQ(f.entry.spNumerator, 1);
  // After the last review the screen is clean for the rating.
  EXPECT_EQ(f.con.screen().Text(), std::string(screen::kScreenRows, '\n'));
}

// The further-race question follows the rule of the opening one: a small y means no. The amendment
// question inside the review does accept it, so the two kinds of question cannot share one check.
TEST(EnterPastRaces, ALowerCaseYEndsTheRunnersEntry) {
  EntryFixture f;
  f.Type({"Y", "1", "1"});
  f.device.TypeLines(RaceAfterDate("CARTMEL", {"Y", "6"}, "3000", "1", "2", "2", "1"));
  f.Type({"N", "y"});
  f.Enter();
  EXPECT_EQ(f.device.keysLeft(), 0u);
  EXPECT_EQ(f.entry.raceCount, 1);
  EXPECT_EQ(f.entry.races[2].spChance, -1);
}

TEST(EnterPastRaces, AJumpsRaceAsksEveryDistanceInMilesAndFurlongs) {
  EntryFixture f;
  f.card.flatAnswer = 'N';
  f.card.hurdleAnswer = 'Y';
  f.Type({"Y", "10", "3"});
  f.device.TypeLines(RaceAfterDate("FONTWELL PARK", {"2", "4"}, "8000", "5", "1", "3", "1"));
  f.Type({"N", "N"});
  f.Enter();
  EXPECT_EQ(f.device.keysLeft(), 0u);
  const std::vector<std::string> lines = f.TranscriptLines();
  // The prompt and the echoed answer form one transcript line, so both possible answers are
  // counted to show that the question did not come at all.
  EXPECT_EQ(Count(lines, "Was the distance less than one mile? ... y/n Y"), 0);
  EXPECT_EQ(Count(lines, "Was the distance less than one mile? ... y/n N"), 0);
  EXPECT_EQ(Count(lines, "3  Distance ... 2 miles 4 furlongs"), 1);
  // 2 * 8 + 4 = 20 furlongs.
  EXPECT_EQ(f.entry.races[1].distance, 20);
  EXPECT_TRUE(f.entry.races[1].onCourseList);
  // (3 - 1) * 30 + 10 = 70.
  EXPECT_EQ(f.entry.races[1].dayNumber, 70);
}

// An entry holds one date, that of race 1, and the date line can still be picked while race 2 is
// under review. The new date then goes to record 1, and record 2 stays at 0.
TEST(EnterPastRaces, AmendingTheDateUnderRaceTwoChangesRaceOne) {
  EntryFixture f;
  f.Type({"Y", "5", "6"});
  f.device.TypeLines(RaceAfterDate("CARTMEL", {"Y", "6"}, "3000", "1", "2", "2", "1"));
  f.Type({"N", "Y"});
  f.device.TypeLines(RaceAfterDate("ASCOT", {"Y", "7"}, "4000", "2", "3", "4", "1"));
  // Y opens the amendment, 1 picks the date line, and 20 and 5 are the day and month. The first N
  // closes the review and the second declines a third race.
  f.Type({"Y", "1", "20", "5", "N", "N"});
  f.Enter();
  EXPECT_EQ(f.device.keysLeft(), 0u);
  // (5 - 1) * 30 + 20 = 140 replaces the 155 first stored for 5/6.
  EXPECT_EQ(f.entry.races[1].dayNumber, 140);
  EXPECT_EQ(f.entry.races[2].dayNumber, 0);
  // Race 2's review is written before and after the amendment, both times without a date.
  EXPECT_EQ(Count(f.TranscriptLines(), "1 Race Date ... not needed"), 2);
}

// The text written first would disappear from row 1 if the screen were cleared, and the transcript
// would grow if anything were written.
TEST(AssessRunners, WithNoRunnersDoesNothingAtAll) {
  EntryFixture f;
  f.runners.runnerCount = 0;
  f.con.Write("before");
  f.AssessAll();
  EXPECT_EQ(f.Row(1), "before");
  EXPECT_TRUE(f.device.transcript() == "before");
}

TEST(AssessRunners, TakesTheRunnersInTurnAndRatesEachAfterItsEntry) {
  EntryFixture f;
  f.runners.runnerCount = 3;
  f.runners.name[2] = "ARKLE";
  f.runners.name[3] = "MILL HOUSE";
  for (int i = 1; i <= 3; ++i) {
    f.runners.age[i] = 4;
    f.runners.weightPounds[i] = 140;
  }
  f.card.distance = 8;
  f.card.month = 6;
  // 15/6 counted in 30-day months, (6 - 1) * 30 + 15, which puts today's race five days after the
  // past race on 10/6, day 160.
  f.card.dayNumber = 165;
  f.Type({"Y", "10", "6"});
  f.device.TypeLines(RaceAfterDate("CARTMEL", {"N", "1", "0"}, "5000", "3", "1", "1", "1"));
  // The two capital N answers close the review and decline a second race for runner 1. The n and y
  // are the whole entries of runners 2 and 3, since both mean no.
  f.Type({"N", "N", "n", "y"});
  f.AssessAll();
  EXPECT_EQ(f.device.keysLeft(), 0u);

  std::vector<std::string> headers;
  for (const std::string& line : f.TranscriptLines()) {
    if (line.rfind("Horse:-  ", 0) == 0) {
      headers.push_back(line);
    }
  }
  // Runner 1 is named twice, above the opening question and again above the further-race question.
  // The others decline at once and are named once.
  const std::vector<std::string> expected = {"Horse:-  DESERT ORCHID", "Horse:-  DESERT ORCHID",
                                             "Horse:-  ARKLE", "Horse:-  MILL HOUSE"};
  EXPECT_EQ(headers, expected);

  // Runner 1 has form; runners 2 and 3 start from records set afresh.
  EXPECT_NE(f.runners.meritPoints[1], -1);
  EXPECT_GT(f.runners.rating[1], 0);
  // meritPoints stays at -1 for a runner without form, so the values of runner 1 have not carried
  // over.
  EXPECT_EQ(f.runners.meritPoints[2], -1);
  EXPECT_EQ(f.runners.meritPoints[3], -1);
  EXPECT_EQ(f.runners.rating[2], 0);

  // The report starts from a cleared full screen, red on white.
  EXPECT_EQ(f.con.screen().Text(), std::string(screen::kScreenRows, '\n'));
  EXPECT_EQ(f.con.screen().window(), screen::Window{});
  EXPECT_EQ(f.con.screen().attributes().text, kRed);
  EXPECT_EQ(f.con.screen().attributes().background, kWhiteBackground);
}

// One FormEntry serves the runners in turn. Its race records must be reset before the next runner,
// or that runner would be rated on someone else's form.
TEST(AssessRunner, SetsTheRecordsAfreshButKeepsTheTypedAnswers) {
  EntryFixture f;
  f.runners.runnerCount = 2;
  f.runners.name[2] = "ARKLE";
  f.Type({"Y", "10", "6"});
  f.device.TypeLines(RaceAfterDate("CARTMEL", {"Y", "6"}, "5000", "3", "1", "1", "1"));
  f.Type({"N", "N", "N"});
  const racecard::RaceType raceType = racecard::RaceTypeOf(f.card);
  screens::form::AssessRunner(f.con, f.card, raceType, f.colour, f.runners, f.courses, BuiltScale(),
                              1, f.entry);
  EXPECT_EQ(f.entry.raceCount, 1);
  EXPECT_EQ(f.entry.races[1].spChance, 50);
  screens::form::AssessRunner(f.con, f.card, raceType, f.colour, f.runners, f.courses, BuiltScale(),
                              2, f.entry);
  EXPECT_EQ(f.device.keysLeft(), 0u);
  EXPECT_EQ(f.entry.raceCount, 0);
  EXPECT_EQ(f.entry.races[1].spChance, -1);
  EXPECT_EQ(f.entry.races[1].dayNumber, 0);
  EXPECT_FALSE(f.entry.races[1].onCourseList);
  // The course name and the day belong to the entry and not to a race record, so the reset leaves
  // them as runner 1's answers.
  EXPECT_EQ(f.entry.pastCourseName, "CARTMEL");
  EXPECT_EQ(f.entry.pastRaceDay, 10);
}

TEST(AssessRunners, RatesByTodaysRaceType) {
  // A six-year-old carrying 140 pounds: over jumps its standard weight is 175,
  // on the Flat 140, so the same form rates 35 higher over jumps.
  auto ratingFor = [](char flatAnswer, char hurdleAnswer) {
    EntryFixture f;
    f.card.flatAnswer = flatAnswer;
    f.card.hurdleAnswer = hurdleAnswer;
    f.card.distance = 16;
    f.card.month = 6;
    f.card.dayNumber = 165;
    f.runners.age[1] = 6;
    f.runners.weightPounds[1] = 140;
    f.Type({"Y", "10", "6"});
    // The Flat run needs a leading N for the under-a-mile question, which a jumps race does not
    // ask. Both forms come to 2 * 8 = 16 furlongs, the same as today's distance.
    const std::vector<std::string> distance = flatAnswer == 'Y'
                                                  ? std::vector<std::string>{"N", "2", "0"}
                                                  : std::vector<std::string>{"2", "0"};
    f.device.TypeLines(RaceAfterDate("ASCOT", distance, "5000", "3", "4", "1", "1"));
    f.Type({"N", "N"});
    f.AssessAll();
    // This has to be an EXPECT: a fatal ASSERT returns without a value, which does not compile in
    // a lambda that returns a rating.
    EXPECT_EQ(f.device.keysLeft(), 0u);
    return f.runners.rating[1];
  };
  const int flat = ratingFor('Y', 'N');
  // 0 is also the rating of a runner without form, so the differences below mean something only
  // when this one is above it.
  EXPECT_GT(flat, 0);
  EXPECT_EQ(ratingFor('N', 'Y') - flat, 35);
  // Neither Flat nor hurdle still rates as a jumps race, with the same margin of 175 - 140 = 35.
  EXPECT_EQ(ratingFor('N', 'N') - flat, 35);
}

}  // namespace
}  // namespace form

// The conversions of a typed race fill the race card, the runner table and the past
// races as the dialogue's entry does.
#include "typedrace/conversion.h"

#include <gtest/gtest.h>

namespace typedrace {
namespace {

TEST(ToRaceCard, FillsTheAnswersAndTheDistanceAsTheRaceDetailsEntryDoes) {
  struct Case {
    racecard::RaceType type;
    int16_t furlongs;
    char flat, hurdle, lessThanMile;
    int16_t miles, cardFurlongs;
  };
  // Miles and furlongs are the quotient and remainder by 8, so 21 furlongs gives 2 and 5. The
  // less-than-a-mile answer is 'Y' for the flat races under 8 furlongs only: the 6-furlong chase
  // keeps 'N' although its miles are 0.
  const Case cases[] = {
      {racecard::kFlat, 6, 'Y', 'N', 'Y', 0, 6},    {racecard::kFlat, 7, 'Y', 'N', 'Y', 0, 7},
      {racecard::kFlat, 8, 'Y', 'N', 'N', 1, 0},    {racecard::kFlat, 21, 'Y', 'N', 'N', 2, 5},
      {racecard::kHurdle, 17, 'N', 'Y', 'N', 2, 1}, {racecard::kChase, 6, 'N', 'N', 'N', 0, 6},
      {racecard::kChase, 24, 'N', 'N', 'N', 3, 0},
  };
  for (const Case& c : cases) {
    racecard::TypedRace race{c.type, "CATTERICK", 15, 6, "2.30", c.furlongs, {}};
    const racecard::RaceCard card = ToRaceCard(race);
    EXPECT_EQ(card.flatAnswer, c.flat) << c.furlongs;
    EXPECT_EQ(card.hurdleAnswer, c.hurdle) << c.furlongs;
    EXPECT_EQ(card.lessThanMile, c.lessThanMile) << c.furlongs;
    EXPECT_EQ(card.miles, c.miles) << c.furlongs;
    EXPECT_EQ(card.furlongs, c.cardFurlongs) << c.furlongs;
    EXPECT_EQ(card.distance, c.furlongs);
    EXPECT_EQ(racecard::RaceTypeOf(card), c.type);
    // Every earlier month counts as 30 days, so day 15 of month 6 is 5 * 30 + 15 = 165.
    EXPECT_EQ(card.dayNumber, 5 * 30 + 15);
    EXPECT_TRUE(card.onCourseList);
  }
  // Letter case counts for the course list.
  EXPECT_FALSE(
      ToRaceCard(racecard::TypedRace{racecard::kFlat, "Catterick", 1, 1, "", 8, {}}).onCourseList);
}

TEST(ToPastRaces, GivesRaceOneItsDayNumberAndLeavesRacesNotGivenAsTheyStart) {
  racecard::TypedRunner runner;
  runner.form.push_back({10, 5, "CARTMEL", 9, 4000, 5, 2, {4, 1}});
  // Day and month 0 stand for no date: the day number must come out as 0, where the plain sum
  // would give -30.
  runner.form.push_back({0, 0, "YORK", 12, 0, 1, 0, {0, 3}});
  const form::PastRaces races = ToPastRaces(runner);
  EXPECT_EQ(races[1].dayNumber, 4 * 30 + 10);
  EXPECT_TRUE(races[1].onCourseList);
  EXPECT_EQ(races[1].distance, 9);
  EXPECT_EQ(races[1].prizeValue, 4000);
  EXPECT_EQ(races[1].goingScore, 140);
  EXPECT_EQ(races[1].placing, 2);
  // The chance is a percentage of the odds: 4/1 gives 100 * 1 / (4 + 1) = 20, and the 0/3 of race
  // two gives 100 * 3 / 3 = 100.
  EXPECT_EQ(races[1].spChance, 20);
  EXPECT_EQ(races[2].dayNumber, 0);
  EXPECT_FALSE(races[2].onCourseList);
  EXPECT_EQ(races[2].goingScore, 10);
  EXPECT_EQ(races[2].spChance, 100);
  // Compared with a default-constructed race, so the test holds whatever the starting values are.
  const form::PastRace untouched;
  EXPECT_EQ(races[3].spChance, untouched.spChance);
  EXPECT_EQ(races[3].distance, untouched.distance);
}

TEST(ToTypedRace, GivesBackTheRecordTheTableWasMadeFrom) {
  racecard::TypedRace race{racecard::kHurdle, "PLUMPTON", 3, 12, "1.45", 19, {}};
  for (int r = 0; r < 14; ++r) {
    racecard::TypedRunner runner;
    runner.name = "RUNNER " + std::to_string(r);
    runner.age = static_cast<int16_t>(4 + r);
    runner.weightPounds = static_cast<int16_t>(150 + r);
    // Odd runners have neither form nor price, so empty entries must survive the round trip too.
    // Runner 0 has the price 0/2, which must stay distinct from no price.
    if (r % 2 == 0) {
      runner.form.push_back({1, 2, "YORK", 16, 100, 3, 1, {2, 1}});
      runner.price = race::Price{static_cast<int16_t>(r), 2};
    }
    race.runners.push_back(runner);
  }
  std::vector<std::vector<racecard::TypedPastRace>> form;
  std::vector<std::optional<race::Price>> prices;
  for (const racecard::TypedRunner& runner : race.runners) {
    form.push_back(runner.form);
    prices.push_back(runner.price);
  }
  const racecard::RunnerTable table = ToRunnerTable(race);
  EXPECT_EQ(table.runnerCount, 14);
  // Runners count from 1 in the table, so 15 is the slot just after the last of the 14.
  EXPECT_EQ(table.name[15], "*");
  EXPECT_EQ(ToTypedRace(ToRaceCard(race), table, form, prices), race);
}

}  // namespace
}  // namespace typedrace

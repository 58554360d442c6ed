/*
 * Builds races in which each value is fixed or worked out from the number n, with verdicts worked
 * out from the race alone. A test can therefore rebuild what a writer kept and compare the two as
 * wholes.
 */
#include "book/book_fixture.h"

namespace book_testing {

racecard::TypedPastRace PastRace(const std::string& course, int16_t placing, int16_t day,
                                 int16_t month) {
  racecard::TypedPastRace race;
  race.day = day;
  race.month = month;
  race.course = course;
  race.furlongs = 8;
  race.prize = 5000;
  race.going = 3;
  race.placing = placing;
  race.startingPrice = {5, 2};
  return race;
}

int RunnersIn(int64_t n) {
  // From 1 to 14 for n of 0 or more: 13 gives 14, and 14 gives 1.
  return static_cast<int>(n % 14) + 1;
}

racecard::TypedRace PatternRace(int64_t n) {
  racecard::TypedRace race;
  race.type = racecard::kFlat;
  race.course = "RACE " + std::to_string(n);
  // At most 28, so the day exists in any month.
  race.day = static_cast<int16_t>(n % 28 + 1);
  race.month = static_cast<int16_t>(n % 12 + 1);
  race.time = "2.30";
  race.furlongs = 8;
  for (int i = 1; i <= RunnersIn(n); ++i) {
    racecard::TypedRunner runner;
    runner.name = "HORSE " + std::to_string(n) + "-" + std::to_string(i);
    runner.age = 4;
    runner.weightPounds = 126;
    runner.draw = static_cast<int16_t>(i);
    runner.form = {PastRace("REDCAR", 1, 1, 6), PastRace("YORK", 2), PastRace("RIPON", 3)};
    race.runners.push_back(runner);
  }
  return race;
}

book::KeptVerdicts AnalysisOf(const racecard::TypedRace& race) {
  book::KeptVerdicts analysis;
  for (std::size_t i = 0; i < race.runners.size(); ++i) {
    book::RunnerVerdict verdict;
    // The first runner gets 100 and position 1, the third 98 and position 3.
    verdict.rating = static_cast<int16_t>(100 - i);
    verdict.position = static_cast<int16_t>(i + 1);
    verdict.forecast = "5/2";
    verdict.going = "Good";
    verdict.hasPastRace = !race.runners[i].form.empty();
    analysis.runners.push_back(verdict);
  }
  return analysis;
}

}  // namespace book_testing

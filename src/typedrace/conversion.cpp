/*
 * Converts between a race as typed and the forms the rating works on: a card, a table of runners
 * with slots from 1, and past races. The card's day number and course-list mark are derived on the
 * way in and not carried back by ToTypedRace. The runner table holds neither prices nor form, so
 * ToTypedRace takes those as separate lists, indexed from 0 in slot order.
 */
#include "typedrace/conversion.h"

#include <cstddef>

#include "racecard/distance.h"
#include "rating/course_list.h"

namespace typedrace {

namespace {

// Compared as size_t before narrowing, so a huge count is cut to the limit and cannot wrap in the
// cast to int.
int RunnersTaken(std::size_t count) {
  return count < static_cast<std::size_t>(racecard::kMostFieldRunners)
             ? static_cast<int>(count)
             : racecard::kMostFieldRunners;
}

}  // namespace

racecard::RaceCard ToRaceCard(const racecard::TypedRace& race) {
  racecard::RaceCard card;
  card.course = race.course;
  card.onCourseList = rating::IsListedCourse(rating::kCourseList, race.course);
  card.day = race.day;
  card.month = race.month;
  card.dayNumber = racecard::DayNumber(race.day, race.month);
  card.time = race.time;
  card.flatAnswer = race.type == racecard::kFlat ? 'Y' : 'N';
  card.hurdleAnswer = race.type == racecard::kHurdle ? 'Y' : 'N';
  card.distance = race.furlongs;
  // Only a flat race is entered as under a mile; a hurdle race that short still goes through
  // MilesAndFurlongsOf.
  if (race.type == racecard::kFlat && race.furlongs < racecard::kFurlongsPerMile) {
    card.lessThanMile = 'Y';
    card.miles = 0;
    card.furlongs = race.furlongs;
  } else {
    card.lessThanMile = 'N';
    const racecard::MilesAndFurlongs distance = racecard::MilesAndFurlongsOf(race.furlongs);
    card.miles = distance.miles;
    card.furlongs = distance.furlongs;
  }
  return card;
}

racecard::RunnerTable ToRunnerTable(const racecard::TypedRace& race) {
  racecard::RunnerTable runners;
  const int count = RunnersTaken(race.runners.size());
  for (int slot = 1; slot <= count; ++slot) {
    const racecard::TypedRunner& runner = race.runners[static_cast<std::size_t>(slot - 1)];
    const auto s = static_cast<std::size_t>(slot);
    runners.name[s] = runner.name;
    runners.age[s] = runner.age;
    runners.weightPounds[s] = runner.weightPounds;
    runners.draw[s] = runner.draw;
  }
  // A '*' as name marks the slot after the last runner. With a full field that is slot
  // kMostFieldRunners + 1, so the name array must reach that far.
  runners.name[static_cast<std::size_t>(count + 1)].assign(1, '*');
  runners.runnerCount = static_cast<int16_t>(count);
  return runners;
}

form::PastRace ToPastRace(const racecard::TypedPastRace& typed, bool withDate) {
  form::PastRace race;
  // Without a date the day number keeps the value PastRace starts with.
  if (withDate) {
    race.dayNumber = racecard::DayNumber(typed.day, typed.month);
  }
  race.onCourseList = rating::IsListedCourse(rating::kCourseList, typed.course);
  race.distance = typed.furlongs;
  race.prizeValue = typed.prize;
  race.goingScore = form::GoingScore(typed.going);
  race.placing = typed.placing;
  race.spChance = form::SpChance(typed.startingPrice.numerator, typed.startingPrice.denominator);
  return race;
}

form::PastRaces ToPastRaces(const racecard::TypedRunner& runner) {
  form::PastRaces races{};
  // Slots count from 1 while the typed form counts from 0. Only the first race gets its date,
  // races after the third are ignored, and slots with no race stay value-initialised.
  for (std::size_t k = 1; k <= 3 && k <= runner.form.size(); ++k) {
    races[k] = ToPastRace(runner.form[k - 1], k == 1);
  }
  return races;
}

racecard::TypedRace ToTypedRace(const racecard::RaceCard& card,
                                const racecard::RunnerTable& runners,
                                const std::vector<std::vector<racecard::TypedPastRace>>& form,
                                const std::vector<std::optional<race::Price>>& prices) {
  racecard::TypedRace race;
  race.type = racecard::RaceTypeOf(card);
  race.course = card.course;
  race.day = card.day;
  race.month = card.month;
  race.time = card.time;
  race.furlongs = card.distance;
  // The sign is tested first because a negative count turned into size_t would be huge and come
  // out as a full field.
  const int count = runners.runnerCount < 0 ? 0 : RunnersTaken(runners.runnerCount);
  for (int slot = 1; slot <= count; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    racecard::TypedRunner runner;
    runner.name = runners.name[s];
    runner.age = runners.age[s];
    runner.weightPounds = runners.weightPounds[s];
    runner.draw = runners.draw[s];
    // Either list may be shorter than the field; a runner past its end keeps the default price or
    // form.
    if (s - 1 < prices.size()) {
      runner.price = prices[s - 1];
    }
    if (s - 1 < form.size()) {
      runner.form = form[s - 1];
    }
    race.runners.push_back(std::move(runner));
  }
  return race;
}

}  // namespace typedrace

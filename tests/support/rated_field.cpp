/*
 * Turns plain race and runner specs into the card and table that the rating code works on, then
 * rates and ranks them. RateField fills the card first, then one table row at a time, rating each
 * runner as soon as its row is filled. Ranking waits until the whole field is rated, and the steps
 * of both stages are kept in the result.
 */
#include "support/rated_field.h"

#include "form/past_race.h"
#include "rating/ranking.h"
#include "rating/runner_rating.h"
#include "support/scale.h"

namespace testing_support {

namespace {

form::PastRaces PastRacesOf(const RunnerSpec& runner) {
  form::PastRaces past{};
  // Slots are numbered from 1, so races[0] lands in past[1]. Races after the third are ignored,
  // and unused slots stay value-initialised.
  for (std::size_t k = 1; k <= runner.races.size() && k <= 3; ++k) {
    const PastRaceSpec& race = runner.races[k - 1];
    past[k].spChance = race.spChance;
    past[k].placing = race.placing;
    past[k].distance = race.distance;
    past[k].goingScore = race.goingScore;
    past[k].prizeValue = race.prizeValue;
    past[k].onCourseList = race.listed;
  }
  if (!runner.races.empty()) {
    past[1].dayNumber = runner.lastRaceDay;
  }
  return past;
}

}  // namespace

RatedField RateField(const RaceSpec& race) {
  RatedField field;
  racecard::RaceCard& card = field.card;
  card.course = race.listed ? "CATTERICK" : "YORK";
  card.onCourseList = race.listed;
  card.time = "2.30";
  // A race type that is neither Flat nor Hurdle leaves both answers at 'N'.
  card.flatAnswer = race.raceType == racecard::kFlat ? 'Y' : 'N';
  card.hurdleAnswer = race.raceType == racecard::kHurdle ? 'Y' : 'N';
  card.distance = race.distance;
  card.month = race.month;
  card.dayNumber = race.dayNumber;

  racecard::RunnerTable& table = field.table;
  table.runnerCount = static_cast<int16_t>(race.runners.size());
  for (std::size_t i = 1; i <= race.runners.size(); ++i) {
    const RunnerSpec& runner = race.runners[i - 1];
    // An unnamed runner is called after its position: the third becomes "C".
    table.name[i] =
        runner.name.empty() ? std::string(1, static_cast<char>('A' + i - 1)) : runner.name;
    table.age[i] = runner.age;
    table.weightPounds[i] = runner.weightPounds;
    rating::RateRunner(BuiltScale(), card, race.raceType, PastRacesOf(runner),
                       static_cast<int16_t>(i), table, &field.steps.runners[i]);
  }
  field.steps.ranking = rating::RankRunners(table);
  return field;
}

}  // namespace testing_support

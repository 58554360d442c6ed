#include "screens/form/typed_race.h"

#include "form/past_race.h"
#include "racecard/distance.h"
#include "racecard/race_card.h"
#include "text/answer.h"

namespace form_screens {

void FillTypedRace(FormEntry& entry, int16_t k, const racecard::PastRaceRecord& typed,
                   char flatAnswer, const rating::CourseList& courses) {
  form::PastRace& race = entry.races[static_cast<std::size_t>(k)];
  if (k == 1) {
    entry.pastRaceDay = typed.day;
    entry.pastRaceMonth = typed.month;
    race.dayNumber = racecard::DayNumber(typed.day, typed.month);
  }
  entry.pastCourseName = typed.course;
  race.onCourseList = rating::IsListedCourse(courses, typed.course);

  // A distance under a mile on the Flat is typed in furlongs alone; any other
  // as miles and furlongs, which the review shows in that form.
  race.distance = typed.furlongs;
  const bool underAMile =
      text::IsYes(flatAnswer) && typed.furlongs >= 0 && typed.furlongs < racecard::kFurlongsPerMile;
  entry.pastLessThanMile = underAMile ? 'Y' : 'N';
  const racecard::MilesAndFurlongs distance = racecard::MilesAndFurlongsOf(typed.furlongs);
  entry.pastMiles = distance.miles;
  entry.pastFurlongs = distance.furlongs;

  race.prizeValue = typed.prize;
  race.goingScore = form::GoingScore(typed.going);
  race.placing = typed.placing;
  entry.spNumerator = typed.startingPrice.numerator;
  entry.spDenominator = typed.startingPrice.denominator;
  race.spChance = form::SpChance(typed.startingPrice.numerator, typed.startingPrice.denominator);
}

racecard::PastRaceRecord TypedRace(const FormEntry& entry, int16_t k) {
  const form::PastRace& race = entry.races[static_cast<std::size_t>(k)];
  racecard::PastRaceRecord typed;
  if (k == 1) {
    typed.day = entry.pastRaceDay;
    typed.month = entry.pastRaceMonth;
  }
  typed.course = entry.pastCourseName;
  typed.furlongs = race.distance;
  typed.prize = race.prizeValue;
  typed.going = form::GoingCode(race.goingScore);
  typed.placing = race.placing;
  typed.startingPrice = {entry.spNumerator, entry.spDenominator};
  return typed;
}

}  // namespace form_screens

#include "screens/form/typed_race.h"

#include "form/past_race.h"
#include "racecard/distance.h"
#include "racecard/race_card.h"
#include "text/answer.h"
#include "typedrace/conversion.h"

namespace form_screens {

void FillTypedRace(FormEntry& entry, int16_t k, const racecard::TypedPastRace& typed,
                   char flatAnswer) {
  form::PastRace& race = entry.races[static_cast<std::size_t>(k)];
  // The record becomes the race as the rating reads it by the one mapping a
  // race file's form takes; only race 1 carries the date.
  const int16_t dayNumber = race.dayNumber;
  race = typedrace::ToPastRace(typed, k == 1);
  if (k == 1) {
    entry.pastRaceDay = typed.day;
    entry.pastRaceMonth = typed.month;
  } else {
    race.dayNumber = dayNumber;
  }
  entry.pastCourseName = typed.course;

  // A distance under a mile on the Flat is typed in furlongs alone; any other
  // as miles and furlongs, which the review shows in that form.
  const bool underAMile =
      text::IsYes(flatAnswer) && typed.furlongs >= 0 && typed.furlongs < racecard::kFurlongsPerMile;
  entry.pastLessThanMile = underAMile ? 'Y' : 'N';
  const racecard::MilesAndFurlongs distance = racecard::MilesAndFurlongsOf(typed.furlongs);
  entry.pastMiles = distance.miles;
  entry.pastFurlongs = distance.furlongs;
  entry.spNumerator = typed.startingPrice.numerator;
  entry.spDenominator = typed.startingPrice.denominator;
}

racecard::TypedPastRace TypedRace(const FormEntry& entry, int16_t k) {
  const form::PastRace& race = entry.races[static_cast<std::size_t>(k)];
  racecard::TypedPastRace typed;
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

#include "recall/race_days.h"

namespace recall {

int64_t DateKey(int16_t year, int16_t month, int16_t day) {
  return (int64_t{year} * 12 + (month - 1)) * 31 + (day - 1);
}

int64_t DayCount(const RaceDate& date) {
  // Days from the civil calendar (H. Hinnant's days_from_civil), with the
  // year starting in March so that February's length comes last.
  const int64_t month = date.month;
  const int64_t year = int64_t{date.year} - (month <= 2 ? 1 : 0);
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + date.day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

int16_t LastRaceYear(int16_t day, int16_t month, const RaceDate& raceDate) {
  const bool sameYear =
      DateKey(raceDate.year, month, day) <= DateKey(raceDate.year, raceDate.month, raceDate.day);
  return sameYear ? raceDate.year : static_cast<int16_t>(raceDate.year - 1);
}

}  // namespace recall

// The day and month a horse's last run is shown to the method: the day it
// was run, unless the method, counting 30-day months without a year, would
// take a run that was long ago for a recent one; then a day the method
// counts as the absence it truly was.
#include "recall/method_date.h"

#include <gtest/gtest.h>

#include "race/race_date.h"
#include "racecard/race_card.h"
#include "rating/rating_rules.h"
#include "recall/race_days.h"

namespace {

using race::RaceDate;
using recall::DayAndMonth;

// The days since the last race as the method counts them from day and month.
int64_t MethodGap(DayAndMonth last, const RaceDate& race) {
  int64_t gap = int64_t{racecard::DayNumber(race.day, race.month)} -
                racecard::DayNumber(last.day, last.month);
  return gap < 0 ? gap + rating::kDaysBackAYear : gap;
}

TEST(MethodDate, TheRuleIsTheMethodsOwnCountOfAnAbsence) {
  EXPECT_EQ(recall::kRecentDays, rating::kAbsenceDaysAllowed);
  EXPECT_EQ(recall::kMethodYearDays, rating::kDaysBackAYear);
}

TEST(MethodDate, ARunLongAgoIsNeverRecentToTheMethodNorARecentOneLongAgo) {
  struct Case {
    const char* what;
    RaceDate run, race;
    DayAndMonth shown;
  };
  for (const Case& c : {
           Case{"19 days", {2024, 3, 1}, {2024, 3, 20}, {1, 3}},
           Case{"56 days, recent to both", {2024, 1, 24}, {2024, 3, 20}, {24, 1}},
           Case{"57 days, absent to both", {2024, 1, 23}, {2024, 3, 20}, {23, 1}},
           Case{
               "57 days over a 31-day May, 56 to the method", {2024, 5, 1}, {2024, 6, 27}, {27, 4}},
           Case{"a year and a week", {2023, 3, 13}, {2024, 3, 20}, {20, 1}},
           Case{"over a year, across the new year", {2023, 12, 20}, {2025, 2, 10}, {10, 12}},
           Case{"two years to the day", {2022, 6, 1}, {2024, 6, 1}, {1, 4}},
           Case{"last year, absent to the method too", {2023, 9, 1}, {2024, 3, 20}, {1, 9}},
       }) {
    const DayAndMonth shown = recall::MethodDate(c.run, c.race);
    EXPECT_EQ(shown, c.shown) << c.what;
    // Why: the method finds the horse absent exactly when it truly was.
    const bool absent = recall::DayCount(c.race) - recall::DayCount(c.run) > recall::kRecentDays;
    EXPECT_EQ(MethodGap(shown, c.race) > rating::kAbsenceDaysAllowed, absent) << c.what;
  }
}

}  // namespace

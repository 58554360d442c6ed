/*
 * Checks that race dates compare by year, then month, then day, and that their text is zero-padded
 * even when empty.
 */
#include "calendar/race_date.h"

#include <gtest/gtest.h>

namespace {

using calendar::RaceDate;

TEST(RaceDate, OrdersByYearThenMonthThenDayAndWritesIsoText) {
  EXPECT_LT((RaceDate{2025, 12, 31}), (RaceDate{2026, 1, 1}));
  EXPECT_LT((RaceDate{2026, 6, 30}), (RaceDate{2026, 7, 1}));
  EXPECT_EQ(calendar::DateText(RaceDate{2026, 6, 5}), "2026-06-05");
  EXPECT_EQ(calendar::DateText(RaceDate{}), "0000-00-00");
}

}  // namespace

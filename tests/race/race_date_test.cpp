/*
 * Checks dates as ordered values and as year-month-day text, read at two levels. DateFormOf
 * accepts a day up to 31 in any month, while DateFromText also requires that the month has that
 * day in that year. DateText writes the fields without such a check, so its output need not be
 * readable as a date.
 */
#include "race/race_date.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string_view>

namespace {

using race::RaceDate;

TEST(RaceDate, OrdersByYearThenMonthThenDayAndWritesIsoText) {
  EXPECT_LT((RaceDate{2025, 12, 31}), (RaceDate{2026, 1, 1}));
  EXPECT_LT((RaceDate{2026, 6, 30}), (RaceDate{2026, 7, 1}));
  EXPECT_EQ(race::DateText(RaceDate{2026, 6, 5}), "2026-06-05");
  // A default date has all fields 0 and is still written at full width.
  EXPECT_EQ(race::DateText(RaceDate{}), "0000-00-00");
}

TEST(RaceDate, ReadsExactlyTheDaysTheCalendarHas) {
  struct Case {
    std::string_view text;
    std::optional<RaceDate> date;
  };
  // The text must be exactly ten characters with padded fields, and nothing before or after. The
  // leap rows cover the century rule: 2000 has a 29 February, 1900 has none. Years below 1000 are
  // read when padded, down to year 0.
  const Case cases[] = {
      {"2026-06-15", RaceDate{2026, 6, 15}}, {"9999-12-31", RaceDate{9999, 12, 31}},
      {"2024-02-29", RaceDate{2024, 2, 29}}, {"2000-02-29", RaceDate{2000, 2, 29}},
      {"2023-02-29", std::nullopt},          {"1900-02-29", std::nullopt},
      {"2024-02-30", std::nullopt},          {"2024-06-31", std::nullopt},
      {"2024-04-31", std::nullopt},          {"2024-12-00", std::nullopt},
      {"2024-12-32", std::nullopt},          {"2024-00-10", std::nullopt},
      {"2024-13-10", std::nullopt},          {"2024-12-2x", std::nullopt},
      {"2024-12-281", std::nullopt},         {"2024-123-01", std::nullopt},
      {"2024-1-05", std::nullopt},           {"0999-12-31", RaceDate{999, 12, 31}},
      {"0000-01-01", RaceDate{0, 1, 1}},     {"12024-01-01", std::nullopt},
      {" 2024-12-25", std::nullopt},         {"2024-12-25 ", std::nullopt},
      {"2026-12-25 10:00", std::nullopt},    {"2024/12/25", std::nullopt},
      {"2024-+1-05", std::nullopt},          {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(race::DateFromText(c.text), c.date) << c.text;
  }
}

TEST(RaceDate, TheFormOfADateNeedNotBeADayOfItsMonth) {
  struct Case {
    std::string_view text;
    std::optional<RaceDate> form;
    int daysInMonth;
  };
  // 2025-02-30 has the form of a date though its month has 28 days; month 13 or day 32 fails the
  // form itself.
  const Case cases[] = {
      {"2025-02-30", RaceDate{2025, 2, 30}, 28},
      {"2024-02-30", RaceDate{2024, 2, 30}, 29},
      {"1900-02-29", RaceDate{1900, 2, 29}, 28},
      {"2025-06-31", RaceDate{2025, 6, 31}, 30},
      {"2025-12-31", RaceDate{2025, 12, 31}, 31},
      {"2025-12-32", std::nullopt, 31},
      {"2025-13-01", std::nullopt, 0},
      {"2025-12-3x", std::nullopt, 31},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(race::DateFormOf(c.text), c.form) << c.text;
    if (c.form) {
      EXPECT_EQ(race::DaysInMonth(c.form->year, c.form->month), c.daysInMonth) << c.text;
      // Ties the three functions together: a text of the right form is a date exactly when its day
      // is within DaysInMonth.
      EXPECT_EQ(race::DateFromText(c.text).has_value(), c.form->day <= c.daysInMonth) << c.text;
    }
  }
}

TEST(RaceDate, ReadsEveryThirtyFirstOfTheYearAndWritesItBack) {
  for (const int16_t month : std::initializer_list<int16_t>{1, 3, 5, 7, 8, 10, 12}) {
    const RaceDate date{2025, month, 31};
    EXPECT_EQ(race::DateFromText(race::DateText(date)), date) << month;
  }
  for (const int16_t month : std::initializer_list<int16_t>{2, 4, 6, 9, 11}) {
    // DateText writes, for example, 2025-02-31, and the reader refuses it instead of rolling over
    // into March.
    EXPECT_EQ(race::DateFromText(race::DateText(RaceDate{2025, month, 31})), std::nullopt) << month;
  }
}

}  // namespace

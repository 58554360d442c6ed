/*
 * Checks race times in two steps: text is read into a Clock that keeps what was written, and the
 * Clock is turned into an OffTime, counted in minutes after midnight. The first step looks at form
 * alone, so "99.99" is a Clock; the range is tested in the second. That step has two readings, the
 * 24-hour clock and a card's 12-hour clock. OffTimes are then sorted and written back as text.
 */
#include "race/off_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using race::Clock;
using race::OffTime;

TEST(OffTime, ReadsTheClockAsWrittenAndNothingElse) {
  struct Case {
    std::string_view text;
    std::optional<Clock> clock;
  };
  // A Clock lists hour, minute, second, separator and whether seconds were written. The hour has
  // one or two digits, minutes and seconds exactly two, and seconds follow only a colon form, so
  // "2.30:00" is refused.
  const Case cases[] = {
      {"2.30", Clock{2, 30, 0, '.', false}},
      {"14:30", Clock{14, 30, 0, ':', false}},
      {"02:05", Clock{2, 5, 0, ':', false}},
      {"14:30:15", Clock{14, 30, 15, ':', true}},
      {"14:30:60", Clock{14, 30, 60, ':', true}},
      {"99.99", Clock{99, 99, 0, '.', false}},
      {"2.3", std::nullopt},
      {"2.305", std::nullopt},
      {"2.30x", std::nullopt},
      {"123:00", std::nullopt},
      {":30", std::nullopt},
      {"2-30", std::nullopt},
      {"14:30:6", std::nullopt},
      {"14:30:600", std::nullopt},
      {"2.30:00", std::nullopt},
      {" 2.30", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(race::ClockOf(c.text), c.clock) << c.text;
  }
}

TEST(OffTime, TakesAClockOffTheFrontAndLeavesTheRest) {
  // On success the view itself is moved past the clock, here by seven characters; on failure it is
  // left untouched, so the caller can try another reading.
  std::string_view text = "1:00:00 PM";
  EXPECT_EQ(race::TakeClock(text), (Clock{1, 0, 0, ':', true}));
  EXPECT_EQ(text, " PM");
  std::string_view notAClock = "x1:00";
  EXPECT_EQ(race::TakeClock(notAClock), std::nullopt);
  EXPECT_EQ(notAClock, "x1:00");
}

TEST(OffTime, ATimeOfDayHasHoursTo23AndMinutesAndSecondsTo59) {
  struct Case {
    std::string_view text;
    std::optional<int> day;   // minutes after midnight, on the 24-hour clock
    std::optional<int> card;  // as a card prints it, on the 12-hour clock
  };
  // A card's hours 1 to 10 are taken as afternoon or evening and gain 12, so "2.30" is 150 on the
  // day clock but 870 on the card. Hours 0, 11, 12 and those from 13 stay as they are. Seconds are
  // checked but not kept: "23:59:59" gives 1439.
  const Case cases[] = {
      {"0:00", 0, 0},
      {"00:59", 59, 59},
      {"1.00", 60, 13 * 60},
      {"2.30", 150, 14 * 60 + 30},
      {"10.59", 659, 22 * 60 + 59},
      {"11.00", 660, 660},
      {"12.05", 725, 725},
      {"12:59", 779, 779},
      {"13:30", 810, 810},
      {"23:59:59", 1439, 1439},
      {"24:00", std::nullopt, std::nullopt},
      {"14:60", std::nullopt, std::nullopt},
      {"14:30:60", std::nullopt, std::nullopt},
      {"99.99", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Clock> clock = race::ClockOf(c.text);
    // Even the rows that are no time of day must parse, as the Clock is dereferenced below.
    ASSERT_TRUE(clock) << c.text;
    EXPECT_EQ(race::IsTimeOfDay(*clock), c.day.has_value()) << c.text;
    const std::optional<OffTime> day = race::OffOfClock(*clock);
    EXPECT_EQ(day ? std::optional<int>(day->minutes) : std::nullopt, c.day) << c.text;
    const std::optional<OffTime> card = race::OffOfCardClock(*clock);
    EXPECT_EQ(card ? std::optional<int>(card->minutes) : std::nullopt, c.card) << c.text;
  }
}

TEST(OffTime, TwoTextsOfOneTimeAreOneTimeAndTimesSortAsTimes) {
  EXPECT_EQ(race::OffOfCardClock(*race::ClockOf("2.30")),
            race::OffOfCardClock(*race::ClockOf("14:30")));
  // As texts "10.05" sorts before "2.30" and "9.00"; as times it is last.
  std::vector<OffTime> offs;
  for (std::string_view text : {"10.05", "2.30", "9.00", "12.15", "1:45"}) {
    offs.push_back(*race::OffOfCardClock(*race::ClockOf(text)));
  }
  // In minutes the card times are 1325, 870, 1260, 735 and 825, so 12.15 comes first and 10.05
  // last.
  std::sort(offs.begin(), offs.end());
  std::vector<std::string> shown;
  for (const OffTime off : offs) {
    // The separator is chosen when writing, which is why "1:45" comes back as "1.45".
    shown.push_back(race::CardTimeText(off, '.'));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"12.15", "1.45", "2.30", "9.00", "10.05"}));
}

TEST(OffTime, WritesTheCardsTwelveHourClockAndTheTwentyFourHourClock) {
  struct Case {
    int16_t minutes;
    std::string_view point;
    std::string_view colon;
    std::string_view day;
  };
  // The card text drops the half of the day: 30 and 750 minutes would both show 12.30. DayTimeText
  // keeps them apart and pads the hour to two digits.
  const Case cases[] = {
      {810, "1.30", "1:30", "13:30"},   {725, "12.05", "12:05", "12:05"},
      {660, "11.00", "11:00", "11:00"}, {0, "12.00", "12:00", "00:00"},
      {30, "12.30", "12:30", "00:30"},  {1439, "11.59", "11:59", "23:59"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(race::CardTimeText(OffTime{c.minutes}, '.'), c.point) << c.minutes;
    EXPECT_EQ(race::CardTimeText(OffTime{c.minutes}, ':'), c.colon) << c.minutes;
    EXPECT_EQ(race::DayTimeText(OffTime{c.minutes}), c.day) << c.minutes;
  }
}

}  // namespace

// The meeting summary: race times read as a card writes them, races put in
// the order they are run, selections by margin, and lines that keep their
// columns within 80.
#include "commands/analyse/meeting_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/analyse/form_origin.h"
#include "support/lines.h"
#include "text/right_aligned.h"

namespace commands::analyse {
namespace {

// Builds MeetingRace values in memory and hands them to the sorting, selecting and printing
// functions. Race() makes a complete row, and a test then changes the fields it is about. Text and
// JSON are split into lines and checked by position, so a new heading or blank line in the summary
// moves the indexes used here. The readers of times and dates are checked by tables of cases.
TEST(MinutesOfDay, ReadsACardsTwelveHourTimesAsTheAfternoon) {
  struct Case {
    const char* time;
    std::optional<int> minutes;
  };
  // An hour of 2 or 10 gains twelve, so 10.05 is 22 * 60 + 5 = 1325 minutes, while 0, 11, 12 and
  // 14 stand as written. One-digit minutes, minutes of 60, an hour of 24 and a missing hour give
  // no value at all.
  for (const Case& c :
       {Case{"2.30", 14 * 60 + 30}, Case{"2:30", 14 * 60 + 30}, Case{"14:30", 14 * 60 + 30},
        Case{"10.05", 22 * 60 + 5}, Case{"11.45", 11 * 60 + 45}, Case{"12.15", 12 * 60 + 15},
        Case{"0.30", 30}, Case{"9.5", std::nullopt}, Case{"noon", std::nullopt},
        Case{"2.60", std::nullopt}, Case{"", std::nullopt}, Case{".30", std::nullopt},
        Case{"24:00", std::nullopt}}) {
    EXPECT_EQ(MinutesOfDay(c.time), c.minutes) << c.time;
  }
}

// file joins time and course, so races off at the same time can be told apart in an expected list.
// One runner of two has form, which is just enough for a race to be selected. Without a record the
// forecast is emptied too.
MeetingRace Race(const std::string& time, std::optional<int> margin, bool record = true,
                 ::book::BookDate date = {2026, 6, 20}, const std::string& course = "YORK") {
  MeetingRace race;
  race.file = time + course;
  race.date = date;
  race.time = time;
  race.course = course;
  race.runners = 2;
  race.withForm = 1;
  race.horse = "HORSE AT " + time;
  race.rating = 30;
  race.hasPastRace = record;
  race.forecast = record ? "5/2" : "";
  race.margin = margin;
  return race;
}

TEST(SortByRunning, ByDateThenTimeThenCourseTheUnreadableTimesLast) {
  // The date is compared first: noon has no readable time, yet it comes before the race of 21 June
  // and is last only within its own day.
  std::vector<MeetingRace> races = {
      Race("2.30", 1, true, {2026, 6, 21}),
      Race("4.10", 1),
      Race("noon", 1),
      Race("11.45", 1),
      Race("2.30", 1, true, {2026, 6, 20}, "RIPON"),
      Race("2.30", 1),
  };
  SortByRunning(races);
  std::vector<std::string> order;
  for (const MeetingRace& race : races) {
    order.push_back(race.file + "/" + std::to_string(race.date.day));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"11.45YORK/20", "2.30RIPON/20", "2.30YORK/20",
                                             "4.10YORK/20", "noonYORK/20", "2.30YORK/21"}));
}

TEST(Selections, TheWidestMarginFirstOnlyHorsesWithFormAndASecond) {
  // 3.00 has no margin and 3.35 no record, so both drop out, though 3.35 ties for the widest
  // margin. A margin of 0 still counts, as there is a second. The two margins of 12 stay in
  // running order.
  const std::vector<MeetingRace> races = {
      Race("1.50", 3),         Race("2.25", 12), Race("3.00", std::nullopt),
      Race("3.35", 12, false), Race("4.10", 12), Race("4.45", 0)};
  std::vector<std::string> picked;
  for (const MeetingRace* race : Selections(races)) {
    picked.push_back(race->time);
  }
  EXPECT_EQ(picked, (std::vector<std::string>{"2.25", "4.10", "1.50", "4.45"}));
}

TEST(Selections, LeaveOutARaceWhereFewerThanHalfTheRunnersHadFormAndSaySo) {
  std::vector<MeetingRace> races = {Race("1.50", 3), Race("2.25", 12), Race("3.00", 9),
                                    Race("3.35", 5, false)};
  races[1].runners = 11;  // 5 of 11 with form: left out
  races[1].withForm = 5;
  races[2].runners = 10;  // 5 of 10: kept
  races[2].withForm = 5;
  races[3].runners = 9;  // no record and too little form: left out for the record alone
  std::vector<std::string> picked;
  for (const MeetingRace* race : Selections(races)) {
    picked.push_back(race->time);
  }
  EXPECT_EQ(picked, (std::vector<std::string>{"3.00", "1.50"}));
  EXPECT_EQ(LeftOutForForm(races), 1);
  const std::vector<std::string> lines = testing_support::SplitLines(SummaryText(races));
  EXPECT_EQ(lines.back(),
            "1 race left out of the selections: fewer than half the runners had form.");
  const std::vector<std::string> json = testing_support::SplitLines(SummaryJson(races));
  EXPECT_EQ(json.back(),
            R"({"kind":"leftOut","races":1,"why":"fewer than half the runners had form"})");

  // Now 1.50 and 3.00 fall short of form as well as 2.25, so the count is 3 and nothing is left to
  // select.
  races[0].withForm = 0;
  races[2].withForm = 0;
  const std::vector<std::string> none = testing_support::SplitLines(SummaryText(races));
  EXPECT_EQ(none[none.size() - 2],
            "No selections: no race has a top-rated horse with form and a second to beat.");
  EXPECT_EQ(none.back(),
            "3 races left out of the selections: fewer than half the runners had form.");
}

TEST(SummaryText, KeepsEveryLineWithinEightyColumnsWhateverTheNames) {
  MeetingRace wide = Race("12.30", 7);
  wide.course = "A COURSE NAME OF TWENTY";
  wide.horse = std::string(40, 'W') + "\xE6\x9D\xB1\xE4\xBA\xAC";
  wide.price = race::Price{100, 30};
  wide.value = true;
  wide.rating = -12;
  wide.margin = -999;
  MeetingRace cjk = Race("1.05", 4);
  cjk.horse = "\xE6\x9D\xB1\xE4\xBA\xAC\xE6\x9D\xB1\xE4\xBA\xAC\xE6\x9D\xB1\xE4\xBA\xAC";
  const std::string text = SummaryText({wide, cjk});
  for (const std::string& line : testing_support::SplitLines(text)) {
    EXPECT_LE(text::WidthOf(line, text::Measure::kColumns), 80U) << line;
  }
  // The columns after the name stay where the heading puts them.
  const std::vector<std::string> lines = testing_support::SplitLines(text);
  ASSERT_GE(lines.size(), 4U);
  // find gives a byte offset, but a CJK character here takes three bytes and two columns, so each
  // row is cut after its rating and measured in columns. The time 1.05 holds no 30 that could be
  // found before the rating.
  const std::size_t ratingEnd = lines[1].find("RATING") + 6;
  EXPECT_EQ(text::WidthOf(lines[2].substr(0, lines[2].find("-12") + 3), text::Measure::kColumns),
            ratingEnd);
  EXPECT_EQ(text::WidthOf(lines[3].substr(0, lines[3].find("30") + 2), text::Measure::kColumns),
            ratingEnd);
}

TEST(SummaryText, HeadsEachDaysRacesWithItsDate) {
  const std::string text = SummaryText({Race("2.30", 4), Race("1.50", 2, true, {2026, 6, 21})});
  const std::vector<std::string> lines = testing_support::SplitLines(text);
  ASSERT_GE(lines.size(), 7U) << text;
  EXPECT_EQ(lines[0], "20 June 2026");
  EXPECT_EQ(lines[2].substr(0, 5), " 2.30");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "21 June 2026");
  EXPECT_EQ(lines[6].substr(0, 5), " 1.50");
}

TEST(RaceDate, TheFilesYearOrElseTheYearOfARaceTypedToday) {
  struct Case {
    int16_t year, month, day;
    ::book::BookDate today;
    ::book::BookDate expected;
  };
  // A year in the file wins. Without one, 2 January seen from 25 December falls in the next year,
  // but 20 January, 26 days ahead, stays in today's year, as does a June date long past.
  for (const Case& c :
       {Case{2024, 6, 15, {2026, 12, 25}, {2024, 6, 15}},
        Case{0, 6, 15, {2026, 12, 25}, {2026, 6, 15}}, Case{0, 1, 2, {2026, 12, 25}, {2027, 1, 2}},
        Case{0, 1, 20, {2026, 12, 25}, {2026, 1, 20}},
        Case{0, 6, 20, {2026, 6, 15}, {2026, 6, 20}}}) {
    racecard::TypedRace race;
    race.year = c.year;
    race.month = c.month;
    race.day = c.day;
    EXPECT_EQ(RaceDate(race, c.today), c.expected) << c.month << "/" << c.day;
  }
}

}  // namespace
}  // namespace commands::analyse

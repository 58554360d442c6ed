// The dates of the form the book recalls: when the newest run is re-dated so
// that the method, counting 30-day months, sees it is not recent (a run 56
// days old by the calendar is still recent, one of 57 is not); an undated
// typed run keeps no date; a typed race on the 1st of a month is dated; and
// undated typed runs stand beside imported runs of other days.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/book_date.h"
#include "book/book_fixture.h"
#include "book/form_book.h"
#include "support/files.h"
#include "support/imported_run.h"

namespace {

using book::BookDate;
using book::FormBook;
using book_testing::PastRace;

racecard::TypedRace OneRunner(int16_t day, int16_t month, const std::string& name,
                              std::vector<racecard::TypedPastRace> form) {
  racecard::TypedRace race;
  race.course = "YORK";
  race.day = day;
  race.month = month;
  race.time = "2.15";
  race.furlongs = 10;
  racecard::TypedRunner runner;
  runner.name = name;
  runner.age = 5;
  runner.weightPounds = 130;
  runner.form = std::move(form);
  race.runners.push_back(runner);
  return race;
}

class RecallDates : public ::testing::Test {
 protected:
  testing_support::TempDir folder;
  FormBook formBook = FormBook::Open(folder.Path("form.book"), book::OpenMode::kCreate);

  void Keep(const racecard::TypedRace& race, const std::string& on) {
    formBook.KeepRace(race, book_testing::AnalysisOf(race), on);
  }
  std::vector<std::string> Courses(const book::RecalledForm& form) {
    std::vector<std::string> courses;
    for (const book::RecalledRun& run : form.runs) {
      courses.push_back(run.race.course);
    }
    return courses;
  }
};

// The method would count (8 - 1) * 30 + 5 - ((6 - 1) * 30 + 10) = 55 days
// from 10 June to 5 August, which are 56 by the calendar: recent either way,
// as it was. A day later the calendar says 57 and the method 56: given a
// day two months before the race instead. Another day on, the method counts
// 57 itself.
TEST_F(RecallDates, TheNewestRunIsReDatedFromFiftySevenDaysOn) {
  formBook.ImportRaces({testing_support::ImportedRun({2026, 6, 10}, "CHESTER", 2, "Summer Run")});
  struct Case {
    BookDate before;
    int16_t day, month;
  };
  for (const Case& c : {Case{{2026, 7, 31}, 10, 6}, Case{{2026, 8, 5}, 10, 6},
                        Case{{2026, 8, 6}, 6, 6}, Case{{2026, 8, 7}, 10, 6}}) {
    const book::RecalledForm form = formBook.RecallForm("SUMMER RUN", c.before);
    ASSERT_EQ(form.runs.size(), 1U) << book::DateText(c.before);
    EXPECT_EQ(form.runs[0].race.day, c.day) << book::DateText(c.before);
    EXPECT_EQ(form.runs[0].race.month, c.month) << book::DateText(c.before);
    EXPECT_EQ(book::DateText(form.runs[0].date), "2026-06-10");
  }
}

// A typed race without a date offered first stays without one, even where
// a date of year 0 would look, by day and month, recent enough to re-date.
TEST_F(RecallDates, AnUndatedTypedRunOfferedFirstKeepsNoDate) {
  Keep(OneRunner(5, 1, "NO DATE", {PastRace("REDCAR", 1), PastRace("RIPON", 3)}), "2027-01-05");
  for (const BookDate before : {BookDate{2027, 1, 10}, BookDate{2027, 3, 20}}) {
    const book::RecalledForm form = formBook.RecallForm("NO DATE", before);
    ASSERT_EQ(Courses(form), (std::vector<std::string>{"REDCAR", "RIPON"}))
        << book::DateText(before);
    EXPECT_EQ(form.runs[0].date.year, 0) << book::DateText(before);
    EXPECT_EQ(form.runs[0].race.day, 0) << book::DateText(before);
    EXPECT_EQ(form.runs[0].race.month, 0) << book::DateText(before);
  }
}

// The first typed race's date, the 1st of a month or of January included,
// is a date: the run is dated, and offered with its day and month.
TEST_F(RecallDates, ATypedRaceOnTheFirstOfAMonthIsDated) {
  struct Case {
    const char* name;
    int16_t raceDay, raceMonth;
    const char* analysed;
    int16_t typedDay, typedMonth;
    BookDate before;
    const char* date;
  };
  for (const Case& c : {
           Case{"FIRST OF APRIL", 20, 5, "2026-05-20", 1, 4, {2026, 5, 25}, "2026-04-01"},
           Case{"NEW YEAR", 10, 2, "2026-02-10", 1, 1, {2026, 2, 15}, "2026-01-01"},
           Case{"MID JANUARY", 10, 2, "2026-02-10", 15, 1, {2026, 2, 15}, "2026-01-15"},
           Case{"LAST OF MAY", 20, 6, "2026-06-20", 31, 5, {2026, 6, 25}, "2026-05-31"},
       }) {
    Keep(OneRunner(c.raceDay, c.raceMonth, c.name,
                   {PastRace("REDCAR", 1, c.typedDay, c.typedMonth), PastRace("RIPON", 2)}),
         c.analysed);
    const book::RecalledForm form = formBook.RecallForm(c.name, c.before);
    ASSERT_EQ(Courses(form), (std::vector<std::string>{"REDCAR", "RIPON"})) << c.name;
    EXPECT_EQ(book::DateText(form.runs[0].date), c.date) << c.name;
    EXPECT_EQ(form.runs[0].race.day, c.typedDay) << c.name;
    EXPECT_EQ(form.runs[0].race.month, c.typedMonth) << c.name;
    EXPECT_EQ(form.runs[1].date.year, 0) << c.name;
  }
}

// Typed races after the first have no date, only an order: run before the
// first. Imported runs of other days, newer or older, never stand for them.
TEST_F(RecallDates, UndatedTypedRunsStandBesideImportedRunsOfOtherDays) {
  Keep(OneRunner(20, 5, "MIXED BAG",
                 {PastRace("REDCAR", 1, 10, 4), PastRace("RIPON", 2), PastRace("THIRSK", 4)}),
       "2026-05-20");
  formBook.ImportRaces({testing_support::ImportedRun({2026, 5, 12}, "CHESTER", 3, "Mixed Bag (GB)"),
                        testing_support::ImportedRun({2026, 1, 5}, "AYR", 5, "Mixed Bag (GB)"),
                        testing_support::ImportedRun({2026, 4, 9}, "BATH", 6, "Mixed Bag (GB)")});
  struct Case {
    BookDate before;
    std::vector<std::string> courses;
  };
  for (const Case& c : {
           Case{{2026, 6, 1}, {"CHESTER", "REDCAR", "BATH"}},
           Case{{2026, 5, 1}, {"REDCAR", "BATH", "RIPON"}},
           // The day of REDCAR: the typed races after it were run before it.
           Case{{2026, 4, 10}, {"BATH", "RIPON", "THIRSK"}},
           Case{{2026, 4, 9}, {"AYR"}},
       }) {
    EXPECT_EQ(Courses(formBook.RecallForm("MIXED BAG", c.before)), c.courses)
        << book::DateText(c.before);
  }
}

}  // namespace

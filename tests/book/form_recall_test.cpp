// The form the book offers for today's race: every run it holds (typed,
// recorded, imported) merged by date before the race, horses known by name
// in any case, one horse of a shared name, dates the method can count, and
// the dates of typed races themselves.
#include <gtest/gtest.h>

#include "book/book_date.h"
#include "book/book_fixture.h"
#include "book/form_book.h"
#include "horse/horse_key.h"
#include "support/files.h"
#include "support/imported_run.h"

namespace {

using book::BookDate;
using book::FormBook;
using book::OpenMode;
using book_testing::PastRace;

TEST(BookDate, ADateIsTenCharactersOfYearMonthAndDayAndNothingElse) {
  struct Case {
    const char* text;
    bool read;
  };
  for (const Case& c :
       {Case{"2026-12-25", true}, Case{"2026-12-25 10:00", false}, Case{"2026-12-2", false},
        Case{"2026-13-01", false}, Case{"2026-00-10", false}, Case{"0999-01-01", false},
        Case{"2026/12/25", false}, Case{"2026-12-3x", false}}) {
    BookDate date;
    EXPECT_EQ(book::ParseDate(c.text, date), c.read) << c.text;
  }
}

TEST(BookDate, ATypedRaceIsRunOnOrBeforeFourteenDaysAfterItsAnalysis) {
  struct Case {
    int16_t day, month;
    BookDate analysed;
    int16_t year;
  };
  for (const Case& c : {
           Case{24, 6, {2026, 12, 25}, 2026},  // typed half a year later
           Case{2, 1, {2026, 12, 30}, 2027},   // just into the new year
           Case{8, 1, {2026, 12, 25}, 2027},   // 14 days ahead
           Case{9, 1, {2026, 12, 25}, 2026},   // 15 days ahead: last year's
           Case{15, 6, {2026, 6, 15}, 2026},
       }) {
    EXPECT_EQ(book::RaceYear(c.day, c.month, c.analysed), c.year)
        << c.day << "/" << c.month << " analysed " << book::DateText(c.analysed);
  }
}

racecard::TypedRace OneRunner(const std::string& course, int16_t day, int16_t month,
                              const std::string& name, std::vector<racecard::TypedPastRace> form) {
  racecard::TypedRace race;
  race.course = course;
  race.day = day;
  race.month = month;
  race.time = "3.00";
  race.furlongs = 8;
  racecard::TypedRunner runner;
  runner.name = name;
  runner.age = 4;
  runner.weightPounds = 126;
  runner.form = std::move(form);
  race.runners.push_back(runner);
  return race;
}

class FormRecallTest : public ::testing::Test {
 protected:
  testing_support::TempDir folder;
  std::string path = folder.Path("form.book");
  FormBook formBook = FormBook::Open(path, OpenMode::kCreate);

  int64_t Keep(const racecard::TypedRace& race, const std::string& on) {
    return formBook.KeepRace(race, book_testing::AnalysisOf(race), on);
  }
  std::vector<std::string> Courses(const book::RecalledForm& form) {
    std::vector<std::string> courses;
    for (const book::RecalledRun& run : form.runs) {
      courses.push_back(run.race.course);
    }
    return courses;
  }
};

TEST_F(FormRecallTest, EveryRunTheBookHoldsIsMergedByDateAndNoneOnOrAfterTheRace) {
  // Three races typed for the horse once; the next time it was declined and
  // nothing typed. Its form is still there.
  Keep(OneRunner("YORK", 1, 5, "SEA BIRD",
                 {PastRace("REDCAR", 1, 10, 4), PastRace("RIPON", 2), PastRace("THIRSK", 3)}),
       "2026-05-01");
  Keep(OneRunner("ASCOT", 20, 5, "Sea Bird", {}), "2026-05-20");
  EXPECT_EQ(Courses(formBook.RecallForm("sea bird", {2026, 6, 1})),
            (std::vector<std::string>{"REDCAR", "RIPON", "THIRSK"}));

  // An imported run after the typed ones comes first; one of the typed ones
  // imported again is one run.
  formBook.ImportRaces({testing_support::ImportedRun({2026, 5, 12}, "CHESTER", 4, "Sea Bird (GB)"),
                        testing_support::ImportedRun({2026, 4, 10}, "REDCAR", 1, "Sea Bird (GB)")});
  book::RecalledForm form = formBook.RecallForm("SEA BIRD", {2026, 6, 1});
  EXPECT_EQ(Courses(form), (std::vector<std::string>{"CHESTER", "REDCAR", "RIPON"}));
  EXPECT_EQ(form.runs[0].race.day, 12);
  EXPECT_EQ(form.runs[0].race.month, 5);
  EXPECT_EQ(form.runs[0].race.startingPrice, (race::Price{7, 2}));
  EXPECT_EQ(form.runs[1].race.day, 0);
  EXPECT_EQ(form.runs[0].source, book::RunSource::kImported);
  EXPECT_FALSE(form.sharedName());

  // Analysed again on the day of a run, or before it: never that run.
  EXPECT_EQ(Courses(formBook.RecallForm("SEA BIRD", {2026, 5, 12})),
            (std::vector<std::string>{"REDCAR", "RIPON", "THIRSK"}));
  // On the day of REDCAR, the two typed after it were run before it.
  EXPECT_EQ(Courses(formBook.RecallForm("SEA BIRD", {2026, 4, 10})),
            (std::vector<std::string>{"RIPON", "THIRSK"}));
  EXPECT_TRUE(formBook.RecallForm("SEA BIRD", {2026, 4, 9}).runs.empty());
}

TEST_F(FormRecallTest, ARunMoreThanAYearOldIsDatedSoTheMethodSeesItIsNotRecent) {
  formBook.ImportRaces({testing_support::ImportedRun({2025, 6, 6}, "CHESTER", 2, "Old Boy")});
  // A year and nine days: the method, counting day and month alone, would
  // see 9 days; it is given the race's day two months before.
  book::RecalledForm form = formBook.RecallForm("OLD BOY", {2026, 6, 15});
  ASSERT_EQ(form.runs.size(), 1U);
  EXPECT_EQ(form.runs[0].race.day, 15);
  EXPECT_EQ(form.runs[0].race.month, 4);
  EXPECT_EQ(book::DateText(form.runs[0].date), "2025-06-06");
  // Across the new year as well.
  form = formBook.RecallForm("OLD BOY", {2026, 6, 20});
  EXPECT_EQ(form.runs[0].race.month, 4);
  EXPECT_EQ(formBook.RecallForm("OLD BOY", {2026, 8, 15}).runs[0].race.month, 6)
      << "the method already counts more than 56 days";
  // A year to the day: the method would see 0 days.
  formBook.ImportRaces({testing_support::ImportedRun({2025, 6, 15}, "YORK", 1, "Year Ago")});
  form = formBook.RecallForm("YEAR AGO", {2026, 6, 15});
  EXPECT_EQ(form.runs[0].race.day, 15);
  EXPECT_EQ(form.runs[0].race.month, 4);
  // Forty days before: as it was.
  EXPECT_EQ(formBook.RecallForm("OLD BOY", {2025, 7, 16}).runs[0].race.month, 6);
  formBook.ImportRaces({testing_support::ImportedRun({2025, 12, 20}, "KEMPTON", 2, "Winter")});
  form = formBook.RecallForm("WINTER", {2027, 1, 10});
  EXPECT_EQ(form.runs[0].race.month, 11);
  EXPECT_EQ(form.runs[0].race.day, 10);
}

TEST_F(FormRecallTest, RacesAbroadAreOfferedOnlyWhenAsked) {
  formBook.ImportRaces(
      {testing_support::ImportedRun({2026, 5, 1}, "LEOPARDSTOWN", 1, "Green (IRE)", "", false),
       testing_support::ImportedRun({2026, 4, 1}, "AYR", 3, "Green (IRE)")});
  EXPECT_EQ(Courses(formBook.RecallForm("GREEN", {2026, 6, 1})), (std::vector<std::string>{"AYR"}));
  EXPECT_EQ(Courses(formBook.RecallForm("GREEN", {2026, 6, 1}, true)),
            (std::vector<std::string>{"LEOPARDSTOWN", "AYR"}));
  // What the book offers next, as `book horse` shows it, is the dialogue's.
  const std::vector<racecard::TypedPastRace> next = formBook.RecallForm("GREEN");
  ASSERT_EQ(next.size(), 1U);
  EXPECT_EQ(next[0].course, "AYR");
}

TEST_F(FormRecallTest, TwoHorsesOfOneNameAreNeverMixed) {
  formBook.ImportRaces(
      {testing_support::ImportedRun({2026, 5, 1}, "AYR", 1, "Never Dark (GB)", "101"),
       testing_support::ImportedRun({2026, 5, 20}, "YORK", 2, "Never Dark (IRE)", "202"),
       testing_support::ImportedRun({2026, 3, 1}, "RIPON", 3, "Never Dark (GB)", "101")});
  book::RecalledForm form = formBook.RecallForm("NEVER DARK", {2026, 6, 1});
  ASSERT_TRUE(form.sharedName());
  ASSERT_EQ(form.candidates.size(), 2U);
  // Nobody choosing: the horse that ran last before the race.
  EXPECT_EQ(form.candidates[0].suffix, "IRE");
  EXPECT_EQ(book::DateText(form.candidates[0].lastRun), "2026-05-20");
  EXPECT_EQ(form.candidates[1].name, "Never Dark (GB)");
  EXPECT_EQ(Courses(form), (std::vector<std::string>{"YORK"}));
  // Chosen: that horse's runs alone.
  form = formBook.RecallForm("NEVER DARK", {2026, 6, 1}, false, form.candidates[1].horse);
  EXPECT_EQ(Courses(form), (std::vector<std::string>{"AYR", "RIPON"}));
  // Before the Irish horse's run, the British one ran last.
  EXPECT_EQ(Courses(formBook.RecallForm("NEVER DARK", {2026, 5, 10})),
            (std::vector<std::string>{"AYR", "RIPON"}));

  // A race typed under the name is a horse of its own, known by its own
  // last run.
  Keep(OneRunner("THIRSK", 1, 3, "NEVER DARK", {PastRace("CATTERICK", 1, 20, 2)}), "2026-03-01");
  form = formBook.RecallForm("NEVER DARK", {2026, 6, 1});
  ASSERT_EQ(form.candidates.size(), 3U);
  EXPECT_EQ(form.candidates[2].horse, "");
  EXPECT_EQ(book::DateText(form.candidates[2].lastRun), "2026-02-20");
  EXPECT_EQ(form.candidates[0].suffix, "IRE");
}

TEST_F(FormRecallTest, ImportingAgainAddsNothingAndRacesReadBackInDateOrder) {
  const std::vector<book::ImportedRace> races = {
      testing_support::ImportedRun({2026, 5, 2}, "AYR", 1, "B (GB)"),
      testing_support::ImportedRun({2026, 5, 1}, "AYR", 1, "A (GB)"),
      testing_support::ImportedRun({2026, 5, 1}, "AYR", 2, "C (GB)")};
  const book::ImportSummary first = formBook.ImportRaces(races);
  EXPECT_EQ(first.added, 3);
  EXPECT_EQ(first.alreadyThere, 0);
  const book::ImportSummary again = formBook.ImportRaces(races);
  EXPECT_EQ(again.added, 0);
  EXPECT_EQ(again.alreadyThere, 3);
  // The same run from a file with the horse's id: the run kept gains it.
  book::ImportedRace withId = races[0];
  withId.runs[0].horseId = "7";
  const book::ImportSummary gained = formBook.ImportRaces({withId});
  EXPECT_EQ(gained.added, 0);
  EXPECT_EQ(gained.changed, 1);
  EXPECT_EQ(formBook.ImportedRunCount(), 3);

  std::vector<std::string> seen;
  formBook.ForEachResultRace([&](const book::ImportedRace& race) {
    std::string line = book::DateText(race.Date()) + " " + race.course + ":";
    for (const book::ImportedRun& run : race.runs) {
      line += " " + run.horseName;
    }
    seen.push_back(line);
    return true;
  });
  EXPECT_EQ(seen,
            (std::vector<std::string>{"2026-05-01 AYR: A (GB) C (GB)", "2026-05-02 AYR: B (GB)"}));

  // An import dropped before its commit leaves nothing.
  {
    FormBook::Import import = formBook.BeginImport();
    import.Add(testing_support::ImportedRun({2026, 6, 1}, "AYR", 1, "D (GB)"));
  }
  EXPECT_EQ(formBook.ImportedRunCount(), 3);
}

TEST_F(FormRecallTest, ARunImportedReadsBackWhole) {
  book::ImportedRace race =
      testing_support::ImportedRun({2026, 5, 2}, "LINGFIELD PARK", 0, "Fell Over (FR)", "", true);
  race.surface = book::Surface::kAllWeather;
  race.kind = book::RaceKind::kBumper;
  race.runs[0].finished = false;
  race.runs[0].deadHeat = true;
  race.runs[0].draw = 3;
  formBook.ImportRaces({race});
  std::vector<book::ImportedRace> read;
  formBook.ForEachResultRace([&](const book::ImportedRace& r) {
    read.push_back(r);
    return true;
  });
  ASSERT_EQ(read.size(), 1U);
  EXPECT_EQ(read[0], race);
}

}  // namespace

// The form book read once into a FormIndex recalls, for any horse and day,
// exactly what FormBook::RecallForm recalls: imported runs (one name two
// horses share among them), kept races with their typed form and their
// results, runs abroad, and a book read while empty.
#include "book/form_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "backtest/history_books.h"
#include "book/form_book.h"
#include "support/files.h"

namespace {

using book::BookDate;

// The assertions compare the two recalls position by position, so the order of the runs and of the
// candidates must agree as well as their contents.
void ExpectSame(const book::RecalledForm& index, const book::RecalledForm& book,
                const std::string& what) {
  // A failed ASSERT leaves this helper but not the test that called it. It stops the loop from
  // indexing past the end of the shorter list, and the caller still goes on to its next date.
  ASSERT_EQ(index.runs.size(), book.runs.size()) << what;
  for (std::size_t i = 0; i < book.runs.size(); ++i) {
    EXPECT_EQ(index.runs[i].race, book.runs[i].race) << what << " run " << i;
    EXPECT_EQ(index.runs[i].date, book.runs[i].date) << what << " run " << i;
    EXPECT_EQ(index.runs[i].source, book.runs[i].source) << what << " run " << i;
  }
  ASSERT_EQ(index.candidates.size(), book.candidates.size()) << what;
  for (std::size_t i = 0; i < book.candidates.size(); ++i) {
    EXPECT_EQ(index.candidates[i].horse, book.candidates[i].horse) << what;
    EXPECT_EQ(index.candidates[i].name, book.candidates[i].name) << what;
    EXPECT_EQ(index.candidates[i].lastRun, book.candidates[i].lastRun) << what;
  }
}

TEST(FormIndex, RecallsWhatTheBookRecallsForEveryHorseAndDay) {
  testing_support::TempDir dir;
  book::FormBook formBook = book::FormBook::Open(dir.Path("form.book"), book::OpenMode::kCreate);
  EXPECT_TRUE(formBook.ReadFormIndex().Recall("Horse 3", {2025, 6, 1}).runs.empty());

  formBook.ImportRaces(history_testing::GeneratedSeason(3, 300, 40));
  // Kept races of the same horses, typed with form and some with a result.
  std::mt19937 random(5);
  // The generator is seeded with a constant and mt19937's sequence is fixed by the standard, so
  // each run of the test keeps the same thirty races.
  for (int n = 0; n < 30; ++n) {
    racecard::TypedRace race;
    race.course = "KEPT " + std::to_string(n);
    // Days stay within 1 to 28, so a race in February has a real date too. For n = 29 this gives
    // day 2 of month 3.
    race.day = static_cast<int16_t>(1 + n % 28);
    race.month = static_cast<int16_t>(1 + n % 3);
    race.time = "2.30";
    race.furlongs = 8;
    book::KeptVerdicts analysis;
    for (int i = 0; i < 3; ++i) {
      racecard::TypedRunner runner;
      const int horse = static_cast<int>(random() % 40);
      // Numbers 0 and 1 both become the shared name. The names are typed here in one case and
      // asked for below in another, so the lookup has to disregard case.
      runner.name = horse < 2 ? "shared name" : "HORSE " + std::to_string(horse);
      runner.age = 4;
      runner.weightPounds = 130;
      racecard::TypedPastRace past;
      past.course = "TYPED";
      past.furlongs = 8;
      past.going = 3;
      past.placing = static_cast<int16_t>(1 + random() % 9);
      past.startingPrice = {5, 2};
      // The third runner's past race gets no day or month here, while the first two have a dated
      // race followed by an undated one. Dated and undated typed form are thus both compared.
      if (i != 2) {
        past.day = static_cast<int16_t>(1 + random() % 28);
        past.month = race.month;
      }
      runner.form = {past, past};
      runner.form[1].day = 0;
      runner.form[1].month = 0;
      race.runners.push_back(runner);
      analysis.runners.push_back(
          {static_cast<int16_t>(60 - i), static_cast<int16_t>(i + 1), "2/1", "", true});
    }
    const int64_t id = formBook.KeepRace(race, analysis, "2025-03-01");
    // Even n gives 15 of the 30 races a result, leaving the other half kept without one.
    if (n % 2 == 0) {
      book::RaceResult result;
      result.going = 4;
      result.prize = 3000;
      // The finishes follow the order of the runners: the first won at 2/1, the second did not
      // run, and the third ran with a placing of 0.
      result.finishes = {{true, 1, {2, 1}}, {false, 0, {1, 1}}, {true, 0, {7, 1}}};
      formBook.KeepResult(id, result);
    }
  }

  // The index is read after the last write. It is a reading of the book at one moment, so a race
  // kept after this line could make the two sides differ.
  const book::FormIndex index = formBook.ReadFormIndex();
  EXPECT_GT(index.importedRuns(), 1000);
  int shared = 0;
  // Typed names stop at 39, so horses 40 and 41 are asked for without ever having been typed.
  for (int horse = 0; horse < 42; ++horse) {
    const std::string name = horse < 2 ? "Shared Name" : "horse " + std::to_string(horse);
    // The kept races lie between 1 January and 28 March, so the days asked for run from the very
    // first of them to 25 April, after the last. With 42 horses, 16 days and both settings of
    // abroad, that makes 1344 recalls.
    for (int16_t month = 1; month <= 4; ++month) {
      for (const int16_t day : {int16_t{1}, int16_t{9}, int16_t{17}, int16_t{25}}) {
        const BookDate date{2025, month, day};
        for (const bool abroad : {false, true}) {
          const std::string what = name + " " + book::DateText(date) + (abroad ? " abroad" : "");
          const book::RecalledForm recalled = formBook.RecallForm(name, date, abroad);
          shared += recalled.sharedName() ? 1 : 0;
          ExpectSame(index.Recall(name, date, abroad), recalled, what);
          if (recalled.sharedName()) {
            // Naming a candidate takes the path where the caller has chosen a horse, which the
            // recall above, with no horse named, does not reach.
            const std::string other = recalled.candidates.back().horse;
            ExpectSame(index.Recall(name, date, abroad, other),
                       formBook.RecallForm(name, date, abroad, other), what + " " + other);
          }
        }
      }
    }
  }
  // Without a shared name turning up at least once, the comparison by chosen horse would never
  // have run and the test would pass without it.
  EXPECT_GT(shared, 0);
}

}  // namespace

// The history of the form book's results: which races are rated and which
// left out, the form each runner is rated with (never a run of the race's
// day or later, and exactly what the book recalls), kept races with a
// result, the filter, and the same history on any number of threads.
#include "backtest/rate_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "backtest/history_books.h"
#include "book/book_fixture.h"
#include "book/form_book.h"
#include "concurrency/ordered_work.h"
#include "support/files.h"

namespace {

using book::BookDate;
using book::RaceKind;
using history_testing::Race;
using history_testing::Runner;

class History : public ::testing::Test {
 protected:
  History() : formBook(book::FormBook::Open(dir.Path("form.book"), book::OpenMode::kCreate)) {}

  std::vector<backtest::RaceOutcome> Rate(const backtest::Filter& filter = {}, int threads = 2) {
    leftOut.clear();
    return backtest::RateHistory(formBook, filter, leftOut, threads);
  }

  testing_support::TempDir dir;
  book::FormBook formBook;
  std::map<std::string, int64_t> leftOut;
};

// Two runners with a run each before day `date`, then the race on that day.
std::vector<book::ImportedRace> WithForm(const BookDate& date, const std::string& course,
                                         RaceKind kind, std::vector<book::ImportedRun> runs) {
  std::vector<book::ImportedRun> earlier;
  for (const book::ImportedRun& run : runs) {
    earlier.push_back(Runner(run.horseName, static_cast<int16_t>(earlier.size() + 1), {3, 1}));
  }
  BookDate before = date;
  before.day = static_cast<int16_t>(date.day - 7);
  return {Race(before, course, "12:00", RaceKind::kFlat, earlier),
          Race(date, course, "15:00", kind, std::move(runs))};
}

TEST_F(History, ARunOnTheRaceDayOrLaterIsNeverForm) {
  formBook.ImportRaces({
      Race({2025, 6, 1}, "YORK", "14:00", RaceKind::kFlat,
           {Runner("Early Bird (GB)", 1, {2, 1}), Runner("Other One (GB)", 2, {3, 1})}),
      // The same day as the race, before it.
      Race({2025, 6, 20}, "RIPON", "12:00", RaceKind::kFlat,
           {Runner("Early Bird (GB)", 1, {1, 1}), Runner("Third Horse (GB)", 2, {5, 1})}),
      Race({2025, 6, 20}, "ASCOT", "15:00", RaceKind::kFlat,
           {Runner("Early Bird (GB)", 2, {2, 1}), Runner("Other One (GB)", 1, {9, 4})}),
      Race({2025, 6, 25}, "YORK", "14:00", RaceKind::kFlat,
           {Runner("Early Bird (GB)", 1, {2, 1}), Runner("Other One (GB)", 3, {3, 1})}),
  });
  const std::vector<backtest::RaceOutcome> rated = Rate();
  const auto ascot = std::find_if(rated.begin(), rated.end(), [](const backtest::RaceOutcome& r) {
    return r.course == "ASCOT";
  });
  ASSERT_NE(ascot, rated.end());
  // Imported races list their runners in card order (here by name: the file
  // gives neither card numbers nor draws), never in the order they finished.
  ASSERT_EQ(ascot->runners[0].name, "Early Bird (GB)");
  const racecard::TypedRunner& early = ascot->card.runners[0];
  ASSERT_EQ(early.form.size(), 1U);
  EXPECT_EQ(early.form[0].course, "YORK");
  EXPECT_EQ(early.form[0].placing, 1);
  EXPECT_EQ(ascot->runners[0].formCount, 1);
  EXPECT_EQ(ascot->runners[0].daysSinceLastRun, 19);
  // The later York race has the Ascot race as its last run (of the two
  // that day, the later; a horse's day is one run) and York before it.
  const backtest::RaceOutcome& york = rated.back();
  ASSERT_EQ(york.date, (BookDate{2025, 6, 25}));
  ASSERT_EQ(york.runners[0].name, "Early Bird (GB)");
  ASSERT_EQ(york.card.runners[0].form.size(), 2U);
  EXPECT_EQ(york.card.runners[0].form[0].course, "ASCOT");
  EXPECT_EQ(york.card.runners[0].form[1].course, "YORK");
  EXPECT_EQ(york.runners[0].daysSinceLastRun, 5);
}

TEST_F(History, RacesTheMethodDoesNotRateAreCountedByReason) {
  std::vector<book::ImportedRace> races;
  const auto add = [&](std::vector<book::ImportedRace> more) {
    races.insert(races.end(), more.begin(), more.end());
  };
  // Rated: a Flat race of two runners with form.
  add(WithForm({2025, 3, 10}, "ASCOT", RaceKind::kFlat,
               {Runner("Able (GB)", 1, {2, 1}), Runner("Baker (GB)", 2, {3, 1})}));
  add(WithForm({2025, 3, 11}, "CORK", RaceKind::kFlat,
               {Runner("Cara (IRE)", 1, {2, 1}), Runner("Dara (IRE)", 2, {3, 1})}));
  races.back().british = false;
  add(WithForm({2025, 3, 12}, "PERTH", RaceKind::kBumper,
               {Runner("Eagle (GB)", 1, {2, 1}), Runner("Finch (GB)", 2, {3, 1})}));
  // A field of 41 is too large; the largest, of 40, is rated whole.
  for (const int size : {41, 40}) {
    std::vector<book::ImportedRun> field;
    for (int i = 0; i < size; ++i) {
      field.push_back(Runner("Big Field " + std::to_string(size) + " " + std::to_string(i),
                             static_cast<int16_t>(i + 1), {static_cast<int16_t>(9 + i), 1}));
    }
    add(WithForm({2025, 3, static_cast<int16_t>(size == 41 ? 13 : 21)},
                 size == 41 ? "NEWBURY" : "AINTREE", RaceKind::kFlat, field));
  }

  // Every runner fell or was pulled up.
  add(WithForm({2025, 3, 14}, "WETHERBY", RaceKind::kChase,
               {Runner("Gale (GB)", 0, {2, 1}), Runner("Hail (GB)", 0, {3, 1})}));
  // One runner of form: the other runs for the first time.
  races.push_back(Race({2025, 3, 20}, "ASCOT", "16:00", RaceKind::kFlat,
                       {Runner("Able (GB)", 1, {2, 1}), Runner("Newcomer (GB)", 2, {3, 1})}));
  formBook.ImportRaces(races);

  const std::vector<backtest::RaceOutcome> rated = Rate();
  ASSERT_EQ(rated.size(), 2U);
  EXPECT_EQ(rated[0].course, "ASCOT");
  EXPECT_EQ(rated[0].date, (BookDate{2025, 3, 10}));
  EXPECT_EQ(rated[1].course, "AINTREE");
  ASSERT_EQ(rated[1].runners.size(), 40U);
  EXPECT_EQ(rated[1].analysis.runners.size(), 40U);
  // Each race before (its runners' first runs, in Britain) has no form,
  // but Newbury's is too large first.
  const std::map<std::string, int64_t> expected{
      {backtest::kAbroad, 1},   {backtest::kBumper, 1},        {backtest::kTooManyRunners, 2},
      {backtest::kNoWinner, 1}, {backtest::kTooLittleForm, 6},
  };
  EXPECT_EQ(leftOut, expected);

  // Abroad taken when asked, with its runs abroad as form.
  backtest::Filter abroad;
  abroad.abroad = true;
  EXPECT_EQ(Rate(abroad).size(), 3U);
}

TEST_F(History, TheFilterTakesItsDaysAndTypeAndCountsNothingElse) {
  std::vector<book::ImportedRace> races;
  for (const auto& [date, kind] : {std::pair{BookDate{2025, 4, 10}, RaceKind::kFlat},
                                   std::pair{BookDate{2025, 4, 20}, RaceKind::kHurdle},
                                   std::pair{BookDate{2025, 4, 27}, RaceKind::kChase}}) {
    const std::string tag = std::to_string(date.day);
    for (book::ImportedRace& race : WithForm(
             date, "SANDOWN", kind,
             {Runner("Tag " + tag + " A", 1, {2, 1}), Runner("Tag " + tag + " B", 2, {3, 1})})) {
      races.push_back(std::move(race));
    }
  }
  formBook.ImportRaces(races);
  struct Case {
    backtest::Filter filter;
    std::vector<int16_t> days;  // of the races rated
    int64_t leftOut;
  };
  const auto filter = [](std::optional<BookDate> from, std::optional<BookDate> to,
                         std::optional<RaceKind> kind) {
    backtest::Filter f;
    f.from = from;
    f.to = to;
    f.kind = kind;
    return f;
  };
  for (const Case& c : {
           Case{filter({}, {}, {}), {10, 20, 27}, 3},
           Case{filter(BookDate{2025, 4, 10}, BookDate{2025, 4, 20}, {}), {10, 20}, 2},
           Case{filter(BookDate{2025, 4, 11}, {}, {}), {20, 27}, 2},  // 13 April's race before
           Case{filter({}, {}, RaceKind::kHurdle), {20}, 0},
           Case{filter({}, {}, RaceKind::kFlat), {10}, 3},
       }) {
    std::vector<int16_t> days;
    for (const backtest::RaceOutcome& race : Rate(c.filter)) {
      days.push_back(race.date.day);
    }
    EXPECT_EQ(days, c.days);
    int64_t counted = 0;
    for (const auto& [reason, count] : leftOut) {
      counted += count;
    }
    EXPECT_EQ(counted, c.leftOut);
  }
}

TEST_F(History, AKeptRaceWithItsResultCountsWithItsNonRunner) {
  racecard::TypedRace race = book_testing::PatternRace(4);
  ASSERT_GE(race.runners.size(), 3U);
  const int64_t id = formBook.KeepRace(race, book_testing::AnalysisOf(race), "2025-05-02");
  book::RaceResult result;
  result.going = 3;
  result.prize = 4000;
  for (std::size_t i = 0; i < race.runners.size(); ++i) {
    result.finishes.push_back({i != 1, static_cast<int16_t>(i == 1 ? 0 : i + 1), {9, 4}});
  }
  formBook.KeepResult(id, result);
  // A kept race without a result is not a race of the history.
  const racecard::TypedRace unfinished = book_testing::PatternRace(2);
  formBook.KeepRace(unfinished, book_testing::AnalysisOf(unfinished), "2025-05-03");

  const std::vector<backtest::RaceOutcome> rated = Rate();
  ASSERT_EQ(rated.size(), 1U);
  const backtest::RaceOutcome& kept = rated[0];
  EXPECT_EQ(kept.date, (BookDate{2025, 5, 5}));
  EXPECT_EQ(kept.card.runners.size(), race.runners.size());
  EXPECT_EQ(kept.card.runners[0].form, race.runners[0].form);
  EXPECT_TRUE(kept.result[1].nonRunner);
  EXPECT_FALSE(kept.result[1].sp.has_value());
  EXPECT_EQ(kept.result[0].placing, 1);
  EXPECT_DOUBLE_EQ(kept.result[0].spDecimal, 3.25);
  EXPECT_EQ(kept.date.year, 2025);
  EXPECT_TRUE(leftOut.empty());
}

TEST_F(History, AKeptRaceAlsoImportedCountsOnceAsImported) {
  racecard::TypedRace race = book_testing::PatternRace(3);  // 4 runners, 4 April
  const int64_t id = formBook.KeepRace(race, book_testing::AnalysisOf(race), "2025-04-01");
  book::RaceResult result;
  result.going = 3;
  for (std::size_t i = 0; i < race.runners.size(); ++i) {
    // The last did not run, and is not in the imported race.
    result.finishes.push_back({i + 1 < race.runners.size(),
                               static_cast<int16_t>(i + 1),
                               {static_cast<int16_t>(i + 2), 1}});
  }
  formBook.KeepResult(id, result);
  std::vector<book::ImportedRun> runs;
  for (std::size_t i = 0; i + 1 < race.runners.size(); ++i) {
    runs.push_back(Runner(race.runners[i].name + " (GB)", static_cast<int16_t>(i + 1),
                          {static_cast<int16_t>(i + 2), 1}));
  }
  formBook.ImportRaces({Race({2025, 4, 4}, "THE COURSE", "14:30", RaceKind::kFlat, runs),
                        // Another race of the day with one of them: not the same race.
                        Race({2025, 4, 4}, "ELSEWHERE", "16:30", RaceKind::kFlat, {runs[0]})});
  Rate();
  EXPECT_EQ(leftOut[backtest::kAlsoImported], 1);
  // Another day's import leaves the kept race counted.
  testing_support::TempDir other;
  book::FormBook second = book::FormBook::Open(other.Path("b.book"), book::OpenMode::kCreate);
  const int64_t again = second.KeepRace(race, book_testing::AnalysisOf(race), "2025-04-01");
  second.KeepResult(again, result);
  second.ImportRaces({Race({2025, 4, 5}, "THE COURSE", "14:30", RaceKind::kFlat, runs)});
  std::map<std::string, int64_t> secondLeftOut;
  const std::vector<backtest::RaceOutcome> rated =
      backtest::RateHistory(second, {}, secondLeftOut, 1);
  EXPECT_EQ(secondLeftOut.count(backtest::kAlsoImported), 0U);
  EXPECT_EQ(
      std::count_if(rated.begin(), rated.end(),
                    [](const backtest::RaceOutcome& r) { return r.runners[0].horse.empty(); }),
      1);
}

// Of one day, races are rated in the order they are run: a kept race typed
// at "10.05" is off at 22:05, after an imported race at 15:00, though its
// text sorts first.
TEST_F(History, RacesOfOneDayAreInTheOrderOfTheirOffTimesAsTimes) {
  struct Case {
    const char* typed;
    bool keptFirst;
  };
  for (const Case& c : {Case{"10.05", false}, Case{"2.30", true}, Case{"12.15", true},
                        Case{"4.00", false}, Case{"18:00", false}, Case{"noon", false}}) {
    testing_support::TempDir folder;
    book::FormBook book = book::FormBook::Open(folder.Path("b.book"), book::OpenMode::kCreate);
    racecard::TypedRace race = book_testing::PatternRace(4);
    race.time = c.typed;
    const int64_t id = book.KeepRace(race, book_testing::AnalysisOf(race), "2025-05-02");
    book::RaceResult result{3, 4000, {}};
    for (std::size_t i = 0; i < race.runners.size(); ++i) {
      result.finishes.push_back({true, static_cast<int16_t>(i + 1), {9, 4}});
    }
    book.KeepResult(id, result);
    book.ImportRaces(
        WithForm({2025, 5, 5}, "ELSEWHERE", RaceKind::kFlat,
                 {Runner("Far Away (GB)", 1, {2, 1}), Runner("Near By (GB)", 2, {3, 1})}));
    std::map<std::string, int64_t> left;
    const std::vector<backtest::RaceOutcome> rated = backtest::RateHistory(book, {}, left, 1);
    ASSERT_EQ(rated.size(), 2U) << c.typed;
    ASSERT_EQ(rated[0].date, rated[1].date) << c.typed;
    EXPECT_EQ(rated[0].course == race.course, c.keptFirst) << c.typed;
  }
}

// A generated season: every rated runner's form is what the book recalls
// for it on the race's day, the analysis is the record's, and the history
// is the same on one thread as on many.
TEST_F(History, EveryRunnersFormIsTheBooksRecallOnAnyNumberOfThreads) {
  formBook.ImportRaces(history_testing::GeneratedSeason(7, 600, 90));
  const std::vector<backtest::RaceOutcome> one = Rate({}, 1);
  const std::map<std::string, int64_t> leftOnOne = leftOut;
  const std::vector<backtest::RaceOutcome> many = Rate({}, 6);
  EXPECT_EQ(leftOut, leftOnOne);
  ASSERT_EQ(one.size(), many.size());
  ASSERT_GT(one.size(), 200U);
  EXPECT_GT(leftOut[backtest::kBumper], 0);
  EXPECT_GT(leftOut[backtest::kAbroad], 0);
  // Its fields of 15 to 17 are rated whole.
  EXPECT_EQ(leftOut.count(backtest::kTooManyRunners), 0U);
  EXPECT_TRUE(std::any_of(one.begin(), one.end(), [](const backtest::RaceOutcome& race) {
    return race.analysis.runners.size() > 14 && race.analysis.runners.size() == race.runners.size();
  }));
  std::size_t sharedNames = 0;
  for (std::size_t r = 0; r < one.size(); ++r) {
    const backtest::RaceOutcome& race = one[r];
    EXPECT_EQ(race.card, many[r].card);
    ASSERT_EQ(race.runners.size(), race.card.runners.size());
    for (std::size_t i = 0; i < race.runners.size(); ++i) {
      const book::RecalledForm recalled =
          formBook.RecallForm(race.runners[i].name, race.date, false, race.runners[i].horse);
      ASSERT_EQ(race.card.runners[i].form, recalled.PastRaces())
          << race.runners[i].name << " on " << book::DateText(race.date);
      EXPECT_EQ(race.runners[i].formCount, static_cast<int16_t>(recalled.runs.size()));
      sharedNames += recalled.sharedName() ? 1 : 0;
    }
    const analysis::Analysis again = analysis::AnalyseTypedRace(race.card);
    ASSERT_EQ(race.analysis.runners.size(), again.runners.size());
    for (std::size_t p = 0; p < again.runners.size(); ++p) {
      EXPECT_EQ(race.analysis.runners[p].cardIndex, again.runners[p].cardIndex);
      EXPECT_EQ(race.analysis.runners[p].verdict.rating, again.runners[p].verdict.rating);
      EXPECT_EQ(many[r].analysis.runners[p].verdict.rating, again.runners[p].verdict.rating);
    }
  }
  EXPECT_GT(sharedNames, 0U);
}

// Each race is handed on as it is rated, in the order the whole history
// gives, with no more than a few races a thread made and waiting to be
// handed on; the result is never part of the card that was rated, and the
// progress told runs up to every race the book has.
TEST_F(History, EachRaceIsHandedOnInOrderWithFewWaiting) {
  formBook.ImportRaces(history_testing::GeneratedSeason(7, 600, 90));
  const std::vector<backtest::RaceOutcome> whole = Rate({}, 1);
  ASSERT_GT(whole.size(), 200U);
  for (const int threads : {1, 4}) {
    std::atomic<int> waiting{0};
    std::atomic<int> mostWaiting{0};
    std::vector<std::string> order;
    std::vector<std::pair<std::size_t, std::size_t>> told;
    std::map<std::string, int64_t> left;
    backtest::RateEachRace(
        formBook, {}, left, threads,
        [&](backtest::RaceOutcome&& race) {
          // The card has no result to hold: a typed race carries none.
          EXPECT_EQ(race.result.size(), race.card.runners.size());
          const int now = ++waiting;
          for (int most = mostWaiting.load();
               now > most && !mostWaiting.compare_exchange_weak(most, now);) {
          }
          return race.course + " " + race.offTime + " " + book::DateText(race.date);
        },
        [&](std::string&& race) {
          --waiting;
          order.push_back(std::move(race));
        },
        [&](std::size_t done, std::size_t races) { told.emplace_back(done, races); });
    ASSERT_EQ(order.size(), whole.size()) << threads;
    for (std::size_t r = 0; r < whole.size(); ++r) {
      EXPECT_EQ(order[r],
                whole[r].course + " " + whole[r].offTime + " " + book::DateText(whole[r].date));
    }
    EXPECT_EQ(left, leftOut);
    EXPECT_LE(mostWaiting.load(),
              threads == 1 ? 1 : threads * static_cast<int>(concurrency::kWaitingPerThread) + 1);
    ASSERT_FALSE(told.empty());
    for (std::size_t t = 1; t < told.size(); ++t) {
      EXPECT_GT(told[t].first, told[t - 1].first);
    }
    int64_t races = static_cast<int64_t>(whole.size());
    for (const auto& [reason, count] : leftOut) {
      races += count;
    }
    EXPECT_EQ(told.back(), (std::pair<std::size_t, std::size_t>(races, races)));
  }
}

}  // namespace

// What the history says of each runner besides its form: a dead heat only
// where two that ran share a placing, the days since its last run by the
// calendar (none for a horse that has not run, nor for a typed race without
// a date), as the chance model is then given them; and its progress, told
// of every race the filter took, never of more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "backtest/history_books.h"
#include "backtest/race_outcome.h"
#include "backtest/rate_history.h"
#include "book/book_fixture.h"
#include "book/form_book.h"
#include "calibrated/past_races.h"
#include "calibrated/race_features.h"
#include "support/files.h"

namespace {

using book::BookDate;
using book::RaceKind;
using book_testing::PastRace;
using history_testing::Race;
using history_testing::Runner;

class RatedRunnerFacts : public ::testing::Test {
 protected:
  RatedRunnerFacts()
      : formBook(book::FormBook::Open(dir.Path("form.book"), book::OpenMode::kCreate)) {}

  std::vector<backtest::RaceOutcome> Rate(int threads = 1) {
    leftOut.clear();
    return backtest::RateHistory(formBook, {}, leftOut, threads);
  }

  testing_support::TempDir dir;
  book::FormBook formBook;
  std::map<std::string, int64_t> leftOut;
};

racecard::TypedRunner CardRunner(const std::string& name,
                                 std::vector<racecard::TypedPastRace> form) {
  racecard::TypedRunner runner;
  runner.name = name;
  runner.age = 6;
  runner.weightPounds = 140;
  runner.form = std::move(form);
  return runner;
}

struct RunnerFacts {
  std::string name;
  int16_t placing;
  bool deadHeat;
  int32_t days;
  std::optional<int32_t> daysFed;  // as the chance model is given them
  friend bool operator==(const RunnerFacts&, const RunnerFacts&) = default;
};

// The days the chance model is given, read back from the freshness feature
// of the race's sample: the calendar's days where they match it, none where
// the feature is the one a runner without dated days gets, -999 for neither.
std::vector<RunnerFacts> FactsOf(const backtest::RaceOutcome& race) {
  std::vector<std::size_t> cardOf;
  const chancemodel::RaceSample sample = calibrated::SampleOf(race, &cardOf);
  const std::vector<chancemodel::Features> undated = calibrated::FieldFeatures(
      race.card, race.analysis,
      std::vector<std::optional<int32_t>>(race.runners.size(), std::nullopt));
  std::vector<RunnerFacts> facts;
  for (std::size_t i = 0; i < race.runners.size(); ++i) {
    const backtest::RatedRunner& r = race.runners[i];
    const backtest::RunnerResult& result = race.result[i];
    std::optional<int32_t> fed;
    for (std::size_t k = 0; k < cardOf.size(); ++k) {
      if (cardOf[k] != i) {
        continue;
      }
      const double value = sample.runners[k][chancemodel::Feature::kLogDaysSinceRun];
      const double dated =
          std::log1p(static_cast<double>(std::min(r.daysSinceLastRun, chancemodel::kDaysCap)));
      if (r.daysSinceLastRun >= 0 && value == dated) {
        fed = r.daysSinceLastRun;
      } else if (value != undated[i][chancemodel::Feature::kLogDaysSinceRun]) {
        fed = -999;
      }
    }
    facts.push_back({r.name, result.placing, result.deadHeat, r.daysSinceLastRun, fed});
  }
  return facts;
}

std::string Shown(const std::vector<RunnerFacts>& facts) {
  std::string out;
  for (const RunnerFacts& f : facts) {
    out += f.name + " " + std::to_string(f.placing) + (f.deadHeat ? " dh " : " ") +
           std::to_string(f.days) + " " + (f.daysFed ? std::to_string(*f.daysFed) : "none") + "; ";
  }
  return out;
}

// A kept race of 2 March with its result typed: second place shared, a
// non-runner placed 0 beside a faller placed 0.
TEST_F(RatedRunnerFacts, AKeptRacesDeadHeatsAndDaysSinceTheTypedLastRun) {
  racecard::TypedRace race;
  race.course = "KELSO";
  race.day = 2;
  race.month = 3;
  race.time = "2.40";
  race.furlongs = 20;
  race.type = racecard::kHurdle;
  race.runners = {
      CardRunner("WINTER SUN", {PastRace("AYR", 1, 9, 2), PastRace("PERTH", 2)}),
      CardRunner("LATE FROST", {PastRace("AYR", 3)}),  // typed without a date
      CardRunner("FIRST TIMER", {}),
      CardRunner("OLD HAND", {PastRace("HEXHAM", 4, 30, 12)}),  // last year
      CardRunner("STAYED HOME", {PastRace("AYR", 5, 1, 3)}),
      CardRunner("HIT THE DECK", {PastRace("AYR", 6, 2, 1)}),
  };
  const int64_t id = formBook.KeepRace(race, book_testing::AnalysisOf(race), "2025-03-02");
  book::RaceResult result;
  result.going = 4;
  result.prize = 3500;
  result.finishes = {{true, 1, {2, 1}},  {true, 2, {4, 1}},  {true, 2, {9, 2}},
                     {true, 4, {10, 1}}, {false, 0, {1, 1}}, {true, 0, {6, 1}}};
  formBook.KeepResult(id, result);

  const std::vector<backtest::RaceOutcome> rated = Rate();
  ASSERT_EQ(rated.size(), 1U);
  const std::vector<RunnerFacts> expected = {
      {"WINTER SUN", 1, false, 21, 21},           {"LATE FROST", 2, true, -1, std::nullopt},
      {"FIRST TIMER", 2, true, -1, std::nullopt}, {"OLD HAND", 4, false, 62, 62},
      {"STAYED HOME", 0, false, 1, std::nullopt},  // a non-runner: not in the model's race
      {"HIT THE DECK", 0, false, 59, 59},
  };
  EXPECT_EQ(FactsOf(rated[0]), expected) << Shown(FactsOf(rated[0]));
}

// An imported race of 4 June: its runners' last runs imported, a week
// before (over the end of May), two months before, and none.
TEST_F(RatedRunnerFacts, AnImportedRacesDaysSinceTheLastImportedRun) {
  formBook.ImportRaces({
      Race({2025, 4, 4}, "BATH", "14:00", RaceKind::kFlat,
           {Runner("Spring Chicken (GB)", 3, {5, 1})}),
      Race({2025, 5, 28}, "BATH", "14:00", RaceKind::kFlat,
           {Runner("Quick Return (GB)", 1, {2, 1})}),
      Race({2025, 6, 4}, "BATH", "15:00", RaceKind::kFlat,
           {Runner("Quick Return (GB)", 1, {6, 4}), Runner("Spring Chicken (GB)", 2, {3, 1}, true),
            Runner("New Face (GB)", 2, {8, 1}, true)}),
  });
  const std::vector<backtest::RaceOutcome> rated = Rate();
  ASSERT_EQ(rated.size(), 1U);
  // In card order: with no card numbers, by horse.
  const std::vector<RunnerFacts> expected = {
      {"New Face (GB)", 2, true, -1, std::nullopt},
      {"Quick Return (GB)", 1, false, 7, 7},
      {"Spring Chicken (GB)", 2, true, 61, 61},
  };
  EXPECT_EQ(FactsOf(rated[0]), expected) << Shown(FactsOf(rated[0]));
}

// Progress counts the races the filter took, those left out as they were
// read at once, then the rest as they are rated, a step at a time, up to all
// of them and never past; the same on any number of threads.
TEST_F(RatedRunnerFacts, ProgressIsToldOfEveryRaceTakenAndNoMore) {
  formBook.ImportRaces(history_testing::GeneratedSeason(7, 600, 90));
  for (const int threads : {1, 3}) {
    std::vector<std::pair<std::size_t, std::size_t>> told;
    leftOut.clear();
    const std::vector<backtest::RaceOutcome> rated = backtest::RateHistory(
        formBook, {}, leftOut, threads,
        [&](std::size_t done, std::size_t races) { told.emplace_back(done, races); });
    int64_t unrated = 0;
    for (const auto& [reason, races] : leftOut) {
      unrated += races;
    }
    ASSERT_EQ(rated.size() + static_cast<std::size_t>(unrated), 600U);
    // Those left out as read: all but the races the method found too
    // little form in.
    const auto readOut = static_cast<std::size_t>(unrated - leftOut[backtest::kTooLittleForm]);
    const std::size_t toRate = 600 - readOut;
    ASSERT_GT(toRate, 500U);
    std::vector<std::pair<std::size_t, std::size_t>> expected;
    for (std::size_t step = 250; step < toRate; step += 250) {
      expected.emplace_back(readOut + step, 600);
    }
    expected.emplace_back(600, 600);
    EXPECT_EQ(told, expected) << threads << " threads";
  }
}

}  // namespace

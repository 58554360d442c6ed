// The reasons an imported race is left out of the record before any form is
// recalled for it, one case each, and the largest field taken whole.
#include "backtest/unrated_reason.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "backtest/history_books.h"

namespace {

using book::RaceKind;
using history_testing::Race;
using history_testing::Runner;

// Makes an otherwise ratable race of any size, in which every runner has a price and runner i is
// placed i + 1, so runner 0 wins. The test below spoils a field of 12 one way at a time and
// compares the reason UnratedReason gives, null meaning the race is rated; it then tries the
// filter that lets races abroad in.
book::ImportedRace FieldOf(int runners, RaceKind kind = RaceKind::kFlat) {
  std::vector<book::ImportedRun> runs;
  for (int i = 0; i < runners; ++i) {
    runs.push_back(Runner("Horse " + std::to_string(i), static_cast<int16_t>(i + 1), {5, 1}));
  }
  return Race({2025, 3, 1}, "AINTREE", "16:15", kind, std::move(runs));
}

TEST(UnratedReason, EachRaceTheMethodCannotRateHasItsReason) {
  struct Case {
    const char* what;
    std::function<void(book::ImportedRace&)> change;
    const char* reason;  // null: rated
  };
  // The fields of 40 and 41 stand on either side of the size limit.
  const Case cases[] = {
      {"a field of 12", [](book::ImportedRace&) {}, nullptr},
      {"the largest field, 40", [](book::ImportedRace& r) { r = FieldOf(40); }, nullptr},
      {"41 runners", [](book::ImportedRace& r) { r = FieldOf(41); }, backtest::kTooManyRunners},
      {"abroad", [](book::ImportedRace& r) { r.british = false; }, backtest::kAbroad},
      {"a bumper", [](book::ImportedRace& r) { r = FieldOf(12, RaceKind::kBumper); },
       backtest::kBumper},
      {"a hurdle from stalls",
       [](book::ImportedRace& r) {
         r = FieldOf(12, RaceKind::kHurdle);
         r.doubtfulKind = true;
       },
       backtest::kDoubtfulKind},
      {"a runner without a price", [](book::ImportedRace& r) { r.runs[3].startingPrice = {}; },
       backtest::kNoStartingPrice},
      {"no winner",
       [](book::ImportedRace& r) {
         // Runner 0 held placing 1, so this leaves places 2 to 12 and nobody first.
         r.runs[0].placing = 0;
         r.runs[0].finished = false;
       },
       backtest::kNoWinner},
  };
  for (const Case& c : cases) {
    // A fresh field for each case, so no change carries over into the next.
    book::ImportedRace race = FieldOf(12);
    c.change(race);
    const char* reason = backtest::UnratedReason(race, {});
    // A std::string cannot be built from null, so "rated" stands for it on both sides.
    EXPECT_EQ(reason == nullptr ? std::string("rated") : std::string(reason),
              c.reason == nullptr ? std::string("rated") : std::string(c.reason))
        << c.what;
  }
  // Abroad is taken when asked; a race from stalls never is.
  book::ImportedRace abroad = FieldOf(12);
  abroad.british = false;
  abroad.doubtfulKind = true;
  backtest::Filter filter;
  filter.abroad = true;
  EXPECT_STREQ(backtest::UnratedReason(abroad, filter), backtest::kDoubtfulKind);
  // Only this flag changes, so the null that follows shows the race was still held back by its
  // doubtful kind alone.
  abroad.doubtfulKind = false;
  EXPECT_EQ(backtest::UnratedReason(abroad, filter), nullptr);
}

}  // namespace

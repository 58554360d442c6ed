// Each runner's form against its race, from the book's runs before the
// race's day only: the figures of the runs of that day and after (its own
// result among them) change nothing, nor does the order the runs were
// imported in.
#include "backtest/prior_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "backtest/history_books.h"
#include "backtest/race_outcome.h"
#include "backtest/rate_history.h"
#include "book/form_book.h"
#include "book/runs_of_horse.h"
#include "support/files.h"

namespace {

using book::BookDate;
using book::RaceKind;
using history_testing::Race;
using history_testing::Runner;

book::ImportedRun Rated(const std::string& name, int16_t placing, int16_t rating,
                        int16_t beatenTenths, int16_t pounds) {
  book::ImportedRun run = Runner(name, placing, {4, 1});
  run.officialRating = rating;
  run.beatenTenths = beatenTenths;
  run.weightPounds = pounds;
  return run;
}

book::ImportedRace Classed(book::ImportedRace race, int16_t raceClass, int16_t furlongs) {
  race.raceClass = raceClass;
  race.furlongs = furlongs;
  return race;
}

// Two horses' runs: York over 8 furlongs (class 3), Ascot over 10 (class 5),
// then the race of 20 June at York over 8 (class 4), then one after it.
std::vector<book::ImportedRace> Season(std::vector<book::ImportedRun> theRace) {
  return {
      Classed(Race({2025, 5, 1}, "YORK", "14:00", RaceKind::kFlat,
                   {Rated("Sea Bird (GB)", 1, 70, 0, 126), Rated("Dark Star (GB)", 2, 0, 15, 130)}),
              3, 8),
      Classed(Race({2025, 6, 1}, "ASCOT", "15:00", RaceKind::kFlat,
                   {Rated("Sea Bird (GB)", 3, 76, 45, 132), Rated("Dark Star (GB)", 1, 0, 0, 128)}),
              5, 10),
      // A run earlier on the race's day: not form.
      Classed(Race({2025, 6, 20}, "RIPON", "12:00", RaceKind::kFlat,
                   {Rated("Sea Bird (GB)", 1, 99, 0, 100), Rated("Dark Star (GB)", 2, 99, 5, 100)}),
              1, 8),
      Classed(Race({2025, 6, 20}, "YORK", "15:00", RaceKind::kFlat, std::move(theRace)), 4, 8),
      Classed(
          Race({2025, 7, 1}, "YORK", "15:00", RaceKind::kFlat,
               {Rated("Sea Bird (GB)", 2, 90, 10, 140), Rated("Dark Star (GB)", 1, 95, 0, 110)}),
          1, 8),
  };
}

std::vector<book::ImportedRun> TheRace(bool shuffled) {
  // The race's own result and figures, and the same race with its placings
  // swapped and its figures changed.
  return shuffled ? std::vector{Rated("Sea Bird (GB)", 2, 50, 30, 133),
                                Rated("Dark Star (GB)", 1, 120, 0, 129)}
                  : std::vector{Rated("Sea Bird (GB)", 1, 80, 0, 133),
                                Rated("Dark Star (GB)", 2, 78, 30, 129)};
}

std::map<std::string, chancemodel::RunnerForm> FormsOfTheRace(
    const std::vector<book::ImportedRace>& races, const std::string& path) {
  book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kCreate);
  formBook.ImportRaces(races);
  std::map<std::string, int64_t> leftOut;
  std::map<std::string, chancemodel::RunnerForm> forms;
  for (const backtest::RaceOutcome& rated : backtest::RateHistory(formBook, {}, leftOut, 2)) {
    if (rated.date == BookDate{2025, 6, 20} && rated.course == "YORK") {
      for (const backtest::RatedRunner& runner : rated.runners) {
        forms[runner.name] = runner.form;
      }
    }
  }
  return forms;
}

TEST(PriorForm, TheRaceIsJudgedOnTheRunsBeforeItsDayAlone) {
  testing_support::TempDir dir;
  const auto forms = FormsOfTheRace(Season(TheRace(false)), dir.Path("a.book"));
  ASSERT_EQ(forms.size(), 2U);
  const chancemodel::RunnerForm& bird = forms.at("Sea Bird (GB)");
  EXPECT_EQ(bird.officialRating, 76);
  EXPECT_EQ(bird.ratingChange, 6);
  ASSERT_TRUE(bird.logBeaten);
  EXPECT_DOUBLE_EQ(*bird.logBeaten, std::log1p(4.5) / 2);
  EXPECT_EQ(bird.classDrop, -1);    // class 4 after class 5
  EXPECT_EQ(bird.weightChange, 1);  // 133 after 132
  EXPECT_TRUE(bird.placedAtTrip);   // won at York over 8
  EXPECT_TRUE(bird.courseDistanceWinner);
  const chancemodel::RunnerForm& star = forms.at("Dark Star (GB)");
  EXPECT_FALSE(star.officialRating);
  EXPECT_FALSE(star.ratingChange);
  EXPECT_DOUBLE_EQ(*star.logBeaten, std::log1p(1.5) / 2);
  EXPECT_TRUE(star.placedAtTrip);  // second over 8
  EXPECT_FALSE(star.courseDistanceWinner);

  // The race's placings shuffled and its own figures changed, and the runs
  // imported in another order: no runner's form changes.
  std::vector<book::ImportedRace> other = Season(TheRace(true));
  std::reverse(other.begin(), other.end());
  for (book::ImportedRace& race : other) {
    std::reverse(race.runs.begin(), race.runs.end());
  }
  EXPECT_EQ(FormsOfTheRace(other, dir.Path("b.book")), forms);
}

TEST(PriorForm, RunsAbroadAreFormOnlyWhenAskedAndAHorseIsKnownByItsId) {
  book::ImportedRace abroad = Classed(Race({2025, 5, 1}, "LONGCHAMP", "14:00", RaceKind::kFlat,
                                           {Rated("Sea Bird (GB)", 1, 70, 0, 126)}),
                                      3, 8);
  abroad.british = false;
  book::ImportedRace home = Classed(Race({2025, 5, 8}, "YORK", "14:00", RaceKind::kFlat,
                                         {Rated("Sea Bird (GB)", 2, 72, 10, 126)}),
                                    3, 8);
  home.runs[0].horseId = "77";
  const chancemodel::TodayRun today{.course = "LONGCHAMP", .furlongs = 8};
  for (const bool everywhere : {false, true}) {
    backtest::PriorFormIndex index;
    index.Add(abroad, everywhere);
    index.Add(home, everywhere);
    index.Seal();
    const chancemodel::RunnerForm byName =
        index.FormOf(book::HorseIdentity("", "Sea Bird (GB)"), {2025, 6, 1}, today);
    EXPECT_EQ(byName.officialRating, everywhere ? std::optional<int16_t>(70) : std::nullopt);
    EXPECT_EQ(byName.courseDistanceWinner, everywhere);
    const chancemodel::RunnerForm byId =
        index.FormOf(book::HorseIdentity("77", "Sea Bird (GB)"), {2025, 6, 1}, today);
    EXPECT_EQ(byId.officialRating, 72);
    EXPECT_FALSE(byId.ratingChange);
  }
}

// A card gives a horse by its name alone: it is found in any letter case and
// with or without its suffix, and of two horses of the files under one key,
// the one that ran most recently before the race is taken.
TEST(PriorForm, ACardsRunnerIsTheHorseOfItsNameThatRanLastBeforeTheDay) {
  const auto Ran = [](const BookDate& date, const std::string& id, int16_t rating) {
    book::ImportedRace race = Classed(
        Race(date, "YORK", "14:00", RaceKind::kFlat, {Rated("Sea Bird (GB)", 2, rating, 10, 126)}),
        3, 8);
    race.runs[0].horseId = id;
    return race;
  };
  backtest::PriorFormIndex index;
  // The Irish horse of the name ran last on 10 June; one without an id on
  // 1 June, the British horse on 5 June and again on the race's day.
  for (const book::ImportedRace& race :
       {Ran({2025, 6, 10}, "IRE", 91), Ran({2025, 6, 1}, "", 60), Ran({2025, 6, 5}, "GB", 75),
        Ran({2025, 6, 20}, "GB", 99), Ran({2025, 5, 1}, "IRE", 50)}) {
    index.Add(race, false);
  }
  index.Seal();
  const chancemodel::TodayRun today{.course = "YORK", .furlongs = 8};
  struct Case {
    std::string name;
    BookDate day;
    std::optional<int16_t> rating;
    std::optional<int16_t> change;
  } const cases[] = {
      {"SEA BIRD", {2025, 6, 21}, 99, 24},       // the British horse, after its run that day
      {"sea bird (GB)", {2025, 6, 20}, 91, 41},  // the Irish, its day not form
      {"Sea Bird", {2025, 6, 10}, 75, std::nullopt},
      {"SEA BIRD", {2025, 6, 3}, 60, std::nullopt},
      {"SEA BIRD", {2025, 5, 1}, std::nullopt, std::nullopt},  // nothing before the day
      {"SEA BIRDS", {2025, 7, 1}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const chancemodel::RunnerForm form = index.FormOfNamed(c.name, c.day, today);
    EXPECT_EQ(form.officialRating, c.rating) << c.name << " " << c.day.month << "-" << c.day.day;
    EXPECT_EQ(form.ratingChange, c.change) << c.name << " " << c.day.month << "-" << c.day.day;
    if (!c.rating) {
      EXPECT_EQ(form, chancemodel::FormOf(today, {})) << c.name;
    }
  }
}

}  // namespace

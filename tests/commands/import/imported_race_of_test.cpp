// A race of a results file as the form book keeps it: every value carried
// over, the kinds and surfaces by their own numbers, the off on the 24-hour
// clock, and a run without a starting price at the even share of its field.
#include "commands/import/imported_race_of.h"

#include <gtest/gtest.h>

namespace commands::import {
namespace {

// Hand-built races of the results file go through ImportedRaceOf, and the tests compare the book's
// race that comes back. This helper sets the names, suffix and placing and leaves every other
// field at its default. The tests rely on that: a run whose startingPrice was never touched counts
// as unpriced, and one whose finished was never touched counts as finished. BookOffTime and
// EvenShareOfField are also called directly, so a failure there can be told from one in the
// conversion.
resultsfile::ResultRun RunOf(std::string name, int16_t placing) {
  resultsfile::ResultRun run;
  run.horseName = name + " (GB)";
  // The name is moved from only after horseName has been built from it; the other way round
  // horseName could lose its text.
  run.horseKey = std::move(name);
  run.suffix = "GB";
  run.placing = placing;
  return run;
}

TEST(ImportedRaceOf, CarriesEveryValueOfTheRaceAndItsRunsInFileOrder) {
  resultsfile::ResultRace race;
  race.year = 2024;
  race.month = 6;
  race.day = 15;
  // Minutes since midnight: 19 * 60 + 10 = 1150, expected back as "19:10".
  race.offMinutes = 19 * 60 + 10;
  race.course = "LINGFIELD PARK";
  race.surface = resultsfile::Surface::kAllWeather;
  race.country = "GB";
  race.british = true;
  race.kind = resultsfile::RaceKind::kHurdle;
  race.furlongs = 19;
  race.going = 4;
  race.value = 3493;
  race.fieldSize = 9;
  race.raceId = "812345";
  race.doubtfulKind = true;
  resultsfile::ResultRun winner = RunOf("NEVER DARK", 1);
  winner.horseId = "101";
  winner.age = 5;
  winner.weightPounds = 158;
  winner.draw = 3;
  winner.cardNumber = 7;
  winner.deadHeat = true;
  winner.startingPrice = race::Price{7, 4};
  resultsfile::ResultRun faller = RunOf("FALLER", 0);
  faller.finished = false;
  faller.cardNumber = 2;
  faller.startingPrice = race::Price{10, 1};
  race.runs = {winner, faller};

  const ::book::ImportedRace kept = ImportedRaceOf(race);
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(kept.date, (::book::BookDate{2024, 6, 15}));
  EXPECT_EQ(kept.offTime, "19:10");
  EXPECT_EQ(kept.course, "LINGFIELD PARK");
  EXPECT_EQ(kept.surface, ::book::Surface::kAllWeather);
  EXPECT_EQ(kept.country, "GB");
  EXPECT_TRUE(kept.british);
  EXPECT_EQ(kept.kind, ::book::RaceKind::kHurdle);
  EXPECT_EQ(kept.furlongs, 19);
  EXPECT_EQ(kept.going, 4);
  EXPECT_EQ(kept.value, 3493);
  EXPECT_EQ(kept.fieldSize, 9);
  EXPECT_EQ(kept.raceId, "812345");
  EXPECT_TRUE(kept.doubtfulKind);
  // An ASSERT, because runs[0] and runs[1] below would be read out of bounds if a run were
  // dropped.
  ASSERT_EQ(kept.runs.size(), 2u);
  const ::book::ImportedRun& first = kept.runs[0];
  EXPECT_EQ(first.horseId, "101");
  EXPECT_EQ(first.horseName, "NEVER DARK (GB)");
  EXPECT_EQ(first.horseKey, "NEVER DARK");
  EXPECT_EQ(first.placing, 1);
  EXPECT_TRUE(first.finished);
  EXPECT_TRUE(first.deadHeat);
  EXPECT_EQ(first.age, 5);
  EXPECT_EQ(first.weightPounds, 158);
  EXPECT_EQ(first.draw, 3);
  EXPECT_EQ(first.cardNumber, 7);
  EXPECT_EQ(first.startingPrice, (race::Price{7, 4}));
  const ::book::ImportedRun& second = kept.runs[1];
  EXPECT_EQ(second.horseKey, "FALLER");
  EXPECT_EQ(second.placing, 0);
  EXPECT_EQ(second.cardNumber, 2);
  EXPECT_FALSE(second.finished);
  EXPECT_EQ(second.startingPrice, (race::Price{10, 1}));
}

TEST(ImportedRaceOf, KindsAndSurfacesAreTheBooksOwn) {
  const struct {
    resultsfile::RaceKind kind;
    ::book::RaceKind kept;
  } kinds[] = {{resultsfile::RaceKind::kFlat, ::book::RaceKind::kFlat},
               {resultsfile::RaceKind::kHurdle, ::book::RaceKind::kHurdle},
               {resultsfile::RaceKind::kChase, ::book::RaceKind::kChase},
               {resultsfile::RaceKind::kBumper, ::book::RaceKind::kBumper}};
  for (const auto& c : kinds) {
    // The race has no runs, so the kind must carry over without them.
    resultsfile::ResultRace race;
    race.kind = c.kind;
    EXPECT_EQ(ImportedRaceOf(race).kind, c.kept) << static_cast<int>(c.kind);
  }
  // The first test covers all-weather and british true; this one takes the opposite values.
  resultsfile::ResultRace abroad;
  abroad.surface = resultsfile::Surface::kTurf;
  abroad.country = "IRE";
  abroad.british = false;
  const ::book::ImportedRace kept = ImportedRaceOf(abroad);
  EXPECT_EQ(kept.surface, ::book::Surface::kTurf);
  EXPECT_EQ(kept.country, "IRE");
  EXPECT_FALSE(kept.british);
}

TEST(ImportedRaceOf, TheOffIsOnTheTwentyFourHourClock) {
  // Both parts are padded to two digits: 0 gives "00:00" and 665 gives "11:05". Hours after noon
  // run on, so 1305 gives "21:45".
  const struct {
    int16_t minutes;
    const char* text;
  } cases[] = {{0, "00:00"}, {11 * 60 + 5, "11:05"}, {12 * 60, "12:00"}, {21 * 60 + 45, "21:45"}};
  for (const auto& c : cases) {
    EXPECT_EQ(BookOffTime(c.minutes), c.text) << c.minutes;
  }
}

TEST(ImportedRaceOf, ARunWithoutAPriceIsKeptAtTheEvenShareOfItsField) {
  // The price is field - 1 to 1, a one in ten chance for ten runners being 9/1. Fields of 0 and 1
  // would give odds below evens, so they are held at 1/1.
  const struct {
    int16_t field;
    race::Price price;
  } cases[] = {{0, {1, 1}}, {1, {1, 1}}, {2, {1, 1}}, {3, {2, 1}}, {10, {9, 1}}, {40, {39, 1}}};
  for (const auto& c : cases) {
    resultsfile::ResultRace race;
    race.fieldSize = c.field;
    // A single run stands in a field of up to 40, so the price has to come from fieldSize and not
    // from the number of runs.
    race.runs = {RunOf("NO PRICE", 2)};
    const ::book::ImportedRace kept = ImportedRaceOf(race);
    EXPECT_EQ(kept.runs.at(0).startingPrice, c.price) << c.field;
    EXPECT_EQ(EvenShareOfField(c.field), c.price) << c.field;
  }
}

}  // namespace
}  // namespace commands::import

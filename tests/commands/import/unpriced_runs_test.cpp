// A run the file gives no starting price for is kept at the even share of
// its field; a priced run keeps its price.
#include "commands/import/unpriced_runs.h"

#include <gtest/gtest.h>

namespace commands::import {
namespace {

// PriceUnpricedRuns changes a race in place, and these tests look at the race after the call. This
// helper leaves startingPrice at its default, which is what marks a run as unpriced.
// EvenShareOfField is checked against the same table, so the two must agree.
race::HorseRun RunOf(std::string name, int16_t placing) {
  race::HorseRun run;
  run.horseName = name + " (GB)";
  run.horseKey = std::move(name);
  run.suffix = "GB";
  run.placing = placing;
  return run;
}

TEST(UnpricedRuns, ARunWithoutAPriceIsKeptAtTheEvenShareOfItsField) {
  const struct {
    int16_t field;
    race::Price price;
  } cases[] = {{0, {1, 1}}, {1, {1, 1}}, {2, {1, 1}}, {3, {2, 1}}, {10, {9, 1}}, {40, {39, 1}}};
  for (const auto& c : cases) {
    race::RaceRuns race;
    race.fieldSize = c.field;
    race.runs = {RunOf("NO PRICE", 2)};
    PriceUnpricedRuns(race);
    EXPECT_EQ(race.runs.at(0).startingPrice, c.price) << c.field;
    EXPECT_EQ(EvenShareOfField(c.field), c.price) << c.field;
  }
}

TEST(UnpricedRuns, APricedRunKeepsItsPriceAndNothingElseChanges) {
  race::RaceRuns race;
  race.fieldSize = 9;
  race::HorseRun winner = RunOf("NEVER DARK", 1);
  winner.startingPrice = race::Price{7, 4};
  // A quoted 1/1 is a real price: it must not be taken for a missing one and become 8/1.
  race::HorseRun evens = RunOf("EVENS", 2);
  evens.startingPrice = race::Price{1, 1};
  race::HorseRun unpriced = RunOf("FALLER", 0);
  unpriced.finished = false;
  race.runs = {winner, unpriced, evens};
  // Copied before the call, so comparing whole races shows up a change to any field they compare.
  race::RaceRuns expected = race;
  // Nine in the field gives 9 - 1 = 8, so 8/1, even for a run that did not finish.
  expected.runs[1].startingPrice = race::Price{8, 1};
  PriceUnpricedRuns(race);
  EXPECT_EQ(race, expected);
}

}  // namespace
}  // namespace commands::import

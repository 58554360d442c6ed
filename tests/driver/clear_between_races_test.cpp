// Between races the whole 80x25 screen is cleared: the "another race?"
// question and the next race's first question stand on a screen with
// nothing left of the last one, in its last column too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/colours.h"
#include "support/session.h"

namespace {

using testing_support::IntroductionAnswers;
using testing_support::Session;

// A Flat race at CARTMEL whose one runner's name fills four whole rows of
// the runner review, its last column included.
const std::vector<std::string> kRace = {"Y", "CARTMEL", "14", "6", "2.30", "Y", "6"};

// The cells of rows from..25 that are not a blank on black.
std::vector<std::string> Leftovers(const screen::Screen& s, int fromRow) {
  std::vector<std::string> left;
  for (int row = fromRow; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const screen::Cell& cell = s.At(column, row);
      if (cell.character != U' ' || cell.attributes.background != screen::kBlack) {
        left.push_back(std::to_string(column) + "," + std::to_string(row));
      }
    }
  }
  return left;
}

TEST(ClearBetweenRaces, TheAnotherRaceQuestionAndTheNextRaceStartOnAWhollyClearedScreen) {
  Session s;
  s.Lines(IntroductionAnswers("Y")).Line("Y").Lines(kRace);
  s.Lines({std::string(320, 'W'), "3", "9", "0", "1", "*", "N", "N"});
  s.Lines({"01", "06", "CARTMEL", "6", "5000", "3", "1", "2", "1", "N", "N", "N"});
  s.Line("");           // the end-of-race key
  s.Lines({"Y", "N"});  // another race, not at the same meeting
  s.Lines({"N", "PLUMPTON", "1", "1", "4.10", "N", "3", "2", "*", "N", "N", "N", ""});
  s.Line("N");

  bool columnEightyUsed = false;
  std::vector<std::string> atAnotherRace;
  bool seenAnotherRace = false;
  std::vector<screen::Screen> raceEntries;  // the first question of each race
  s.device.WatchFrames([&](const screen::Screen& frame) {
    for (int row = 1; row <= 25; ++row) {
      columnEightyUsed = columnEightyUsed || frame.At(80, row).character != U' ';
    }
    const std::string first = frame.RowText(1);
    if (!seenAnotherRace && first.starts_with("Would you like to analyse another race?")) {
      seenAnotherRace = true;
      atAnotherRace = Leftovers(frame, 2);
    }
    const bool flatQuestion = frame.RowText(frame.window().top).starts_with("Is the race a Flat");
    if (flatQuestion && raceEntries.size() < (seenAnotherRace ? 2u : 1u)) {
      raceEntries.push_back(frame);
    }
  });
  EXPECT_EQ(s.Run(), 0) << s.Transcript();
  ASSERT_TRUE(columnEightyUsed) << "the race never wrote in the last column";
  ASSERT_TRUE(seenAnotherRace);
  EXPECT_EQ(atAnotherRace, std::vector<std::string>{});
  // The next race's entry starts as the first race's did, cell for cell and
  // in the same window.
  ASSERT_EQ(raceEntries.size(), 2u);
  EXPECT_EQ(raceEntries[1].window(), raceEntries[0].window());
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(raceEntries[1].At(column, row), raceEntries[0].At(column, row))
          << column << "," << row << "\n"
          << raceEntries[1].Text();
    }
  }
}

}  // namespace

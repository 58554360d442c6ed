/*
 * Checks the plain-text rendering of a record line by line, down to its spacing. The fixture
 * scores the three hand-worked races, renders them once per test and splits the text into lines;
 * tests then pick out a block by its heading and compare it with literal rows. Two tests also
 * build records of their own, for a long left-out reason and for a starred calibration band.
 * Expected rows are exact, so a change of column width, rounding or wording in the renderer fails
 * here.
 */
#include "performance/record_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "three_races.h"

namespace performance {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // Blank lines are kept, since they end a section, but the final newline adds no empty line.
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

class ThreeRaceText : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, and each of these three is built from the one
  // before, so keep them in this order.
  const std::vector<ScoredRace> races = fixture::ThreeRaces();
  const std::string text = RecordText(ScoreRecord(races, {{"NO RESULT", 2}}));
  const std::vector<std::string> lines = Lines(text);

  // The lines from the first that starts with heading, up to the next blank.
  std::vector<std::string> Section(const std::string& heading) const {
    std::vector<std::string> section;
    bool in = false;
    for (const std::string& line : lines) {
      // Matches only at the start of a line, and the first match wins; an unknown heading gives an
      // empty result, so check the size before indexing.
      if (!in && line.rfind(heading, 0) == 0) {
        in = true;
      }
      if (in && line.empty()) {
        break;
      }
      if (in) {
        section.push_back(line);
      }
    }
    return section;
  }
};

TEST_F(ThreeRaceText, FitsEightyColumns) {
  // Also guards text.back() below, which is undefined on an empty string.
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 80u) << line;
  }
  EXPECT_EQ(text.back(), '\n');
}

TEST_F(ThreeRaceText, CountsAndLeftOut) {
  EXPECT_EQ(Section("The method's record"),
            (std::vector<std::string>{
                "The method's record",
                "-------------------",
                "Races counted        3   from 2024-01-05 to 2024-02-01",
                "  flat               1",
                "  hurdle             1",
                "  chase              1",
                "Races left out       2",
                "  NO RESULT          2",
            }));
}

TEST(RecordText, CountsAlignBesideALongReason) {
  const std::string text = RecordText(ScoreRecord({}, {{"RUNNERS WITHOUT A STARTING PRICE", 4}}));
  const std::vector<std::string> lines = Lines(text);
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[6], "Races left out                           4");
  EXPECT_EQ(lines[7], "  RUNNERS WITHOUT A STARTING PRICE       4");
  // With no races there are no dates after the count, so equal lengths mean the counts end in one
  // column.
  for (std::size_t i = 2; i < 8; ++i) {
    EXPECT_EQ(lines[i].size(), lines[7].size()) << lines[i];
  }
}

// 3.25 is exact in binary, so a tie rounded to even would show 3.2; the expected 3.3 needs ties
// rounded away from zero. ROI is profit over bets: 3.25 / 2 is 162.5%.
TEST_F(ThreeRaceText, TableOfSelections) {
  // Figures of record_test.cpp to one decimal (A/E to two): 3.25 shows
  // 3.3, -1.75 shows -1.8, 7/6 winners 1.2.
  EXPECT_EQ(Section("Selections"),
            (std::vector<std::string>{
                "Selections: one point a bet at the starting price",
                "-------------------------------------------------",
                "Selection                     Bets   Winners Strike %    Profit   ROI %   A/E",
                "top-rated                        2       1.5     75.0       3.3   162.5  2.31",
                "favourite                        3       0.5     16.7      -1.8   -58.3  0.34",
                "top-rated at a value price       1       1.0    100.0       3.0   300.0  4.00",
                "top-rated 10 clear               1       1.0    100.0       3.0   300.0  4.00",
                "random runner                    3       1.2     38.9       0.7    22.2  1.08",
                "value: the starting price, known only at the off, longer than the forecast",
            }));
  const std::vector<std::string> chase = Section("By race type: chase");
  // Heading, underline, column names and five selections. No bets leaves the ratios as dashes,
  // while one losing bet shows real zeros.
  ASSERT_EQ(chase.size(), 8u);
  EXPECT_EQ(chase[0], "By race type: chase (1 races)");
  EXPECT_EQ(chase[3],
            "top-rated                        0       0.0        -       0.0       -     -");
  EXPECT_EQ(chase[4],
            "favourite                        1       0.0      0.0      -1.0  -100.0  0.00");
}

TEST_F(ThreeRaceText, CalibrationWithItsFlag) {
  const std::vector<std::string> section = Section("Calibration");
  // Heading and underline, column names, twenty bands, then the footnote, which is there though no
  // band of these races is starred.
  ASSERT_EQ(section.size(), 2u + 1u + 20u + 1u);
  EXPECT_EQ(section[2], "Forecast   Runners  Chance %    Won %  2 s.e. %");
  EXPECT_EQ(section[3], "     1/3         0      75.0        -         -");
  // 2/1: one runner, won; 2 s.e. = 2 * sqrt(1/3 * 2/3) = 94.3%.
  EXPECT_EQ(section[8], "     2/1         1      33.3    100.0      94.3");
  EXPECT_EQ(section.back(),
            "* the share that won is more than two standard errors from the chance");

  // A at 1/3 loses all ten: 0% won against 75%, and 2 * sqrt(0.75 * 0.25 / 10) is 27.4%, so the
  // band is starred. A single loss would not be, at 86.6%.
  std::vector<ScoredRace> many;
  for (int i = 0; i < 10; ++i) {
    many.push_back(fixture::Race(
        {2024, 1, 1}, RaceKind::kFlat, 0,
        {fixture::Runner("A", {1, 3}, 1.5, 2), fixture::Runner("B", {5, 1}, 6.0, 1)}));
  }
  const std::vector<std::string> flagged = Lines(RecordText(ScoreRecord(many, {})));
  EXPECT_NE(std::find(flagged.begin(), flagged.end(),
                      "     1/3        10      75.0      0.0      27.4  *"),
            flagged.end());
}

TEST_F(ThreeRaceText, ForecastAgainstTheMarket) {
  const std::vector<std::string> section = Section("Forecast against the market");
  ASSERT_EQ(section.size(), 5u);
  EXPECT_EQ(section[2], "                            Forecast    Market");
  // The figures of record_test.cpp: Brier 0.18687 and 0.21126, log loss
  // 0.93669 and 1.06607.
  EXPECT_EQ(section[3], "Brier score per runner        0.1869    0.2113");
  EXPECT_EQ(section[4], "Log loss per race              0.937     1.066");
}

}  // namespace
}  // namespace performance

/*
 * Checks three calculations behind the forecast: a runner's odds text from its rating and the
 * field's total, that total itself, and the wording for an average going. The two that sort a
 * number into bands are driven by tables, where a row reaches its TEST_P through GetParam and is
 * compared as exact text, spaces included. The total is tested on hand-filled runner tables, and
 * one test passes a total on to the odds, because an overflow there would spoil the prices worked
 * out from it.
 */
#include "report/forecast.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace report {
namespace {

// A ratio of others / rating, with the text it must read as.
struct OddsCase {
  // The divisor of the ratio, so the rows below keep it above zero; rating 0 has a test of its
  // own.
  int16_t rating;
  int16_t others;  // the ratings of the rest of the field taken together
  // Compared character for character: 8/1 and 9/1 are expected without the leading space that the
  // other prices carry.
  std::string text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OddsCase; without it a failing case would print as raw bytes.
void PrintTo(const OddsCase& c, std::ostream* os) {
  *os << c.others << "/" << c.rating << " reads \"" << c.text << "\"";
}

class ForecastSpBands : public ::testing::TestWithParam<OddsCase> {};

TEST_P(ForecastSpBands, RatioReadsAsItsBand) {
  const OddsCase& c = GetParam();
  // The second argument is a total that includes the runner itself, so rating 100 with others 49
  // goes in as 149 and stands for a ratio of 0.49. Adding two int16_t values gives an int, hence
  // the cast; the largest sum in the tables, 3599, fits.
  EXPECT_EQ(forecastSp(c.rating, static_cast<int16_t>(c.rating + c.others)), c.text)
      << "ratio " << c.others << "/" << c.rating;
}

// Every bound twice: a ratio exactly on it takes the row below, and a ratio
// one hundredth under it keeps the row of that bound.
INSTANTIATE_TEST_SUITE_P(
    OnEachBoundAndJustBelow, ForecastSpBands,
    ::testing::Values(
        OddsCase{100, 49, " 1/3"}, OddsCase{2, 1, " 1/2"}, OddsCase{100, 79, " 1/2"},
        OddsCase{5, 4, " 10/11"}, OddsCase{100, 99, " 10/11"}, OddsCase{1, 1, " 11/10"},
        OddsCase{100, 119, " 11/10"}, OddsCase{5, 6, " 6/4"}, OddsCase{100, 174, " 6/4"},
        OddsCase{4, 7, " 2/1"}, OddsCase{100, 199, " 2/1"}, OddsCase{1, 2, " 5/2"},
        OddsCase{100, 249, " 5/2"}, OddsCase{2, 5, " 3/1"}, OddsCase{100, 299, " 3/1"},
        OddsCase{1, 3, " 7/2"}, OddsCase{100, 339, " 7/2"}, OddsCase{5, 17, " 4/1"},
        OddsCase{100, 399, " 4/1"}, OddsCase{1, 4, " 5/1"}, OddsCase{100, 499, " 5/1"},
        OddsCase{1, 5, " 6/1"}, OddsCase{100, 599, " 6/1"}, OddsCase{1, 6, " 7/1"},
        OddsCase{100, 739, " 7/1"}, OddsCase{5, 37, "8/1"}, OddsCase{100, 839, "8/1"},
        OddsCase{5, 42, "9/1"}, OddsCase{100, 939, "9/1"}, OddsCase{5, 47, " 10/1"},
        OddsCase{100, 1039, " 10/1"}, OddsCase{5, 52, " 15/1"}, OddsCase{100, 1539, " 15/1"},
        OddsCase{5, 77, " 20/1"}, OddsCase{100, 2039, " 20/1"}, OddsCase{5, 102, " 33/1"},
        OddsCase{100, 3499, " 33/1"}, OddsCase{1, 35, " 50/1"}));

// Bounds reached through other fractions of the same value land the same way.
INSTANTIATE_TEST_SUITE_P(SameBoundOtherFractions, ForecastSpBands,
                         ::testing::Values(OddsCase{10, 34, " 4/1"}, OddsCase{20, 68, " 4/1"},
                                           OddsCase{10, 74, "8/1"}, OddsCase{50, 470, " 10/1"},
                                           OddsCase{20, 7, " 1/3"}, OddsCase{3, 105, " 50/1"}));

// Rating 0 leaves nothing to divide by, so the longest price must come out without a ratio, even
// when the total is 0 too.
TEST(ForecastSp, RatingZeroIsFiftyToOneWhateverTheField) {
  EXPECT_EQ(forecastSp(0, 0), " 50/1");
  EXPECT_EQ(forecastSp(0, 240), " 50/1");
  EXPECT_EQ(forecastSp(0, 1), " 50/1");
}

// With the rating equal to the total, the others come to 0 and the ratio 0 lies below the lowest
// bound, 1/2.
TEST(ForecastSp, OnlyRatedRunnerIsOddsOn) {
  EXPECT_EQ(forecastSp(57, 57), " 1/3");  // a field of one, or the rest all rated 0
  EXPECT_EQ(forecastSp(1, 1), " 1/3");
}

// With a total of 240 the ratios are 120/120 = 1, 160/80 = 2 and 200/40 = 5. Each sits exactly on
// a bound and so takes the longer price; the runner rated 0 has no ratio.
TEST(ForecastSp, FieldOfOneTwentyEightyFortyAndNought) {
  const std::vector<std::pair<int16_t, std::string>> field = {
      {120, " 11/10"}, {80, " 5/2"}, {40, " 6/1"}, {0, " 50/1"}};
  for (const auto& [rating, text] : field) {
    EXPECT_EQ(forecastSp(rating, 240), text) << rating;
  }
}

// The count goes up before the store, so the first rating lands in position 1 and position 0 is
// left alone, as ratingTotal expects. The caller must keep the list within the table's positions.
racecard::RunnerTable TableOfRatings(const std::vector<int16_t>& ratings) {
  racecard::RunnerTable runners;
  for (const int16_t rating : ratings) {
    ++runners.runnerCount;
    runners.rating[static_cast<std::size_t>(runners.runnerCount)] = rating;
  }
  return runners;
}

// The count decides what is added, not what the array holds: 120 + 80 + 40 + 0 is 240, and
// counting the 99 as well would give 339. Lowering the count alone must shorten the sum.
TEST(RatingTotal, SumsPositionsOneToRunnerCountOnly) {
  racecard::RunnerTable runners = TableOfRatings({120, 80, 40, 0});
  runners.rating[5] = 99;   // left over from an earlier race
  runners.rating[15] = 77;  // the slot that only ever takes the closing "*"
  EXPECT_EQ(ratingTotal(runners), 240);
  runners.runnerCount = 1;
  EXPECT_EQ(ratingTotal(runners), 120);
  runners.runnerCount = 0;
  EXPECT_EQ(ratingTotal(runners), 0);
}

TEST(RatingTotal, FullFieldStaysInSixteenBits) {
  const racecard::RunnerTable runners = TableOfRatings(std::vector<int16_t>(14, 300));
  EXPECT_EQ(ratingTotal(runners), 4200);
}

// Fourteen times 3000 is 42000, which would wrap to -23536 in 16 bits. Held at 32767, the others
// come to 29767, a ratio of about 9.92, which lies between the bounds 9.4 and 10.4 and reads 10/1.
TEST(RatingTotal, AbsurdRatingsStopAtTheLargestTotalInsteadOfWrapping) {
  const racecard::RunnerTable runners = TableOfRatings(std::vector<int16_t>(14, 3000));
  const int16_t total = ratingTotal(runners);
  EXPECT_EQ(total, 32767);
  // A wrapped (negative) total would have made every runner odds-on.
  EXPECT_EQ(forecastSp(3000, total), " 10/1");
}

// One average with both wordings expected for it, so a band cannot be right in one form and wrong
// in the other.
struct GoingCase {
  int16_t average;
  std::string longForm;
  std::string shortForm;
};

void PrintTo(const GoingCase& c, std::ostream* os) {
  *os << "average " << c.average;
}

class PreferredGoingBands : public ::testing::TestWithParam<GoingCase> {};

TEST_P(PreferredGoingBands, BothForms) {
  const GoingCase& c = GetParam();
  EXPECT_EQ(preferredGoingText(c.average, GoingForm::kLong), c.longForm) << c.average;
  EXPECT_EQ(preferredGoingText(c.average, GoingForm::kShort), c.shortForm) << c.average;
}

// Both sides of each band change are listed, as the upper bound belongs to the lower band: 20 is
// still Firm, 21 is Good to Firm. Average 0 gives empty text in both forms, not the firmest going.
INSTANTIATE_TEST_SUITE_P(
    EachBandEdge, PreferredGoingBands,
    ::testing::Values(GoingCase{0, "", ""},
                      GoingCase{1, " performs best on Firm Going", " Firm Going"},
                      GoingCase{10, " performs best on Firm Going", " Firm Going"},
                      GoingCase{20, " performs best on Firm Going", " Firm Going"},
                      GoingCase{21, " performs best on Good to Firm Going", " Good to Firm Going"},
                      GoingCase{40, " performs best on Good to Firm Going", " Good to Firm Going"},
                      GoingCase{41, " performs best on Good Going", " Good Going"},
                      GoingCase{80, " performs best on Good Going", " Good Going"},
                      GoingCase{81, " performs best on Good to Soft Going", " Good to Soft Going"},
                      GoingCase{120, " performs best on Good to Soft Going", " Good to Soft Going"},
                      GoingCase{121, " performs best on Soft Going", " Soft Going"},
                      GoingCase{160, " performs best on Soft Going", " Soft Going"},
                      GoingCase{161, " performs best on Heavy Going", " Heavy Going"},
                      GoingCase{170, " performs best on Heavy Going", " Heavy Going"}));

}  // namespace
}  // namespace report

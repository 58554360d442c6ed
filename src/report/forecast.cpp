#include "report/forecast.h"

#include <array>
#include <cstdint>
#include <limits>

namespace report {

namespace {

// One odds band: a ratio strictly below `bound` reads as `text`.
struct ForecastBand {
  double bound;
  std::string_view text;
};

// Rows 1 to 19 of the odds bands; a ratio at or above the last bound is 50/1.
// The bounds are compared as the doubles nearest to these decimals, so a ratio
// of two whole numbers that lands on a bound takes the row below it.
constexpr int kBoundedRows = 19;
constexpr std::array<ForecastBand, kBoundedRows + 1> ForecastSpTable = {{
    {0.0, {}},  // index 0 unused
    {0.5, " 1/3"},   {0.8, " 1/2"},   {1.0, " 10/11"}, {1.2, " 11/10"}, {1.75, " 6/4"},
    {2.0, " 2/1"},   {2.5, " 5/2"},   {3.0, " 3/1"},   {3.4, " 7/2"},   {4.0, " 4/1"},
    {5.0, " 5/1"},   {6.0, " 6/1"},   {7.4, " 7/1"},   {8.4, "8/1"},    {9.4, "9/1"},
    {10.4, " 10/1"}, {15.4, " 15/1"}, {20.4, " 20/1"}, {35.0, " 33/1"},
}};
constexpr std::string_view kLongestOdds = " 50/1";

// The ratio given to a runner rated 0, for which there is nothing to divide by.
constexpr double kUnratedRatio = 50.0;

// The going texts, from the heaviest down; the empty text belongs to 0.
struct GoingTexts {
  std::string_view longForm;
  std::string_view shortForm;
};

enum GoingRow : int { kHeavy = 1, kSoft, kGoodToSoft, kGood, kGoodToFirm, kFirm };

constexpr std::array<GoingTexts, kFirm + 1> GoingPreferenceTable = {{
    {{}, {}},  // index 0 unused
    {" performs best on Heavy Going", " Heavy Going"},
    {" performs best on Soft Going", " Soft Going"},
    {" performs best on Good to Soft Going", " Good to Soft Going"},
    {" performs best on Good Going", " Good Going"},
    {" performs best on Good to Firm Going", " Good to Firm Going"},
    {" performs best on Firm Going", " Firm Going"},
}};

int GoingRowOf(int16_t placedGoingAverage) {
  if (placedGoingAverage > 160) {
    return kHeavy;
  }
  if (placedGoingAverage > 120) {
    return kSoft;
  }
  if (placedGoingAverage > 80) {
    return kGoodToSoft;
  }
  if (placedGoingAverage > 40) {
    return kGood;
  }
  if (placedGoingAverage > 20) {
    return kGoodToFirm;
  }
  return kFirm;
}

}  // namespace

int16_t ratingTotal(const racecard::RunnerTable& runners) {
  // Ratings are a few hundred at most; should absurd input ever push the sum
  // past 16 bits it stops at the largest value, so that the total less any one
  // rating is never negative and no forecast is made from a wrapped sum.
  int32_t total = 0;
  for (int i = 1; i <= runners.runnerCount && i <= racecard::kMaxRunners; ++i) {
    total += runners.rating[static_cast<std::size_t>(i)];
  }
  if (total > std::numeric_limits<int16_t>::max()) {
    total = std::numeric_limits<int16_t>::max();
  }
  return static_cast<int16_t>(total);
}

std::string_view forecastSp(int16_t rating, int16_t total) {
  const double oddsRatio =
      rating == 0 ? kUnratedRatio
                  : static_cast<double>(int32_t{total} - rating) / static_cast<double>(rating);
  for (int row = 1; row <= kBoundedRows; ++row) {
    if (ForecastSpTable[static_cast<std::size_t>(row)].bound > oddsRatio) {
      return ForecastSpTable[static_cast<std::size_t>(row)].text;
    }
  }
  return kLongestOdds;
}

std::string_view preferredGoingText(int16_t placedGoingAverage, GoingForm form) {
  if (placedGoingAverage == 0) {
    return {};
  }
  const GoingTexts& texts =
      GoingPreferenceTable[static_cast<std::size_t>(GoingRowOf(placedGoingAverage))];
  return form == GoingForm::kLong ? texts.longForm : texts.shortForm;
}

}  // namespace report

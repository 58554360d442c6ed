#include "report/forecast.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "form/going.h"
#include "numeric/int16.h"

namespace report {

namespace {

// One odds band: a ratio strictly below `bound` reads as `text`, the odds
// numerator/denominator.
struct ForecastBand {
  double bound;
  Forecast forecast;
};

// Rows 1 to 19 of the odds bands; a ratio at or above the last bound is 50/1.
// The bounds are compared as the doubles nearest to these decimals, so a ratio
// of two whole numbers that lands on a bound takes the row below it.
constexpr int kBoundedRows = 19;
constexpr std::array<ForecastBand, kBoundedRows + 1> ForecastSpTable = {{
    {0.0, {}},  // index 0 unused
    {0.5, {{1, 3}, " 1/3"}},
    {0.8, {{1, 2}, " 1/2"}},
    {1.0, {{10, 11}, " 10/11"}},
    {1.2, {{11, 10}, " 11/10"}},
    {1.75, {{6, 4}, " 6/4"}},
    {2.0, {{2, 1}, " 2/1"}},
    {2.5, {{5, 2}, " 5/2"}},
    {3.0, {{3, 1}, " 3/1"}},
    {3.4, {{7, 2}, " 7/2"}},
    {4.0, {{4, 1}, " 4/1"}},
    {5.0, {{5, 1}, " 5/1"}},
    {6.0, {{6, 1}, " 6/1"}},
    {7.4, {{7, 1}, " 7/1"}},
    {8.4, {{8, 1}, "8/1"}},
    {9.4, {{9, 1}, "9/1"}},
    {10.4, {{10, 1}, " 10/1"}},
    {15.4, {{15, 1}, " 15/1"}},
    {20.4, {{20, 1}, " 20/1"}},
    {35.0, {{33, 1}, " 33/1"}},
}};
constexpr Forecast kLongestOdds = {{50, 1}, " 50/1"};

// The ratio given to a runner rated 0, for which there is nothing to divide by.
constexpr double kUnratedRatio = 50.0;

// The average going of a runner's placed races prefers the going whose
// bound it is above, the heaviest such going; the firmest takes every
// average up to the next bound. Indexed as form::kGoings, firmest first.
constexpr std::array<int16_t, form::kGoings.size()> kPreferredAbove = {0, 20, 40, 80, 120, 160};

// Each bound lies between the scores of the goings either side of it, so that
// a runner placed on one going only prefers that going.
constexpr bool BoundsLieBetweenTheScores() {
  for (std::size_t i = 1; i < form::kGoings.size(); ++i) {
    if (kPreferredAbove[i] < form::kGoings[i - 1].score ||
        kPreferredAbove[i] >= form::kGoings[i].score) {
      return false;
    }
  }
  return true;
}
static_assert(BoundsLieBetweenTheScores());

std::size_t PreferredGoingOf(int16_t placedGoingAverage) {
  for (std::size_t i = form::kGoings.size() - 1; i > 0; --i) {
    if (placedGoingAverage > kPreferredAbove[i]) {
      return i;
    }
  }
  return 0;
}

struct GoingTexts {
  std::string longForm;   // " performs best on Good to Soft Going"
  std::string shortForm;  // " Good to Soft Going"
};

// The texts of each going, indexed as form::kGoings; made once.
const std::array<GoingTexts, form::kGoings.size()>& GoingPreferenceTable() {
  static const std::array<GoingTexts, form::kGoings.size()> table = [] {
    std::array<GoingTexts, form::kGoings.size()> texts;
    for (std::size_t i = 0; i < form::kGoings.size(); ++i) {
      std::string going = " ";
      going.append(form::kGoings[i].fullName).append(" Going");
      texts[i].longForm = std::string(" performs best on").append(going);
      texts[i].shortForm = std::move(going);
    }
    return texts;
  }();
  return table;
}

}  // namespace

int16_t ratingTotal(const racecard::RunnerTable& runners) {
  // Ratings are a few hundred at most; should absurd input ever push the sum
  // past 16 bits it stops at the largest value, so that the total less any one
  // rating is never negative and no forecast is made from a wrapped sum.
  int32_t total = 0;
  for (int i = 1; i <= runners.runnerCount && i <= racecard::kMostFieldRunners; ++i) {
    total += runners.rating[static_cast<std::size_t>(i)];
  }
  return numeric::SaturateToInt16(total);
}

Forecast ForecastOf(int16_t rating, int16_t total) {
  const double oddsRatio =
      rating == 0 ? kUnratedRatio
                  : static_cast<double>(int32_t{total} - rating) / static_cast<double>(rating);
  for (int row = 1; row <= kBoundedRows; ++row) {
    if (ForecastSpTable[static_cast<std::size_t>(row)].bound > oddsRatio) {
      return ForecastSpTable[static_cast<std::size_t>(row)].forecast;
    }
  }
  return kLongestOdds;
}

std::string_view forecastSp(int16_t rating, int16_t total) {
  return ForecastOf(rating, total).text;
}

const form::Going* PreferredGoing(int16_t placedGoingAverage) {
  if (placedGoingAverage == 0) {
    return nullptr;
  }
  return &form::kGoings[PreferredGoingOf(placedGoingAverage)];
}

std::string_view preferredGoingText(int16_t placedGoingAverage, GoingForm textForm) {
  if (placedGoingAverage == 0) {
    return {};
  }
  const GoingTexts& texts = GoingPreferenceTable()[PreferredGoingOf(placedGoingAverage)];
  return textForm == GoingForm::kLong ? texts.longForm : texts.shortForm;
}

std::string_view PlainText(const Forecast& forecast) {
  const std::string_view text = forecast.text;
  return !text.empty() && text.front() == ' ' ? text.substr(1) : text;
}

}  // namespace report

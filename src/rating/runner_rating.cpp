#include "rating/runner_rating.h"

#include <cstdint>
#include <utility>

#include "numeric/int16.h"
#include "rating/rating_rules.h"

namespace rating {

namespace {

// Results are kept in 16-bit fields. Working values are held wider so that no
// sum can overflow; a result beyond the field's range is stored as the
// nearest value the field can hold.
using numeric::SaturateToInt16;

bool IsEmpty(const form::PastRace& race) {
  return race.spChance == -1;
}
bool IsPlaced(int16_t placing) {
  return placing >= 1 && placing <= kLastPlacedPlace;
}
bool EarnsMerit(int16_t placing) {
  return placing >= 1 && placing <= kLastMeritPlace;
}

// The scale reads a distance outside its range at its nearest end.
int16_t ScaleFurlongs(int16_t furlongs) {
  if (furlongs < kScaleFirstFurlong) {
    return kScaleFirstFurlong;
  }
  if (furlongs > kScaleLastFurlong) {
    return kScaleLastFurlong;
  }
  return furlongs;
}

StandardFrom StandardSource(racecard::RaceType raceType, int16_t age) {
  if (raceType != racecard::kFlat && age >= kFixedJumpsAge) {
    return StandardFrom::kFixedJumps;
  }
  if (raceType == racecard::kFlat && age >= kFixedFlatAge) {
    return StandardFrom::kFixedFlat;
  }
  if (age < kScaleFirstAge || age > kScaleLastAge) {
    return StandardFrom::kOffScale;
  }
  return StandardFrom::kScale;
}

int16_t StandardWeight(const WeightForAgeScale& scale, const racecard::RaceCard& today,
                       racecard::RaceType raceType, int16_t age) {
  switch (StandardSource(raceType, age)) {
    case StandardFrom::kFixedJumps:
      return kFixedJumpsWeight;
    case StandardFrom::kFixedFlat:
      return kFixedFlatWeight;
    case StandardFrom::kScale:
    case StandardFrom::kOffScale:
      break;
  }
  return LookUpStandardWeight(scale, age, today.distance, today.month, raceType);
}

// One point for each pair of races, the more recent first, in which the
// chance rose towards the more recent race, minus one for each in which it
// fell. A pair with an empty race never counts.
int16_t MarketTrend(const form::PastRaces& past) {
  static constexpr int kPairs[3][2] = {{1, 2}, {1, 3}, {2, 3}};
  int16_t trend = 0;
  for (const auto& pair : kPairs) {
    const int16_t a = past[pair[0]].spChance;
    const int16_t b = past[pair[1]].spChance;
    if (a > b && b > -1) {
      ++trend;
    } else if (a < b) {
      --trend;
    }
  }
  return trend;
}

// The centre of the market's view: the last race's chance alone, the mean of
// the last two, or the median of all three.
int32_t BaseFigure(const form::PastRaces& past) {
  if (IsEmpty(past[2])) {
    return past[1].spChance;
  }
  if (IsEmpty(past[3])) {
    return (int32_t{past[1].spChance} + past[2].spChance) / 2;
  }
  int16_t low = past[1].spChance;
  int16_t middle = past[2].spChance;
  int16_t high = past[3].spChance;
  if (low > middle) {
    std::swap(low, middle);
  }
  if (middle > high) {
    std::swap(middle, high);
  }
  if (low > middle) {
    std::swap(low, middle);
  }
  return middle;
}

// A steadily rising market earns its bonus only when the runner has also
// shown form: placed in either of the last two races, or second or third in
// the oldest (a win there does not count).
bool HasSteadyMarketForm(const form::PastRaces& past) {
  return IsPlaced(past[1].placing) || IsPlaced(past[2].placing) ||
         (past[3].placing >= 2 && past[3].placing <= kLastPlacedPlace);
}

}  // namespace

void RateRunner(const WeightForAgeScale& scale, const racecard::RaceCard& today,
                racecard::RaceType raceType, const form::PastRaces& past, int16_t i,
                racecard::RunnerTable& runners, RatingSteps* steps) {
  if (i < 1 || i > racecard::kMostFieldRunners) {
    return;
  }
  // Every step records what it found and the points it gave; the rating is
  // the sum of those points.
  RatingSteps record;

  // 1. The weight a runner of this age is expected to carry today.
  record.standardFrom = StandardSource(raceType, runners.age[i]);
  record.age = runners.age[i];
  record.furlongs = today.distance;
  record.scaleFurlongs = ScaleFurlongs(today.distance);
  record.month = today.month;
  record.raceType = raceType;
  record.standardWeight = StandardWeight(scale, today, raceType, runners.age[i]);
  record.weightCarried = runners.weightPounds[i];

  // 2. No past race: no record, and the flag of the last win is left alone.
  if (IsEmpty(past[1])) {
    record.noPastRace = true;
    runners.rating[i] = 0;
    runners.marketTrend[i] = 0;
    runners.meritPoints[i] = -1;
    runners.placedGoingAverage[i] = 0;
    if (steps != nullptr) {
      *steps = record;
    }
    return;
  }

  // 3. Market trend.
  int16_t marketTrend = MarketTrend(past);
  record.marketTrend = marketTrend;

  // 4. Base figure and weight advantage.
  for (int k = 1; k <= 3; ++k) {
    record.chances[k] = past[k].spChance;
  }
  record.baseFrom = IsEmpty(past[2])   ? BaseFrom::kLastRace
                    : IsEmpty(past[3]) ? BaseFrom::kMeanOfTwo
                                       : BaseFrom::kMiddleOfThree;
  record.base = BaseFigure(past);
  record.weightPoints = int32_t{record.standardWeight} - record.weightCarried;
  int32_t rating = record.base + record.weightPoints;

  // 5. Steady market.
  if (marketTrend == kSteadyTrend) {
    const bool chanceAbove = past[1].spChance > kRisingMarketChanceAbove;
    if (chanceAbove && HasSteadyMarketForm(past)) {
      record.market = MarketOutcome::kRisingWithForm;
      record.marketPoints = kRisingMarketBonus;
      marketTrend = kRisingMarketTrend;
    } else {
      record.market = chanceAbove ? MarketOutcome::kRisingNoForm : MarketOutcome::kRisingShortOdds;
      record.marketPoints = kRisingMarketPenalty;
    }
  } else if (marketTrend == -kSteadyTrend) {
    record.market = MarketOutcome::kFalling;
    record.marketPoints = kFallingMarketPenalty;
  }
  rating += record.marketPoints;

  // 6. Placings, prize value, going and distance, over all three slots.
  // An empty slot takes part with its empty values: its distance can match.
  int32_t meritPoints = 0;
  int32_t goingSum = 0;
  int16_t placedCount = 0;
  int64_t prizeSum = 0;  // three 32-bit prizes can exceed 32 bits; their mean cannot
  for (int k = 1; k <= 3; ++k) {
    const form::PastRace& race = past[k];
    if (EarnsMerit(race.placing)) {
      ++meritPoints;
    }
    if (IsPlaced(race.placing)) {
      prizeSum += race.prizeValue;
      ++placedCount;
      goingSum += race.goingScore;
    }
    const int32_t distanceGap = int32_t{race.distance} - today.distance;
    if (distanceGap >= -kDistanceMatchFurlongs && distanceGap <= kDistanceMatchFurlongs) {
      if (IsEmpty(race)) {
        record.emptySlotMatched = true;
        record.emptySlotFurlongs = race.distance;
      } else {
        record.raceMatched = true;
      }
    }
  }
  const bool distanceMatch = record.raceMatched || record.emptySlotMatched;
  record.winsAndSeconds = meritPoints;
  if (placedCount != 0) {
    const auto averagePrize = static_cast<int32_t>(prizeSum / placedCount);
    record.placedPrizeThousands = averagePrize / kPrizePerMeritPoint;
    meritPoints += record.placedPrizeThousands;
    goingSum /= placedCount;
  }

  // 7. Absence; a last race later in the calendar than today was last year.
  int32_t daysSinceLastRace = int32_t{today.dayNumber} - past[1].dayNumber;
  if (daysSinceLastRace < 0) {
    daysSinceLastRace += kDaysBackAYear;
    record.lastRaceLastYear = true;
  }
  record.daysSinceLastRace = daysSinceLastRace;
  if (daysSinceLastRace > kAbsenceDaysAllowed) {
    record.absencePoints = kAbsencePenalty;
  }
  rating += record.absencePoints;

  // 8. Course of the most recent win.
  uint8_t lastWinListed = 0;
  bool won = false;
  for (int k = 3; k >= 1; --k) {
    if (past[k].placing == 1) {
      lastWinListed = past[k].onCourseList ? 1 : 0;
      won = true;
    }
  }
  if (lastWinListed == 1) {
    record.course =
        today.onCourseList ? CourseOutcome::kWinListedToday : CourseOutcome::kWinListedNotToday;
    record.coursePoints = today.onCourseList ? kListedCourseBonus : kListedCoursePenalty;
  } else {
    record.course = won ? CourseOutcome::kWinNotListed : CourseOutcome::kNoWin;
  }
  rating += record.coursePoints;

  // 9. Distance.
  record.distanceMatch = distanceMatch;
  if (!distanceMatch) {
    record.distancePoints = kDistancePenalty;
  }
  rating += record.distancePoints;

  // 10. Longest odds only; an empty slot counts with its -1.
  record.longestOdds = past[1].spChance <= kLongestOddsChance &&
                       past[2].spChance <= kLongestOddsChance &&
                       past[3].spChance <= kLongestOddsChance;
  if (record.longestOdds) {
    record.oddsPoints = kLongestOddsPenalty;
  }
  rating += record.oddsPoints;

  // 11. Trend on good ratings.
  record.ratingBeforeTrend = rating;
  record.trend = marketTrend;
  record.trendAdded = rating > kTrendAddedAbove;
  if (record.trendAdded) {
    record.trendPoints = marketTrend;
  }
  rating += record.trendPoints;

  // 12. Floor.
  if (rating < kRatingFloor) {
    record.floorPoints = kRatingFloor - rating;
  }
  rating += record.floorPoints;

  // The 16-bit field holds no more than its largest value.
  record.rating = SaturateToInt16(rating);
  record.capPoints = record.rating - rating;

  runners.rating[i] = record.rating;
  runners.marketTrend[i] = marketTrend;
  record.meritPoints = SaturateToInt16(meritPoints);
  runners.meritPoints[i] = record.meritPoints;
  runners.placedGoingAverage[i] = SaturateToInt16(goingSum);
  runners.lastWinListed[i] = lastWinListed;
  if (steps != nullptr) {
    *steps = record;
  }
}

}  // namespace rating

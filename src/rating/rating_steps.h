// RatingSteps: the record that RateRunner keeps of one runner's rating as it
// works it out: where the base figure came from, the standard weight and its
// inputs, every adjustment with its points (those that did not apply too), and
// the floor and cap. The points of its steps add up to the rating stored.
#pragma once

#include <cstdint>

#include "racecard/race_card.h"

namespace rating {

// Where the base figure came from.
enum class BaseFrom : uint8_t {
  kLastRace,       // the only past race's chance
  kMeanOfTwo,      // (chance 1 + chance 2) div 2
  kMiddleOfThree,  // the median of the three chances
};

// How the standard weight was found.
enum class StandardFrom : uint8_t {
  kFixedFlat,   // Flat, aged 4 or more: 140 lb
  kFixedJumps,  // Hurdle or Chase, aged 6 or more: 175 lb
  kScale,       // the weight-for-age scale (0 where it holds no weight)
  kOffScale,    // an age the scale does not cover: 0
};

// The steady-market step.
enum class MarketOutcome : uint8_t {
  kNoSteadyTrend,    // the trend is neither 3 nor -3
  kRisingWithForm,   // +10, the trend becomes 6
  kRisingShortOdds,  // -20: the last race's chance was 10 or less
  kRisingNoForm,     // -20: not placed where it had to be
  kFalling,          // -10
};

// The course of the most recent win.
enum class CourseOutcome : uint8_t {
  kNoWin,             // it won none of its past races
  kWinNotListed,      // its last win was on a course not listed
  kWinListedToday,    // +10: last win listed, today's course listed
  kWinListedNotToday  // -10: last win listed, today's course not listed
};

struct RatingSteps {
  // No past race at all: rated 0 and none of the other steps ran.
  bool noPastRace = false;

  // The base figure from the chances of the past races (slots 1 to 3).
  BaseFrom baseFrom = BaseFrom::kLastRace;
  int16_t chances[4] = {0, -1, -1, -1};  // index 0 unused; -1: no race
  int32_t base = 0;

  // The standard weight against the weight carried: points standard - carried.
  StandardFrom standardFrom = StandardFrom::kScale;
  int16_t age = 0;
  int16_t furlongs = 0;       // today's distance
  int16_t scaleFurlongs = 0;  // the distance read on the scale (5 to 24)
  int16_t month = 0;
  racecard::RaceType raceType = racecard::kFlat;
  int16_t standardWeight = 0;
  int16_t weightCarried = 0;
  int32_t weightPoints = 0;

  // The steady market.
  int16_t marketTrend = 0;  // as counted, before a bonus makes it 6
  MarketOutcome market = MarketOutcome::kNoSteadyTrend;
  int32_t marketPoints = 0;

  // The absence since the last race.
  int32_t daysSinceLastRace = 0;
  bool lastRaceLastYear = false;  // its date fell later in the year than today's
  int32_t absencePoints = 0;

  // The course of the most recent win.
  CourseOutcome course = CourseOutcome::kNoWin;
  int32_t coursePoints = 0;

  // The distance: whether a past race was within a furlong of today's, and
  // whether a slot with no race was, with the distance an empty slot holds
  // (either spares the runner the penalty).
  bool distanceMatch = false;
  bool raceMatched = false;
  bool emptySlotMatched = false;
  int16_t emptySlotFurlongs = 0;
  int32_t distancePoints = 0;

  // Every chance 0 or less.
  bool longestOdds = false;
  int32_t oddsPoints = 0;

  // The market trend added to a rating above 25.
  int32_t ratingBeforeTrend = 0;
  int16_t trend = 0;  // the trend as it stood then (6 after the bonus)
  bool trendAdded = false;
  int32_t trendPoints = 0;

  // The merit points: its wins and seconds, and the average prize of its
  // placed races in whole thousands. With the trend, its form score for the
  // close-rating adjustment.
  int32_t winsAndSeconds = 0;
  int32_t placedPrizeThousands = 0;
  int16_t meritPoints = -1;  // as stored: -1 for no past race

  // The floor at 0 and the cap of the 16-bit field, when they changed it.
  int32_t floorPoints = 0;
  int32_t capPoints = 0;

  // The rating stored.
  int16_t rating = 0;
};

}  // namespace rating

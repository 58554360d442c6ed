// The rules of the rating and the ranking as named values: every threshold a
// rule tests and the points it gives. RateRunner and RankRunners apply them
// and the explanation quotes them, so a rule and the reason given for it are
// one and the same number.
#pragma once

#include <cstdint>

namespace rating {

// The standard weight without the scale: on the Flat from this age, over
// jumps (Hurdle or Chase) from that one.
inline constexpr int16_t kFixedFlatAge = 4;
inline constexpr int16_t kFixedFlatWeight = 140;
inline constexpr int16_t kFixedJumpsAge = 6;
inline constexpr int16_t kFixedJumpsWeight = 175;

// The market trend counts three pairs of races; all three rising (or
// falling) make a steady market.
inline constexpr int16_t kSteadyTrend = 3;
// A steadily rising market earns its bonus only when the last race's chance
// is above this percentage and the runner was placed where it had to be;
// the trend then counts as this.
inline constexpr int16_t kRisingMarketChanceAbove = 10;
inline constexpr int16_t kRisingMarketBonus = 10;
inline constexpr int16_t kRisingMarketTrend = 6;
inline constexpr int16_t kRisingMarketPenalty = -20;
inline constexpr int16_t kFallingMarketPenalty = -10;

// Finishing positions: 1st and 2nd earn merit points, 1st to 3rd are placed.
inline constexpr int16_t kLastMeritPlace = 2;
inline constexpr int16_t kLastPlacedPlace = 3;
// The average prize of the placed races counts in whole thousands.
inline constexpr int32_t kPrizePerMeritPoint = 1000;

// Days are counted between day numbers (racecard::DayNumber, months of 30
// days); a last race later in the calendar than today was run this many days
// earlier.
inline constexpr int16_t kDaysBackAYear = 366;
inline constexpr int16_t kAbsenceDaysAllowed = 56;
inline constexpr int16_t kAbsencePenalty = -10;

// A most recent win on a listed course: a bonus when today's course is
// listed, a penalty when it is not.
inline constexpr int16_t kListedCourseBonus = 10;
inline constexpr int16_t kListedCoursePenalty = -10;

// A past race within this many furlongs of today's distance, either way,
// spares the runner the penalty.
inline constexpr int16_t kDistanceMatchFurlongs = 1;
inline constexpr int16_t kDistancePenalty = -10;

// Every chance at this or below (a price longer than 99/1, or no race).
inline constexpr int16_t kLongestOddsChance = 0;
inline constexpr int16_t kLongestOddsPenalty = -20;

// The market trend is added to a rating above this.
inline constexpr int16_t kTrendAddedAbove = 25;

// No rating is below this.
inline constexpr int16_t kRatingFloor = 0;

// The close-rating adjustment runs when the top two are at most this far
// apart; a runner that keeps or takes a place gets one point above the
// rating it is compared with.
inline constexpr int16_t kCloseRatingGap = 20;
inline constexpr int16_t kPlacingPoint = 1;

}  // namespace rating

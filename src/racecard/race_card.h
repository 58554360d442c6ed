// RaceCard: the details of today's race, and the race type derived from it.
#pragma once

#include <cstdint>
#include <string>

#include "race/race_kind.h"

namespace racecard {

inline constexpr std::size_t kCourseLength = 20;
inline constexpr std::size_t kTimeLength = 20;

struct RaceCard {
  std::string course;         // at most 20 characters, exactly as typed
  bool onCourseList = false;  // course is one of the listed courses
  int16_t day = 0;            // 1 to 31
  int16_t month = 0;          // 1 to 12
  int16_t dayNumber = 0;      // (month - 1) * 30 + day
  std::string time;           // at most 20 characters, never interpreted
  char flatAnswer = 'N';
  char hurdleAnswer = 'N';  // asked only when the race is not Flat
  char lessThanMile = 'N';  // Flat: the answer; otherwise N (entry) or n (amendment)
  int16_t miles = 0;
  int16_t furlongs = 0;
  int16_t distance = 0;  // furlongs
};

// The kinds of race the method rates: a card is a flat race, a hurdle or a
// chase (never a bumper).
using RaceType = race::RaceKind;
inline constexpr RaceType kFlat = race::RaceKind::kFlat;
inline constexpr RaceType kHurdle = race::RaceKind::kHurdle;
inline constexpr RaceType kChase = race::RaceKind::kChase;

// Flat when flatAnswer is a yes, else Hurdle when hurdleAnswer is a yes, else Chase.
RaceType RaceTypeOf(char flatAnswer, char hurdleAnswer);
inline RaceType RaceTypeOf(const RaceCard& card) {
  return RaceTypeOf(card.flatAnswer, card.hurdleAnswer);
}

// A day number counts every month as this many days, so the days between two
// dates are counted in 30-day months.
inline constexpr int16_t kDayNumberMonthDays = 30;

// (month - 1) * kDayNumberMonthDays + day.
int16_t DayNumber(int16_t day, int16_t month);

}  // namespace racecard

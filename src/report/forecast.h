// The verdicts of the report: the field's rating total, a runner's forecast
// starting price as bookmakers' odds, and the going it runs best on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "form/going.h"
#include "racecard/runner_table.h"
#include "racecard/typed_race.h"

namespace report {

enum class GoingForm { kLong, kShort };

// Sum of the ratings of positions 1 to runnerCount, kept in 16 bits: a sum
// beyond them stops at the largest 16-bit value.
int16_t ratingTotal(const racecard::RunnerTable& runners);
// A forecast starting price: the odds as numbers, and as the report writes
// them, " 1/3" to " 50/1" ("8/1" and "9/1" without their leading blank).
struct Forecast {
  race::Price odds;
  std::string_view text;
};
Forecast ForecastOf(int16_t rating, int16_t total);
// ForecastOf's text.
std::string_view forecastSp(int16_t rating, int16_t total);
// The going a runner runs best on, by the average going of its placed races;
// null for 0, a runner placed nowhere.
const form::Going* PreferredGoing(int16_t placedGoingAverage);
// " performs best on Good Going" or " Good Going" and the like; empty for 0.
std::string_view preferredGoingText(int16_t placedGoingAverage, GoingForm textForm);
// The forecast as files and scripts write it, "1/2", without the report's
// leading blank.
std::string_view PlainText(const Forecast& forecast);
// A runner with no past race recorded.
inline bool HasNoPastRace(int16_t meritPoints) {
  return meritPoints == -1;
}

}  // namespace report

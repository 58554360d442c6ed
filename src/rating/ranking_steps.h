// RankingSteps: the record that RankRunners keeps of how it ordered the field:
// which entered runner stands at each position after the sort and at the end,
// and what the adjustment of close ratings compared, moved and awarded.
#pragma once

#include <cstdint>

#include "racecard/runner_table.h"

namespace rating {

// One challenge of the runner at position `position` against the one above
// it. A challenge that was not made has made false.
struct Challenge {
  bool made = false;
  int16_t position = 0;    // the challenger's position before the challenge: 3 or 2
  int16_t challenger = 0;  // entry numbers (1 to 40) of the two runners
  int16_t defender = 0;
  int32_t challengerScore = 0;  // marketTrend + meritPoints
  int32_t defenderScore = 0;
  bool challengerWon = false;    // a strictly higher score
  int16_t challengerRating = 0;  // both ratings before the challenge
  int16_t defenderRating = 0;
  // The rating that changed: the challenger's when it won (one above the
  // defender's), else the defender's (one point more); the highest rating
  // stays as it is.
  int16_t ratingAfter = 0;
};

struct RankingSteps {
  int16_t count = 0;  // the positions ranked
  // The entry number of the runner at each position, 1 to count.
  racecard::RunnerColumn<int16_t> sortedEntry{};  // after the sort by rating
  racecard::RunnerColumn<int16_t> finalEntry{};   // after the adjustment
  // The gap between the top two after the sort (when count is at least 2),
  // and whether it was close enough, 20 or less, for the adjustment.
  int32_t gap = 0;
  bool adjusted = false;
  Challenge thirdAgainstSecond;
  Challenge secondAgainstFirst;
};

}  // namespace rating

#include "rating/ranking.h"

#include <cstdint>
#include <utility>

#include "numeric/int16.h"

namespace rating {

namespace {

// The number of positions to rank; a count outside the table holds no runners
// beyond its bounds.
int RankedCount(const racecard::RunnerTable& runners) {
  if (runners.runnerCount < 0) {
    return 0;
  }
  if (runners.runnerCount > racecard::kMaxRunners) {
    return racecard::kMaxRunners;
  }
  return runners.runnerCount;
}

// Exchanges the two runners at positions p and q: the name and the four
// assessment values the report reads travel together.
void ExchangeRunners(racecard::RunnerTable& runners, int p, int q) {
  std::swap(runners.name[p], runners.name[q]);
  std::swap(runners.rating[p], runners.rating[q]);
  std::swap(runners.marketTrend[p], runners.marketTrend[q]);
  std::swap(runners.meritPoints[p], runners.meritPoints[q]);
  std::swap(runners.placedGoingAverage[p], runners.placedGoingAverage[q]);
}

int32_t ChallengeScore(const racecard::RunnerTable& runners, int p) {
  return int32_t{runners.marketTrend[p]} + runners.meritPoints[p];
}

// One point above the given rating; the highest 16-bit rating stays as it is.
int16_t OnePointAbove(int16_t rating) {
  return numeric::SaturateToInt16(int32_t{rating} + 1);
}

// The runner at position p - 1 defends against the one at p: the challenger
// with the strictly better score takes the place with one point more than the
// defender's rating; otherwise the defender gets the point.
void Challenge(racecard::RunnerTable& runners, int p) {
  if (ChallengeScore(runners, p) > ChallengeScore(runners, p - 1)) {
    runners.rating[p] = OnePointAbove(runners.rating[p - 1]);
    ExchangeRunners(runners, p - 1, p);
  } else {
    runners.rating[p - 1] = OnePointAbove(runners.rating[p - 1]);
  }
}

}  // namespace

void RankRunners(racecard::RunnerTable& runners) {
  SortByRating(runners);
  CloseRatingAdjustment(runners);
}

void SortByRating(racecard::RunnerTable& runners) {
  const int count = RankedCount(runners);
  for (int p = 1; p <= count - 1; ++p) {
    for (int q = count; q >= p + 1; --q) {
      if (runners.rating[q - 1] < runners.rating[q]) {
        ExchangeRunners(runners, q - 1, q);
      }
    }
  }
}

void CloseRatingAdjustment(racecard::RunnerTable& runners) {
  const int count = RankedCount(runners);
  if (count < 2 || int32_t{runners.rating[1]} - runners.rating[2] > 20) {
    return;
  }
  if (count > 2) {
    Challenge(runners, 3);
  }
  Challenge(runners, 2);
}

}  // namespace rating

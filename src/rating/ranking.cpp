#include "rating/ranking.h"

#include <cstdint>
#include <utility>

#include "numeric/int16.h"
#include "rating/rating_rules.h"

namespace rating {

namespace {

// The number of positions to rank; a count outside the table holds no runners
// beyond its bounds.
int RankedCount(const racecard::RunnerTable& runners) {
  if (runners.runnerCount < 0) {
    return 0;
  }
  if (runners.runnerCount > racecard::kMostFieldRunners) {
    return racecard::kMostFieldRunners;
  }
  return runners.runnerCount;
}

// The field being ranked, with the entry number of the runner at each
// position travelling with it.
struct Field {
  racecard::RunnerTable& runners;
  racecard::RunnerColumn<int16_t> entry{};
};

Field FieldOf(racecard::RunnerTable& runners) {
  Field field{runners};
  for (int p = 1; p <= racecard::kRunnerSlots; ++p) {
    field.entry[p] = static_cast<int16_t>(p);
  }
  return field;
}

// Exchanges the two runners at positions p and q: the name and the four
// assessment values the report reads travel together.
void ExchangeRunners(Field& field, int p, int q) {
  racecard::RunnerTable& runners = field.runners;
  std::swap(runners.name[p], runners.name[q]);
  std::swap(runners.rating[p], runners.rating[q]);
  std::swap(runners.marketTrend[p], runners.marketTrend[q]);
  std::swap(runners.meritPoints[p], runners.meritPoints[q]);
  std::swap(runners.placedGoingAverage[p], runners.placedGoingAverage[q]);
  std::swap(field.entry[p], field.entry[q]);
}

int32_t ChallengeScore(const racecard::RunnerTable& runners, int p) {
  return int32_t{runners.marketTrend[p]} + runners.meritPoints[p];
}

// One point above the given rating; the highest 16-bit rating stays as it is.
int16_t OnePointAbove(int16_t rating) {
  return numeric::SaturateToInt16(int32_t{rating} + kPlacingPoint);
}

// The runner at position p - 1 defends against the one at p: the challenger
// with the strictly better score takes the place with one point more than the
// defender's rating; otherwise the defender gets the point.
Challenge ChallengeAbove(Field& field, int p) {
  racecard::RunnerTable& runners = field.runners;
  Challenge c;
  c.made = true;
  c.position = static_cast<int16_t>(p);
  c.challenger = field.entry[p];
  c.defender = field.entry[p - 1];
  c.challengerScore = ChallengeScore(runners, p);
  c.defenderScore = ChallengeScore(runners, p - 1);
  c.challengerWon = c.challengerScore > c.defenderScore;
  c.challengerRating = runners.rating[p];
  c.defenderRating = runners.rating[p - 1];
  if (c.challengerWon) {
    runners.rating[p] = OnePointAbove(runners.rating[p - 1]);
    c.ratingAfter = runners.rating[p];
    ExchangeRunners(field, p - 1, p);
  } else {
    runners.rating[p - 1] = OnePointAbove(runners.rating[p - 1]);
    c.ratingAfter = runners.rating[p - 1];
  }
  return c;
}

void Sort(Field& field) {
  const racecard::RunnerTable& runners = field.runners;
  const int count = RankedCount(runners);
  for (int p = 1; p <= count - 1; ++p) {
    for (int q = count; q >= p + 1; --q) {
      if (runners.rating[q - 1] < runners.rating[q]) {
        ExchangeRunners(field, q - 1, q);
      }
    }
  }
}

void Adjust(Field& field, RankingSteps& steps) {
  const racecard::RunnerTable& runners = field.runners;
  const int count = RankedCount(runners);
  if (count < 2) {
    return;
  }
  steps.gap = int32_t{runners.rating[1]} - runners.rating[2];
  steps.adjusted = steps.gap <= kCloseRatingGap;
  if (!steps.adjusted) {
    return;
  }
  if (count > 2) {
    steps.thirdAgainstSecond = ChallengeAbove(field, 3);
  }
  steps.secondAgainstFirst = ChallengeAbove(field, 2);
}

}  // namespace

RankingSteps RankRunners(racecard::RunnerTable& runners) {
  Field field = FieldOf(runners);
  RankingSteps steps;
  steps.count = static_cast<int16_t>(RankedCount(runners));
  Sort(field);
  steps.sortedEntry = field.entry;
  Adjust(field, steps);
  steps.finalEntry = field.entry;
  return steps;
}

void SortByRating(racecard::RunnerTable& runners) {
  Field field = FieldOf(runners);
  Sort(field);
}

}  // namespace rating

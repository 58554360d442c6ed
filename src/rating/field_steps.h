// FieldSteps: the steps of one race's ratings: each runner's RatingSteps in
// its entry slot (1 to 40), kept as the runners are rated, and the
// RankingSteps of the ranking that follows.
#pragma once

#include "racecard/runner_table.h"
#include "rating/ranking_steps.h"
#include "rating/rating_steps.h"

namespace rating {

struct FieldSteps {
  racecard::RunnerColumn<RatingSteps> runners{};  // by entry number
  RankingSteps ranking;
};

}  // namespace rating

// RankRunners: the field in report order, by rating with the adjustment of
// close ratings among the first three.
#pragma once

#include "racecard/runner_table.h"
#include "rating/ranking_steps.h"

namespace rating {

// SortByRating, then CloseRatingAdjustment; with steps, also the record of
// where each runner went and what the adjustment compared and awarded.
void RankRunners(racecard::RunnerTable& runners, RankingSteps* steps = nullptr);
// Exchange sort of positions 1 to runnerCount by rating, highest first and
// stable: runners with equal ratings keep their entry order.
void SortByRating(racecard::RunnerTable& runners);
void CloseRatingAdjustment(racecard::RunnerTable& runners);

}  // namespace rating

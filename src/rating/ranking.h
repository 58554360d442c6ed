// RankRunners: the field in report order, by rating with the adjustment of
// close ratings among the first three.
#pragma once

#include "racecard/runner_table.h"

namespace rating {

// SortByRating, then CloseRatingAdjustment.
void RankRunners(racecard::RunnerTable& runners);
// Exchange sort of positions 1 to runnerCount by rating, highest first and
// stable: runners with equal ratings keep their entry order.
void SortByRating(racecard::RunnerTable& runners);
void CloseRatingAdjustment(racecard::RunnerTable& runners);

}  // namespace rating

// RankRunners: the field in report order, by rating with the adjustment of
// close ratings among the first three.
#pragma once

#include "racecard/runner_table.h"
#include "rating/ranking_steps.h"

namespace rating {

// SortByRating, then the adjustment of close ratings among the first three.
// Gives the record of where each entered runner went, which is the ranking's
// permutation, and of what the adjustment compared and awarded.
RankingSteps RankRunners(racecard::RunnerTable& runners);
// Exchange sort of positions 1 to runnerCount by rating, highest first and
// stable: runners with equal ratings keep their entry order.
void SortByRating(racecard::RunnerTable& runners);

}  // namespace rating

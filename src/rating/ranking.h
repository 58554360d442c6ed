// RankRunners: the field in report order, by rating with the adjustment of
// close ratings among the first three.
#pragma once

#include "racecard/runner_table.h"

namespace rating {

// Exchange sort by rating, highest first and stable, then CloseRatingAdjustment.
void RankRunners(racecard::RunnerTable& runners);
void CloseRatingAdjustment(racecard::RunnerTable& runners);

}  // namespace rating

#include "rating/ranking.h"

namespace rating {

void RankRunners(racecard::RunnerTable&) {}
void CloseRatingAdjustment(racecard::RunnerTable&) {}

}  // namespace rating

#include "rating/runner_rating.h"

namespace rating {

void RateRunner(const WeightForAgeScale&, const racecard::RaceCard&, racecard::RaceType,
                const form::PastRaces&, int16_t, racecard::RunnerTable&) {}

}  // namespace rating

// RateRunner: one runner's assessment (rating, market trend, merit points,
// placed-going average, last-win flag: the five assessment columns of the
// RunnerTable) from its past races.
#pragma once

#include <cstdint>

#include "form/past_race.h"
#include "racecard/race_card.h"
#include "racecard/runner_table.h"
#include "rating/rating_steps.h"
#include "rating/weight_for_age.h"

namespace rating {

// Rates runner i against today's race and stores the result in its slot;
// with steps, also the record of how the rating was made.
void RateRunner(const WeightForAgeScale& scale, const racecard::RaceCard& today,
                racecard::RaceType raceType, const form::PastRaces& past, int16_t i,
                racecard::RunnerTable& runners, RatingSteps* steps = nullptr);

}  // namespace rating

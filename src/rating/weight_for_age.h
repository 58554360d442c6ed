// WeightForAgeScale: the standard weight in pounds by age, distance, month and
// race type, built once, when the program is compiled, and read by the rating.
#pragma once

#include <cstdint>

#include "racecard/race_card.h"

namespace rating {

inline constexpr int kScaleFirstAge = 2;
inline constexpr int kScaleLastAge = 5;
inline constexpr int kScaleFirstFurlong = 5;
inline constexpr int kScaleLastFurlong = 24;

struct WeightForAgeScale {
  // [age - 2][furlongs - 5][month - 1][race type]
  uint8_t entries[4][20][12][3];
};

// The scale, the one table every rating reads.
extern const WeightForAgeScale kWeightForAgeScale;

// Fills scale from kWeightForAgeScale, as the start-up builds its scale.
void BuildWeightForAgeScale(WeightForAgeScale& scale);
uint8_t LookUpStandardWeight(const WeightForAgeScale& scale, int16_t age, int16_t furlongs,
                             int16_t month, racecard::RaceType raceType);

}  // namespace rating

#include "rating/weight_for_age.h"

#include <cstring>

namespace rating {

void BuildWeightForAgeScale(WeightForAgeScale& scale) {
  std::memset(scale.entries, 0, sizeof scale.entries);
}

uint8_t LookUpStandardWeight(const WeightForAgeScale&, int16_t, int16_t, int16_t,
                             racecard::RaceType) {
  return 0;
}

}  // namespace rating

/*
 * Builds the scale on the first call and returns that same object from then on.
 */
#include "support/scale.h"

namespace testing_support {

const rating::WeightForAgeScale& BuiltScale() {
  static const rating::WeightForAgeScale scale = [] {
    rating::WeightForAgeScale built;
    rating::BuildWeightForAgeScale(built);
    return built;
  }();
  return scale;
}

}  // namespace testing_support

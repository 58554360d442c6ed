// The weight-for-age scale as the program builds it at start-up, built once
// for all the tests that rate runners.
#pragma once

#include "rating/weight_for_age.h"

namespace testing_support {

const rating::WeightForAgeScale& BuiltScale();

}  // namespace testing_support

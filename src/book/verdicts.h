// VerdictsOf: what the analysis of a race says of each runner, in card order,
// as the form book keeps it.
#pragma once

#include "analysis/analysis.h"
#include "book/kept_race.h"

namespace book {

KeptVerdicts VerdictsOf(const analysis::Analysis& analysis);

}  // namespace book

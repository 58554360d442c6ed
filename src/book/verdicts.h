// VerdictsOf: what the analysis of a race says of each runner, in card order,
// as the form book keeps it.
#pragma once

#include "book/kept_race.h"
#include "record/race_analysis.h"

namespace book {

RaceAnalysis VerdictsOf(const record::RaceAnalysis& analysis);

}  // namespace book

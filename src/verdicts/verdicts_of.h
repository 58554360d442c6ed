// VerdictsOf: what the analysis of a race says of each runner, in card order,
// as the form book keeps it (the rating, the ranked position, the forecast
// price and the going it runs best on). Above both the analysis and the book,
// so that the book stores verdicts without knowing how they are reached.
#pragma once

#include "analysis/analysis.h"
#include "book/kept_race.h"

namespace verdicts {

book::KeptVerdicts VerdictsOf(const analysis::Analysis& analysis);

}  // namespace verdicts

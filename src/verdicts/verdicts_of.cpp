/*
 * Turns verdicts listed in ranking order into a list in card order, with the forecast and going
 * copied into strings of their own.
 */
#include "verdicts/verdicts_of.h"

#include <cstddef>
#include <string>

#include "report/forecast.h"

namespace verdicts {

book::KeptVerdicts VerdictsOf(const analysis::Analysis& analysis) {
  book::KeptVerdicts verdicts;
  verdicts.runners.resize(analysis.runners.size());
  for (std::size_t p = 0; p < analysis.runners.size(); ++p) {
    const analysis::RankedRunner& ranked = analysis.runners[p];
    const report::RunnerVerdict& said = ranked.verdict;
    // Written by cardIndex: a runner ranked first (p = 0) with cardIndex 4 fills slot 4 with
    // position 1.
    book::RunnerVerdict& verdict = verdicts.runners.at(static_cast<std::size_t>(ranked.cardIndex));
    verdict.rating = said.rating;
    verdict.position = static_cast<int16_t>(p + 1);
    verdict.hasPastRace = said.hasPastRace;
    if (said.hasPastRace) {
      verdict.forecast = std::string(report::PlainText(said.forecast));
      verdict.going = said.going != nullptr ? std::string(said.going->fullName) : std::string();
    }
  }
  return verdicts;
}

}  // namespace verdicts

/*
 * Tests a race against the reasons for leaving it out, in a fixed order, and returns the first
 * that holds, so a race that meets several gives just one. Null means that none held.
 */
#include "backtest/unrated_reason.h"

#include <algorithm>
#include <vector>

#include "race/price.h"

namespace backtest {

const char* UnratedReason(const book::ImportedRace& imported, const Filter& filter) {
  if (!imported.british && !filter.abroad) {
    return kAbroad;
  }
  if (imported.kind == book::RaceKind::kBumper) {
    return kBumper;
  }
  if (imported.doubtfulKind) {
    return kDoubtfulKind;
  }
  if (imported.runs.size() > kMostRunners) {
    return kTooManyRunners;
  }
  if (!std::all_of(imported.runs.begin(), imported.runs.end(), [](const book::ImportedRun& run) {
        return run.startingPrice && race::IsPrice(*run.startingPrice);
      })) {
    return kNoStartingPrice;
  }
  // An empty field passes the price test above, since all_of holds for no runs, and is caught here
  // instead.
  if (std::none_of(imported.runs.begin(), imported.runs.end(),
                   [](const book::ImportedRun& run) { return run.placing == 1; })) {
    return kNoWinner;
  }
  return nullptr;
}

const char* UnratedReason(const book::KeptRace& kept) {
  if (kept.race.runners.size() > kMostRunners) {
    return kTooManyRunners;
  }
  // The result is read without a test, so the caller must pass a race that has one.
  const std::vector<book::Finish>& finishes = kept.result->finishes;
  // Finishes that do not match the runners in number also count as a missing price; a runner that
  // did not run needs none.
  if (finishes.size() != kept.race.runners.size() ||
      !std::all_of(finishes.begin(), finishes.end(), [](const book::Finish& f) {
        return !f.ran || race::IsPrice(f.startingPrice);
      })) {
    return kNoStartingPrice;
  }
  if (std::none_of(finishes.begin(), finishes.end(),
                   [](const book::Finish& f) { return f.ran && f.placing == 1; })) {
    return kNoWinner;
  }
  return nullptr;
}

}  // namespace backtest

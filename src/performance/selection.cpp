/*
 * Turns a race into a one-point bet for a chosen selection and adds up how such bets fare. PicksOf
 * gives the backed runners as indices into race.runners with stakes that sum to one, or an empty
 * list when there is no bet. Tally::Add settles that list, which must come from the same race, and
 * keeps running sums. The rate methods work out their figures from those sums when called.
 */
#include "performance/selection.h"

#include <algorithm>
#include <cmath>

namespace performance {

namespace {

// Starting prices the same but for the rounding of decimal odds make joint
// favourites.
constexpr double kJointTolerance = 1e-9;

bool TopRatedRuns(const ScoredRace& race) {
  return !race.runners.empty() && !race.runners.front().nonRunner;
}

// Relies on the ranked order of the runners: index 0 is the top-rated.
std::vector<Pick> TopRated() {
  return {Pick{0, 1.0}};
}

std::vector<Pick> SplitAmong(const std::vector<std::size_t>& runners) {
  std::vector<Pick> picks;
  picks.reserve(runners.size());
  for (std::size_t runner : runners) {
    // Four runners get 0.25 each; an empty list never reaches this division and gives no picks.
    picks.push_back(Pick{runner, 1.0 / static_cast<double>(runners.size())});
  }
  return picks;
}

std::vector<Pick> Favourites(const ScoredRace& race) {
  // Infinity gives way to the first finite price. If nobody runs, the second loop skips them all
  // and there are no picks.
  double shortest = INFINITY;
  for (const ScoredRunner& runner : race.runners) {
    if (!runner.nonRunner) {
      shortest = std::min(shortest, runner.spDecimal);
    }
  }
  std::vector<std::size_t> joint;
  for (std::size_t i = 0; i < race.runners.size(); ++i) {
    if (!race.runners[i].nonRunner && race.runners[i].spDecimal <= shortest + kJointTolerance) {
      joint.push_back(i);
    }
  }
  return SplitAmong(joint);
}

std::vector<Pick> EveryRunner(const ScoredRace& race) {
  std::vector<std::size_t> running;
  for (std::size_t i = 0; i < race.runners.size(); ++i) {
    if (!race.runners[i].nonRunner) {
      running.push_back(i);
    }
  }
  return SplitAmong(running);
}

double Percent(double part, double whole) {
  return whole > 0.0 ? 100.0 * part / whole : 0.0;
}

}  // namespace

std::string_view SelectionName(Selection selection) {
  switch (selection) {
    case Selection::kTopRated:
      return "top-rated";
    case Selection::kFavourite:
      return "favourite";
    case Selection::kValue:
      return "top-rated at a value price";
    case Selection::kTenClear:
      return "top-rated 10 clear";
    case Selection::kRandomRunner:
      return "random runner";
  }
  return "top-rated";
}

std::vector<Pick> PicksOf(Selection selection, const ScoredRace& race) {
  switch (selection) {
    case Selection::kTopRated:
      return TopRatedRuns(race) ? TopRated() : std::vector<Pick>{};
    case Selection::kFavourite:
      return Favourites(race);
    case Selection::kValue:
      return TopRatedRuns(race) && AtValuePrice(race.runners.front()) ? TopRated()
                                                                      : std::vector<Pick>{};
    case Selection::kTenClear:
      // The margin is read as stored in the race, and one of exactly kClearMargin qualifies.
      return TopRatedRuns(race) && race.margin >= kClearMargin ? TopRated() : std::vector<Pick>{};
    case Selection::kRandomRunner:
      return EveryRunner(race);
  }
  return {};
}

double Tally::Add(const ScoredRace& race, const std::vector<Pick>& picks) {
  // Leaves before bets goes up, so a race without a bet does not dilute the strike rate or ROI.
  if (picks.empty()) {
    return 0.0;
  }
  double returned = 0.0;
  for (const Pick& pick : picks) {
    const ScoredRunner& runner = race.runners[pick.runner];
    const double share = WinShare(race, pick.runner);
    // A full point at 5.0 in a dead heat of two adds 0.5 to winners, 2.5 to returned and 0.2 to
    // expected, for a profit of 1.5.
    winners += pick.stake * share;
    returned += pick.stake * share * runner.spDecimal;
    expected += pick.stake / runner.spDecimal;
  }
  ++bets;
  const double result = returned - 1.0;
  profit += result;
  return result;
}

double Tally::StrikeRate() const {
  return Percent(winners, bets);
}

double Tally::Roi() const {
  // Each bet stakes one point, so the number of bets is also the total staked.
  return Percent(profit, bets);
}

double Tally::ActualOverExpected() const {
  return expected > 0.0 ? winners / expected : 0.0;
}

}  // namespace performance

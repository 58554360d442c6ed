#include "calibration/walk_forward.h"

#include <algorithm>
#include <numeric>

namespace calibration {

namespace {

bool SameMonth(const RaceDate& a, const RaceDate& b) {
  return a.year == b.year && a.month == b.month;
}

}  // namespace

WalkForwardResult WalkForward(std::span<const RaceSample> races,
                              const WalkForwardOptions& options) {
  std::vector<std::size_t> order(races.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return races[a].date < races[b].date; });
  std::vector<RaceSample> sorted;
  sorted.reserve(races.size());
  for (std::size_t i : order) {
    sorted.push_back(races[i]);
  }

  WalkForwardResult result;
  result.races.resize(races.size());
  std::size_t dayStart = 0;    // the first race of the day being priced
  std::size_t lastCutoff = 0;  // races the last fit (or try) was given
  RaceDate lastFitDate;        // the day of the last fit
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    const RaceDate& date = sorted[k].date;
    if (k == 0 || sorted[k - 1].date < date) {
      dayStart = k;
      bool refit = false;
      if (result.models.empty()) {
        refit = dayStart > lastCutoff;
      } else if (options.refit == Refit::kEachMonth) {
        refit = !SameMonth(date, lastFitDate);
      } else {
        refit = dayStart - lastCutoff >= static_cast<std::size_t>(std::max(1, options.everyRaces));
      }
      if (refit) {
        // Only the races of earlier days: the sorted races before dayStart.
        const std::span<const RaceSample> before(sorted.data(), dayStart);
        FitResult fit = FitModel(before, options.fit);
        lastCutoff = dayStart;
        if (fit.refusal == Refusal::kNone) {
          result.models.push_back(std::move(fit.model));
          lastFitDate = date;
        } else if (!result.models.empty()) {
          lastFitDate = date;  // keep the model before, and try again at the next point
        }
      }
    }
    WalkedRace& walked = result.races[order[k]];
    if (!result.models.empty()) {
      walked.model = static_cast<int32_t>(result.models.size()) - 1;
      walked.chances = Chances(result.models.back(), sorted[k].runners);
    }
  }
  return result;
}

}  // namespace calibration

#include "calibrated/calibrated_record.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "calibrated/past_races.h"
#include "performance/forecast_bands.h"

namespace calibrated {

double PriceBand::StandardError() const {
  if (runners <= 0) {
    return 0.0;
  }
  const double p = MeanChance();
  return std::sqrt(p * (1.0 - p) / static_cast<double>(runners));
}

bool PriceBand::Flagged() const {
  return runners > 0 && std::fabs(ShareWon() - MeanChance()) > 2.0 * StandardError();
}

namespace {

// A chance exactly 10 points clear stays 10 clear whatever the rounding of
// the chances.
constexpr double kPointTolerance = 1e-9;

// One walk forward over every race.
struct Walk {
  // Each race's chances in the ranked order of the method's view of it (0
  // for a non-runner); empty for a race that no model priced.
  std::vector<std::vector<double>> chances;
  int32_t models = 0;
  std::vector<FailedFit> failed;
  double shrink = 1.0;
  double marketWeight = 0.0;  // of the last model (0: no market)
};

// The samples hold the market's chances, which the method's model does not
// read: one set of samples for both walks.
Walk Walked(const PastRaces& races, bool withMarket,
            const chancemodel::WalkForwardOptions& options) {
  chancemodel::WalkForwardOptions walkOptions = options;
  walkOptions.fit.withMarket = withMarket;
  // No model is needed after the last race scored.
  for (std::size_t r = 0; r < races.Size(); ++r) {
    const chancemodel::RaceDate& date = races.samples[r].date;
    if (races.scored[r].counted && (!walkOptions.lastDay || *walkOptions.lastDay < date)) {
      walkOptions.lastDay = date;
    }
  }
  Walk walk;
  walk.chances.resize(races.Size());
  if (!walkOptions.lastDay) {
    return walk;
  }
  const chancemodel::WalkForwardResult result =
      chancemodel::WalkForward(races.samples, walkOptions);
  walk.models = static_cast<int32_t>(result.models.size());
  if (!result.shrinks.empty()) {
    walk.shrink = result.shrinks.back();
  }
  if (!result.models.empty()) {
    const chancemodel::Model& last = result.models.back();
    const auto at = std::find(last.features.begin(), last.features.end(),
                              chancemodel::Feature::kMarketLogChance);
    if (at != last.features.end()) {
      walk.marketWeight =
          chancemodel::RawWeight(last, static_cast<std::size_t>(at - last.features.begin()));
    }
  }
  for (const chancemodel::FitAttempt& fit : result.fits) {
    if (fit.converged) {
      continue;
    }
    FailedFit failed{
        .day = fit.day, .races = fit.races, .iterations = fit.iterations, .pricedBy = {}};
    if (fit.model >= 0) {
      failed.pricedBy = result.modelDays[static_cast<std::size_t>(fit.model)];
    }
    walk.failed.push_back(failed);
  }
  for (std::size_t r = 0; r < races.Size(); ++r) {
    const std::vector<double>& walked = result.races[r].chances;
    const ScoredPast& scored = races.scored[r];
    if (walked.empty() || walked.size() != scored.ranked.size()) {
      continue;
    }
    walk.chances[r].assign(scored.method.runners.size(), 0.0);
    for (std::size_t k = 0; k < walked.size(); ++k) {
      if (scored.ranked[k] >= 0) {
        walk.chances[r][static_cast<std::size_t>(scored.ranked[k])] = walked[k];
      }
    }
  }
  return walk;
}

}  // namespace

CalibratedRecord ScoreCalibrated(const PastRaces& races, const RecordOptions& options) {
  CalibratedRecord out;
  Walk alone = Walked(races, false, options.walk);
  const std::vector<std::vector<double>>& chances = alone.chances;
  out.models = alone.models;
  out.failed = std::move(alone.failed);
  out.shrink = alone.shrink;
  Walk withMarket;
  const std::vector<std::vector<double>>& marketChances = withMarket.chances;
  if (options.withMarket) {
    withMarket = Walked(races, true, options.walk);
    out.withMarket = true;
    out.withMarketModels = withMarket.models;
    out.withMarketFailed = std::move(withMarket.failed);
    out.marketWeight = withMarket.marketWeight;
    out.withMarketShrink = withMarket.shrink;
  }

  std::map<std::pair<int16_t, int16_t>, PriceBand> bands;
  std::vector<performance::ScoredRace> calibratedRaces;
  for (std::size_t r = 0; r < races.Size(); ++r) {
    if (!races.scored[r].counted) {
      continue;
    }
    if (chances[r].empty()) {
      ++out.unpriced;
      continue;
    }
    ++out.races;
    const performance::ScoredRace& method = races.scored[r].method;
    const std::vector<double>& ranked = chances[r];
    out.calibrated.Add(method, ranked);
    out.method.Add(method, performance::ForecastChances(method, performance::kForecastLadder));
    out.market.Add(method, performance::MarketChances(method));
    if (out.withMarket && !marketChances[r].empty()) {
      const std::vector<double>& withMarketRanked = marketChances[r];
      out.calibratedWithMarket.Add(method, withMarketRanked);
      out.valueBets.Add(method, withMarketRanked);
      ++out.withMarketRaces;
    }

    // The calibrated view: the likeliest first, each priced at its chance.
    std::vector<std::size_t> order(method.runners.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return ranked[a] > ranked[b]; });
    performance::ScoredRace priced = method;
    priced.runners.clear();
    for (std::size_t i : order) {
      performance::ScoredRunner runner = method.runners[i];
      runner.hasPastRace = true;
      runner.forecast = race::LadderPriceForChance(ranked[i]);
      priced.runners.push_back(runner);
      if (runner.nonRunner) {
        continue;
      }
      PriceBand& band = bands[{runner.forecast.numerator, runner.forecast.denominator}];
      band.price = runner.forecast;
      ++band.runners;
      band.chance += ranked[i];
      band.won += performance::WinShare(method, i);
    }
    // "10 clear" on the calibrated chance: the likeliest's chance in points
    // (percent) above the second's.
    if (order.size() >= 2) {
      priced.margin = static_cast<int16_t>(
          std::floor(100.0 * (ranked[order[0]] - ranked[order[1]]) + kPointTolerance));
    }
    calibratedRaces.push_back(std::move(priced));
  }
  std::map<std::string, int32_t> leftOut;
  if (out.unpriced > 0) {
    leftOut["before the first fit"] = out.unpriced;
  }
  out.record = performance::ScoreRecord(calibratedRaces, leftOut, race::kPriceLadder);
  for (const race::Price& price : race::kPriceLadder) {
    const auto found = bands.find({price.numerator, price.denominator});
    if (found != bands.end()) {
      out.calibration.push_back(found->second);
    }
  }
  return out;
}

}  // namespace calibrated

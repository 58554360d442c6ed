/*
 * Scores the chances of the walk forward against the results and gathers the figures into one
 * CalibratedRecord. The races become samples once; one walk over them gives chances in card order,
 * and a second does so with the market when asked. ScoreCalibrated then goes through the scored
 * races, puts the card chances into the analysis's order of runners, and feeds them with one
 * ScoredRace to the probability scores, the value bets and the price bands. Sample, card and
 * analysis order can differ, so an index from one must not be used in another.
 */
#include "calibrated/calibrated_record.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "calibrated/race_features.h"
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
  // With a mean chance of 0.2 over 100 runners the error is sqrt(0.16 / 100) = 0.04, so a share of
  // 0.29 is flagged and one of 0.27 is not.
  return runners > 0 && std::fabs(ShareWon() - MeanChance()) > 2.0 * StandardError();
}

namespace {

// A chance exactly 10 points clear stays 10 clear whatever the rounding of
// the chances.
constexpr double kPointTolerance = 1e-9;

// One walk forward over every race.
struct Walk {
  // Each race's chances in card order (0 for a non-runner); empty for a
  // race that no model priced.
  std::vector<std::vector<double>> chances;
  int32_t models = 0;
  std::vector<FailedFit> failed;
  double shrink = 1.0;
  double marketWeight = 0.0;  // of the last model (0: no market)
};

// The races as the fit sees them, built once for both walks: with the
// market's chances, which the method's model does not read.
struct Samples {
  std::vector<chancemodel::RaceSample> races;
  std::vector<std::vector<std::size_t>> cards;  // each sample runner's card index
};

Samples SamplesOf(std::span<const FinishedRace> races) {
  Samples samples;
  samples.races.reserve(races.size());
  // Sized before the loop so that each race has a card list to fill, at the same index as its
  // sample.
  samples.cards.resize(races.size());
  for (std::size_t r = 0; r < races.size(); ++r) {
    samples.races.push_back(SampleOf(races[r], true, &samples.cards[r]));
  }
  return samples;
}

Walk Walked(std::span<const FinishedRace> races, const Samples& samples, bool withMarket,
            const chancemodel::WalkForwardOptions& options) {
  chancemodel::WalkForwardOptions walkOptions = options;
  walkOptions.fit.withMarket = withMarket;
  // No model is needed after the last race scored.
  for (const FinishedRace& race : races) {
    // Ends as the later of the caller's last day and the last scored date; races that only teach
    // do not move it. With neither there is nothing to price, and the walk comes back with empty
    // chances.
    if (race.scored && (!walkOptions.lastDay || *walkOptions.lastDay < race.date)) {
      walkOptions.lastDay = race.date;
    }
  }
  Walk walk;
  walk.chances.resize(races.size());
  if (!walkOptions.lastDay) {
    return walk;
  }
  const chancemodel::WalkForwardResult result =
      chancemodel::WalkForward(samples.races, walkOptions);
  walk.models = static_cast<int32_t>(result.models.size());
  if (!result.shrinks.empty()) {
    walk.shrink = result.shrinks.back();
  }
  if (!result.models.empty()) {
    const chancemodel::Model& last = result.models.back();
    const auto at = std::find(last.features.begin(), last.features.end(),
                              chancemodel::Feature::kMarketLogChance);
    // A model may lack the market's log chance among its features; marketWeight then keeps its 0.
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
  for (std::size_t r = 0; r < races.size(); ++r) {
    const std::vector<double>& walked = result.races[r].chances;
    const std::vector<std::size_t>& card = samples.cards[r];
    // Chances that do not match the card list one for one cannot be placed, so the race stays
    // empty and is later counted as unpriced.
    if (walked.empty() || walked.size() != card.size()) {
      continue;
    }
    walk.chances[r].assign(races[r].outcomes.size(), 0.0);
    for (std::size_t k = 0; k < walked.size(); ++k) {
      // With four on the card and index 2 a non-runner, card is {0, 1, 3}, and {0.5, 0.3, 0.2}
      // becomes {0.5, 0.3, 0, 0.2}.
      walk.chances[r][card[k]] = walked[k];
    }
  }
  return walk;
}

// The card chances in the ranked order of a scored race.
std::vector<double> Ranked(const FinishedRace& race, const std::vector<double>& card) {
  std::vector<double> ranked;
  for (const analysis::RankedRunner& runner : race.analysis->runners) {
    const auto i = static_cast<std::size_t>(runner.cardIndex);
    ranked.push_back(i < card.size() ? card[i] : 0.0);
  }
  return ranked;
}

}  // namespace

performance::ScoredRace ScoredRaceOf(const FinishedRace& race) {
  performance::ScoredRace scored;
  scored.date = {race.date.year, race.date.month, race.date.day};
  scored.kind = race.record->type;
  for (const analysis::RankedRunner& ranked : race.analysis->runners) {
    const auto i = static_cast<std::size_t>(ranked.cardIndex);
    // A ranked runner without an outcome takes the defaults: it ran, did not finish and has no
    // known price. A negative card index turns into a huge unsigned number and ends here too.
    const RunnerOutcome outcome = i < race.outcomes.size() ? race.outcomes[i] : RunnerOutcome{};
    performance::ScoredRunner runner;
    runner.name = ranked.verdict.name;
    runner.hasPastRace = ranked.verdict.hasPastRace;
    runner.rating = ranked.verdict.rating;
    runner.forecast = ranked.verdict.forecast.odds;
    runner.nonRunner = !outcome.ran;
    runner.spDecimal = outcome.spDecimal;
    runner.placing = outcome.placing;
    scored.runners.push_back(std::move(runner));
  }
  if (scored.runners.size() >= 2) {
    // The gap between the first two in the analysis's order, non-runners included.
    scored.margin = static_cast<int16_t>(scored.runners[0].rating - scored.runners[1].rating);
  }
  return scored;
}

CalibratedRecord ScoreCalibrated(std::span<const FinishedRace> races,
                                 const RecordOptions& options) {
  CalibratedRecord out;
  const Samples samples = SamplesOf(races);
  Walk alone = Walked(races, samples, false, options.walk);
  const std::vector<std::vector<double>>& chances = alone.chances;
  out.models = alone.models;
  out.failed = std::move(alone.failed);
  out.shrink = alone.shrink;
  Walk withMarket;
  // Bound before the second walk runs: the assignment below fills the same object, so the
  // reference sees its chances. Without the market the vector stays empty and must not be indexed.
  const std::vector<std::vector<double>>& marketChances = withMarket.chances;
  if (options.withMarket) {
    withMarket = Walked(races, samples, true, options.walk);
    out.withMarket = true;
    out.withMarketModels = withMarket.models;
    out.withMarketFailed = std::move(withMarket.failed);
    out.marketWeight = withMarket.marketWeight;
    out.withMarketShrink = withMarket.shrink;
  }

  std::map<std::pair<int16_t, int16_t>, PriceBand> bands;
  std::vector<performance::ScoredRace> calibratedRaces;
  for (std::size_t r = 0; r < races.size(); ++r) {
    if (!races[r].scored) {
      continue;
    }
    if (chances[r].empty()) {
      ++out.unpriced;
      continue;
    }
    ++out.races;
    const performance::ScoredRace method = ScoredRaceOf(races[r]);
    const std::vector<double> ranked = Ranked(races[r], chances[r]);
    out.calibrated.Add(method, ranked);
    out.method.Add(method, performance::ForecastChances(method, performance::kForecastLadder));
    out.market.Add(method, performance::MarketChances(method));
    // Only races priced by the first walk get this far, so what is added here rests on races both
    // walks priced.
    if (out.withMarket && !marketChances[r].empty()) {
      const std::vector<double> withMarketRanked = Ranked(races[r], marketChances[r]);
      out.calibratedWithMarket.Add(method, withMarketRanked);
      out.valueBets.Add(method, withMarketRanked);
      ++out.withMarketRaces;
    }

    // The calibrated view: the likeliest first, each priced at its chance.
    std::vector<std::size_t> order(method.runners.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable, so runners with equal chances keep the analysis's order and the selection does not
    // vary between runs.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return ranked[a] > ranked[b]; });
    performance::ScoredRace priced = method;
    priced.runners.clear();
    for (std::size_t i : order) {
      performance::ScoredRunner runner = method.runners[i];
      runner.hasPastRace = true;
      runner.forecast = race::LadderPriceForChance(ranked[i]);
      priced.runners.push_back(runner);
      // A non-runner stays in the race's list of runners but must not count in a band, where it
      // would pass for a loser.
      if (runner.nonRunner) {
        continue;
      }
      PriceBand& band = bands[{runner.forecast.numerator, runner.forecast.denominator}];
      band.price = runner.forecast;
      ++band.runners;
      band.chance += ranked[i];
      // i is a place in method.runners, not in the sorted order, so the win share is asked of
      // method and not of priced.
      band.won += performance::WinShare(method, i);
    }
    // "10 clear" on the calibrated chance: the likeliest's chance in points
    // (percent) above the second's.
    if (order.size() >= 2) {
      // 0.35 less 0.25 comes out in floating point just under 0.1, which floor alone would make 9
      // points; the tolerance makes it 10. A true 9.7 still becomes 9.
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
  // The map sorts by numerator first, which would put 2/1 before 5/4, so the bands are read out in
  // the ladder's own order.
  for (const race::Price& price : race::kPriceLadder) {
    const auto found = bands.find({price.numerator, price.denominator});
    if (found != bands.end()) {
      out.calibration.push_back(found->second);
    }
  }
  return out;
}

}  // namespace calibrated

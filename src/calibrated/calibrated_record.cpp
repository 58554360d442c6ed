/*
 * Scores finished races by their walk-forward chances, beside the forecast and the market. Chances
 * pass through three orders: the sample holds only the runners that ran, WalkedChances spreads
 * them over the card, and Ranked puts them in the analysis order that ScoredRaceOf also uses, so
 * both can share an index. ScoreCalibrated then adds up the scores race by race, reorders each
 * race by chance for the selections, and gathers the price bands.
 */
#include "calibrated/calibrated_record.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "calibrated/race_features.h"
#include "performance/forecast_bands.h"

namespace calibrated {

namespace {

performance::RaceKind KindOf(racecard::RaceType type) {
  switch (type) {
    case racecard::kHurdle:
      return performance::RaceKind::kHurdle;
    case racecard::kChase:
      return performance::RaceKind::kChase;
    default:
      return performance::RaceKind::kFlat;
  }
}

// Each race's walk-forward chances in card order (0 for a non-runner); empty
// for a race that no model priced.
std::vector<std::vector<double>> WalkedChances(std::span<const FinishedRace> races, bool withMarket,
                                               const calibration::WalkForwardOptions& options,
                                               int32_t& models) {
  std::vector<calibration::RaceSample> samples;
  // For race r, cards[r][k] is the card index of sample runner k. With the second of four runners
  // out it holds 0, 2, 3, so chances 0.5, 0.3, 0.2 become 0.5, 0, 0.3, 0.2 on the card.
  std::vector<std::vector<std::size_t>> cards(races.size());
  samples.reserve(races.size());
  for (std::size_t r = 0; r < races.size(); ++r) {
    samples.push_back(SampleOf(races[r], withMarket, &cards[r]));
  }
  calibration::WalkForwardOptions walk = options;
  // Overrides the caller's setting so that the fit and the samples agree on whether the market is
  // read.
  walk.fit.withMarket = withMarket;
  const calibration::WalkForwardResult result = calibration::WalkForward(samples, walk);
  models = static_cast<int32_t>(result.models.size());
  std::vector<std::vector<double>> chances(races.size());
  for (std::size_t r = 0; r < races.size(); ++r) {
    const std::vector<double>& walked = result.races[r].chances;
    // The race keeps an empty list, which ScoreCalibrated takes as not priced.
    if (walked.empty() || walked.size() != cards[r].size()) {
      continue;
    }
    chances[r].assign(races[r].outcomes.size(), 0.0);
    for (std::size_t k = 0; k < walked.size(); ++k) {
      chances[r][cards[r][k]] = walked[k];
    }
  }
  return chances;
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
  scored.kind = KindOf(race.record->type);
  for (const analysis::RankedRunner& ranked : race.analysis->runners) {
    const auto i = static_cast<std::size_t>(ranked.cardIndex);
    // An index outside the outcomes gets the default outcome: it ran, with no known price and no
    // placing.
    const RunnerOutcome outcome = i < race.outcomes.size() ? race.outcomes[i] : RunnerOutcome{};
    performance::ScoredRunner runner;
    runner.name = ranked.verdict.name;
    runner.hasRecord = ranked.verdict.hasRecord;
    runner.rating = ranked.verdict.rating;
    runner.forecast = {ranked.verdict.forecast.odds.numerator,
                       ranked.verdict.forecast.odds.denominator};
    runner.nonRunner = !outcome.ran;
    runner.spDecimal = outcome.spDecimal;
    runner.placing = outcome.placing;
    scored.runners.push_back(std::move(runner));
  }
  // The runners are in ranked order, so ratings of 92 and 88 at the head give a margin of 4. A
  // lone runner leaves the margin at its default.
  if (scored.runners.size() >= 2) {
    scored.margin = static_cast<int16_t>(scored.runners[0].rating - scored.runners[1].rating);
  }
  return scored;
}

CalibratedRecord ScoreCalibrated(std::span<const FinishedRace> races,
                                 const RecordOptions& options) {
  CalibratedRecord out;
  const std::vector<std::vector<double>> chances =
      WalkedChances(races, false, options.walk, out.models);
  std::vector<std::vector<double>> marketChances;
  if (options.withMarket) {
    // The models count reported is that of the walk without the market, so this one is dropped.
    int32_t ignored = 0;
    marketChances = WalkedChances(races, true, options.walk, ignored);
    out.withMarket = true;
  }

  std::map<std::pair<int16_t, int16_t>, PriceBand> bands;
  std::vector<performance::ScoredRace> calibratedRaces;
  for (std::size_t r = 0; r < races.size(); ++r) {
    // The walk without the market decides which races count, so the calibrated, method and market
    // scores cover the same races.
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
    // The second walk may have left this race unpriced, hence its own count of races.
    if (out.withMarket && !marketChances[r].empty()) {
      out.calibratedWithMarket.Add(method, Ranked(races[r], marketChances[r]));
      ++out.withMarketRaces;
    }

    // The calibrated view: the likeliest first, each priced at its chance.
    std::vector<std::size_t> order(method.runners.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Equal chances keep the method's ranked order, and a non-runner's chance of 0 sends it
    // towards the back.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return ranked[a] > ranked[b]; });
    performance::ScoredRace priced = method;
    priced.runners.clear();
    for (std::size_t i : order) {
      performance::ScoredRunner runner = method.runners[i];
      // The chance prices a runner with or without a record, so the flag is set for all of them.
      runner.hasRecord = true;
      runner.forecast = numeric::LadderPriceForChance(ranked[i]);
      priced.runners.push_back(runner);
      // A non-runner stays in the priced race but out of the bands, where it would count as a
      // runner that did not win.
      if (runner.nonRunner) {
        continue;
      }
      PriceBand& band = bands[{runner.forecast.numerator, runner.forecast.denominator}];
      band.price = runner.forecast;
      ++band.runners;
      band.chance += ranked[i];
      // Here i is still the index in the method's order, not the place in the sorted order.
      band.won += performance::WinShare(method, i);
    }
    if (priced.runners.size() >= 2) {
      // The runners now stand by chance, not rating, so the margin can be negative: 85 ahead of 90
      // gives -5.
      priced.margin = static_cast<int16_t>(priced.runners[0].rating - priced.runners[1].rating);
    }
    calibratedRaces.push_back(std::move(priced));
  }
  std::map<std::string, int32_t> leftOut;
  if (out.unpriced > 0) {
    leftOut["before the first fit"] = out.unpriced;
  }
  out.record = performance::ScoreRecord(calibratedRaces, leftOut, numeric::kPriceLadder);
  // The map sorts by numerator, which puts 5/1 ahead of 6/4 although 6/4 is shorter; walking the
  // ladder restores price order and skips prices that no runner had.
  for (const numeric::LadderPrice& price : numeric::kPriceLadder) {
    const auto found = bands.find({price.numerator, price.denominator});
    if (found != bands.end()) {
      out.calibration.push_back(found->second);
    }
  }
  return out;
}

}  // namespace calibrated

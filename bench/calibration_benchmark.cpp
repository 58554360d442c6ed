// The chance model at a season's size: a fit of 10,000 races of 10 runners
// (at most 5 s on one core), and the walk forward over them refitted at each
// month; and the walk forward over 28,000 races of 6 to 14 runners in 44
// months (the size of four seasons of British racing), on one thread and on
// every core; and what each feature adds out of sample on four seasons with
// the market (18 fits on seven in ten of the races), on every core.
#include <benchmark/benchmark.h>

#include "chancemodel/fit.h"
#include "chancemodel/held_out.h"
#include "chancemodel/synthetic_races.h"
#include "chancemodel/walk_forward.h"

namespace {

std::vector<chancemodel::RaceSample> Season() {
  calibration_test::Draw draw;
  draw.races = 10000;
  draw.minRunners = 10;
  draw.maxRunners = 10;
  draw.racesPerDay = 30;  // 334 days, in twelve 28-day months
  return calibration_test::DrawRaces(draw);
}

std::vector<chancemodel::RaceSample> FourSeasons() {
  calibration_test::Draw draw;
  draw.races = 28000;
  draw.minRunners = 6;
  draw.maxRunners = 14;
  draw.racesPerDay = 23;  // 1,218 days, in 44 28-day months
  return calibration_test::DrawRaces(draw);
}

void BM_FitSeason(benchmark::State& state) {
  const auto races = Season();
  chancemodel::FitOptions options;
  options.withMarket = state.range(0) != 0;
  for (auto _ : state) {
    const chancemodel::FitResult fit = chancemodel::FitModel(races, options);
    if (fit.refusal != chancemodel::Refusal::kNone) {
      state.SkipWithError("the fit was refused");
    }
    benchmark::DoNotOptimize(fit.model.weights.data());
    state.counters["iterations"] = fit.iterations;
  }
}
BENCHMARK(BM_FitSeason)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WalkForwardSeason(benchmark::State& state) {
  const auto races = Season();
  for (auto _ : state) {
    const chancemodel::WalkForwardResult walked = chancemodel::WalkForward(races);
    benchmark::DoNotOptimize(walked.races.data());
    state.counters["fits"] = static_cast<double>(walked.models.size());
  }
}
BENCHMARK(BM_WalkForwardSeason)->Unit(benchmark::kMillisecond);

// Arguments: the threads (0: one a core), and whether with the market.
void BM_WalkForwardFourSeasons(benchmark::State& state) {
  const auto races = FourSeasons();
  chancemodel::WalkForwardOptions options;
  options.fit.threads = static_cast<int>(state.range(0));
  options.fit.withMarket = state.range(1) != 0;
  for (auto _ : state) {
    const chancemodel::WalkForwardResult walked = chancemodel::WalkForward(races, options);
    benchmark::DoNotOptimize(walked.races.data());
    int steps = 0;
    for (const chancemodel::FitAttempt& fit : walked.fits) {
      steps += fit.iterations;
    }
    state.counters["fits"] = static_cast<double>(walked.fits.size());
    state.counters["steps"] = steps;
  }
}
BENCHMARK(BM_WalkForwardFourSeasons)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

void BM_HeldOutFourSeasons(benchmark::State& state) {
  const auto races = FourSeasons();
  chancemodel::FitOptions options;
  options.withMarket = true;
  for (auto _ : state) {
    const auto worth = chancemodel::MeasureHeldOut(races, options);
    benchmark::DoNotOptimize(worth);
    state.counters["features"] = worth ? static_cast<double>(worth->features.size()) : 0.0;
  }
}
BENCHMARK(BM_HeldOutFourSeasons)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

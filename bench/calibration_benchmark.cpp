// The chance model at a season's size: a fit of 10,000 races of 10 runners
// (at most 5 s on one core), and the walk forward over them refitted at each
// month.
#include <benchmark/benchmark.h>

#include "calibration/fit.h"
#include "calibration/synthetic_races.h"
#include "calibration/walk_forward.h"

namespace {

std::vector<calibration::RaceSample> Season() {
  calibration_test::Draw draw;
  draw.races = 10000;
  draw.minRunners = 10;
  draw.maxRunners = 10;
  draw.racesPerDay = 30;  // 334 days, in twelve 28-day months
  return calibration_test::DrawRaces(draw);
}

void BM_FitSeason(benchmark::State& state) {
  const auto races = Season();
  calibration::FitOptions options;
  options.withMarket = state.range(0) != 0;
  for (auto _ : state) {
    const calibration::FitResult fit = calibration::FitModel(races, options);
    if (fit.refusal != calibration::Refusal::kNone) {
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
    const calibration::WalkForwardResult walked = calibration::WalkForward(races);
    benchmark::DoNotOptimize(walked.races.data());
    state.counters["fits"] = static_cast<double>(walked.models.size());
  }
}
BENCHMARK(BM_WalkForwardSeason)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

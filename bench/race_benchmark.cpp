// CPU cost of whole sessions on the in-process scripted console: a 14-runner
// race with three past races each, from the colour question to the exit.
#include <benchmark/benchmark.h>

#include "support/race_script.h"
#include "support/session.h"

namespace {

using testing_support::RaceScript;

void RunSession(benchmark::State& state, const RaceScript& script) {
  const std::vector<std::string> answers = testing_support::SessionAnswers(script);
  for (auto _ : state) {
    testing_support::Session session;
    session.Lines(answers);
    benchmark::DoNotOptimize(session.Run());
    if (session.status != 0) {
      state.SkipWithError("the session did not end normally");
      break;
    }
  }
}

void FourteenRunnersThreeRacesEach(benchmark::State& state) {
  RunSession(state, RaceScript{14, 3, true, false, false});
}
BENCHMARK(FourteenRunnersThreeRacesEach)->Unit(benchmark::kMicrosecond);

void FourteenRunnersPrinted(benchmark::State& state) {
  RunSession(state, RaceScript{14, 3, true, true, false});
}
BENCHMARK(FourteenRunnersPrinted)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

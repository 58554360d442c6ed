// CPU cost of whole sessions on the in-process scripted console: a 14-runner
// race with three past races each, from the colour question to the exit.
#include <benchmark/benchmark.h>

#include "console/printer_channel.h"
#include "driver/program.h"
#include "platform/ansi_painter.h"
#include "support/race_script.h"
#include "support/session.h"
#include "text/utf8.h"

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

// The scripted keyboard, with the terminal painter run at every point where
// the real terminal backend paints: counts the bytes it would send against
// the characters the program puts on the screen.
class PaintingDevice : public testing_support::ScriptedDevice {
 public:
  void Present(const screen::Screen& screen) override {
    testing_support::ScriptedDevice::Present(screen);
    bytes += painter_.Paint(screen, platform::TerminalSize{80, 25}).size();
  }
  void Text(std::string_view utf8) override {
    testing_support::ScriptedDevice::Text(utf8);
    characters += text::CharacterCount(utf8);
  }

  std::size_t bytes = 0;
  std::size_t characters = 0;

 private:
  platform::AnsiPainter painter_;
};

void MeasureTerminalBytes(benchmark::State& state, const RaceScript& script) {
  const std::vector<std::string> answers = testing_support::SessionAnswers(script);
  std::size_t bytes = 0;
  std::size_t characters = 0;
  for (auto _ : state) {
    PaintingDevice device;
    for (const std::string& line : answers) {
      device.TypeLine(line);
    }
    console::Console con(device);
    testing_support::RecordingPrinter printer;
    benchmark::DoNotOptimize(driver::RunProgram(con, printer));
    bytes = device.bytes;
    characters = device.characters;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["characters"] = static_cast<double>(characters);
  state.counters["bytes_per_character"] =
      characters == 0 ? 0.0 : static_cast<double>(bytes) / static_cast<double>(characters);
}
void TerminalBytesPerCharacter(benchmark::State& state) {
  MeasureTerminalBytes(state, RaceScript{14, 3, true, false, false});
}
BENCHMARK(TerminalBytesPerCharacter)->Unit(benchmark::kMicrosecond);

// The introduction and one race without runners.
void TerminalBytesIntroductionAndEmptyRace(benchmark::State& state) {
  MeasureTerminalBytes(state, RaceScript{0, 0, true, false, false});
}
BENCHMARK(TerminalBytesIntroductionAndEmptyRace)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

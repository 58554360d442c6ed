// Reading results files: 100,000 rows of a season, in each layout, plain
// and gzipped, from the file to the last race handed on.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "resultsfile/results_generator.h"
#include "resultsfile/results_reader.h"

namespace {

constexpr int64_t kRows = 100000;

// The season written once for each layout and kind of file.
std::string SeasonFile(resultsfile::Layout layout, bool gzip) {
  // An unset or empty TMPDIR falls back to /tmp.
  const char* base = std::getenv("TMPDIR");
  // The process id keeps two runs at the same time from writing over each other's file; the layout
  // and the ending separate the files within one run.
  const std::string path = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                           "/turfomex-results-bench-" + std::to_string(::getpid()) +
                           (layout == resultsfile::Layout::kScraper ? "-scraper" : "-dataset") +
                           (gzip ? ".csv.gz" : ".csv");
  std::ostringstream season;
  testing_support::WriteSeason(season, layout, kRows);
  const std::string content = season.str();
  if (gzip) {
    gzFile gz = gzopen(path.c_str(), "wb6");
    gzwrite(gz, content.data(), static_cast<unsigned>(content.size()));
    // Closing writes out what zlib still holds, so the file is complete only after this call.
    gzclose(gz);
  } else {
    // The unnamed stream closes at the end of this statement, before the path is handed back for
    // reading.
    std::ofstream(path) << content;
  }
  return path;
}

void ReadSeason(benchmark::State& state, resultsfile::Layout layout, bool gzip) {
  // Written before the timed loop, so only reading is measured.
  const std::string path = SeasonFile(layout, gzip);
  for (auto _ : state) {
    // A new reader each time starts again from the top of the file, so opening and any unpacking
    // count towards the time.
    resultsfile::ResultsReader reader(path);
    if (!reader.Open()) {
      state.SkipWithError(reader.FailureMessage().c_str());
      break;
    }
    int64_t runs = 0;
    while (std::optional<resultsfile::ResultRace> race = reader.NextRace()) {
      runs += static_cast<int64_t>(race->runs.size());
    }
    benchmark::DoNotOptimize(runs);
  }
  // Counted in rows, not races or bytes, so the rates of plain and gzipped files compare directly.
  state.SetItemsProcessed(state.iterations() * kRows);
  ::unlink(path.c_str());
}

void BM_ReadScraper(benchmark::State& state) {
  ReadSeason(state, resultsfile::Layout::kScraper, false);
}
void BM_ReadScraperGzip(benchmark::State& state) {
  ReadSeason(state, resultsfile::Layout::kScraper, true);
}
void BM_ReadDataSet(benchmark::State& state) {
  ReadSeason(state, resultsfile::Layout::kDataSet, false);
}

BENCHMARK(BM_ReadScraper)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadScraperGzip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDataSet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The record's history at a season's size: 10,000 races with about 100,000
// runs in the form book (made once, in a temporary folder), its runs read
// once into memory, and every race rated with its form on one thread and on
// every core: all kept, and as the record takes them, none kept.
//
//   turfomex_history_bench [--book FILE]   also leaves the book in FILE
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "backtest/history_books.h"
#include "backtest/rate_history.h"
#include "book/form_book.h"

namespace {

std::string g_bookPath;

void MakeBook() {
  std::filesystem::remove(g_bookPath);
  book::FormBook formBook = book::FormBook::Open(g_bookPath, book::OpenMode::kCreate);
  formBook.ImportRaces(history_testing::GeneratedSeason(1, 10000, 10000, 6, 14, 30));
  std::cerr << "book: " << formBook.ImportedRunCount() << " runs\n";
}

void ReadRunsOnce(benchmark::State& state) {
  book::FormBook formBook = book::FormBook::Open(g_bookPath, book::OpenMode::kRead);
  for (auto _ : state) {
    const book::FormIndex index = formBook.ReadFormIndex();
    benchmark::DoNotOptimize(index.importedRuns());
  }
}
BENCHMARK(ReadRunsOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReadResultRaces(benchmark::State& state) {
  book::FormBook formBook = book::FormBook::Open(g_bookPath, book::OpenMode::kRead);
  for (auto _ : state) {
    std::size_t races = 0;
    formBook.ForEachResultRace([&](const book::ImportedRace&) {
      ++races;
      return true;
    });
    benchmark::DoNotOptimize(races);
  }
}
BENCHMARK(ReadResultRaces)->Unit(benchmark::kMillisecond)->UseRealTime();

void RateHistory(benchmark::State& state) {
  book::FormBook formBook = book::FormBook::Open(g_bookPath, book::OpenMode::kRead);
  const int threads = state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency())
                                          : static_cast<int>(state.range(0));
  std::size_t races = 0;
  for (auto _ : state) {
    std::map<std::string, int64_t> leftOut;
    races = backtest::RateHistory(formBook, {}, leftOut, threads).size();
  }
  state.counters["races"] = static_cast<double>(races);
}
// 1 thread, and 0: one a core.
BENCHMARK(RateHistory)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// As the record rates them: each race made small on the thread that rated
// it (its ranked ratings) and let go once handed on, none kept.
void RateEachRaceKeepingNone(benchmark::State& state) {
  book::FormBook formBook = book::FormBook::Open(g_bookPath, book::OpenMode::kRead);
  const int threads = state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency())
                                          : static_cast<int>(state.range(0));
  std::size_t races = 0;
  for (auto _ : state) {
    std::map<std::string, int64_t> leftOut;
    races = 0;
    int64_t total = 0;
    backtest::RateEachRace(
        formBook, {}, leftOut, threads,
        [](backtest::RaceOutcome&& race) {
          std::vector<int16_t> ratings;
          for (const analysis::RankedRunner& runner : race.analysis.runners) {
            ratings.push_back(runner.verdict.rating);
          }
          return ratings;
        },
        [&](std::vector<int16_t>&& ratings) {
          ++races;
          total += ratings.empty() ? 0 : ratings.front();
        });
    benchmark::DoNotOptimize(total);
  }
  state.counters["races"] = static_cast<double>(races);
}
BENCHMARK(RateEachRaceKeepingNone)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path temporary;
  if (argc >= 3 && std::strcmp(argv[1], "--book") == 0) {
    g_bookPath = argv[2];
    argv[2] = argv[0];
    argc -= 2;
    argv += 2;
  } else {
    temporary = std::filesystem::temp_directory_path() / "turfomex-history-bench.book";
    g_bookPath = temporary.string();
  }
  MakeBook();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!temporary.empty()) {
    std::filesystem::remove(temporary);
    std::filesystem::remove(temporary.string() + "-wal");
    std::filesystem::remove(temporary.string() + "-shm");
  }
  return 0;
}

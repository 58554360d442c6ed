// Calibrated prices over a season: the book's model fitted on a form book of
// 10,000 result races (the history rated, then the fit, on one core), and
// the walk-forward record of 10,000 rated races, without and with the
// market's model.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "book/form_book.h"
#include "calibrated/book_model.h"
#include "calibrated/calibrated_record.h"
#include "calibrated/generated_book.h"
#include "calibrated/generated_history.h"

namespace {

void BM_FitTheBooksModel(benchmark::State& state) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "turfomex-calibrated-bench.book";
  std::filesystem::remove(path);
  book::FormBook formBook = book::FormBook::Open(path.string(), book::OpenMode::kCreate);
  formBook.ImportRaces(calibrated_test::BookRaces(10000, 1, 0, 40));
  for (auto _ : state) {
    const calibrated::BookModel model =
        calibrated::CurrentModel(formBook, {.refit = true, .keep = false, .threads = 1});
    benchmark::DoNotOptimize(model.races);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_FitTheBooksModel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CalibratedRecordSeason(benchmark::State& state) {
  const calibrated_test::Generated season = calibrated_test::Generate(10000, true, 1, 40);
  for (auto _ : state) {
    const calibrated::CalibratedRecord record =
        calibrated::ScoreCalibrated(season.races, {.withMarket = state.range(0) != 0, .walk = {}});
    benchmark::DoNotOptimize(record.races);
  }
}
BENCHMARK(BM_CalibratedRecordSeason)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();

// The form book at size: a book of 100,000 kept races (about 750,000 runners
// from 20,000 horses, three past races each, half the races with a result)
// is built once, then a horse's form is looked up, a race is kept with its
// synchronous commit, and the book is opened (with its check of every page).
// And a season of a million imported runs: imported into a new book, and
// read once into a FormIndex, with the memory the index holds.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "book/form_book.h"

namespace {

// Must stay a whole multiple of `kBatch` in `BigBook`: the build fills whole batches without
// checking this limit inside one, so 100,000 gives exactly 50 batches of 2,000, while 101,000
// would build 102,000 races.
constexpr int64_t kRaces = 100000;
constexpr int kHorses = 20000;

// The one spelling of a horse's name: `BookRace` writes it into the book and `BM_RecallKnownHorse`
// looks it up, so both must go through here for the lookups to find anything.
std::string HorseName(int64_t horse) {
  return "HORSE NUMBER " + std::to_string(horse);
}

// Every value follows from `n`, so each build gives the same book. A `day` of 0 also sets the
// month to 0, leaving the race undated. The remainders keep values in range: `n` = 47 gives 12
// furlongs, going 6 and placing 7.
racecard::TypedPastRace PastRace(int64_t n, int16_t day) {
  racecard::TypedPastRace race;
  race.day = day;
  race.month = day == 0 ? 0 : 5;
  race.course = "COURSE " + std::to_string(n % 60);
  race.furlongs = static_cast<int16_t>(5 + n % 20);
  race.prize = static_cast<int32_t>(1000 + n % 9000);
  race.going = static_cast<int16_t>(1 + n % 6);
  race.placing = static_cast<int16_t>(n % 10);
  race.startingPrice = {static_cast<int16_t>(1 + n % 20), 1};
  return race;
}

// The day stops at 28 so that it exists in every month: `n` = 30 gives day 3 of month 2. The month
// moves on after every 28 races and wraps after twelve.
racecard::TypedRace BookRace(int64_t n, int runners) {
  racecard::TypedRace race;
  race.course = "COURSE " + std::to_string(n % 60);
  race.day = static_cast<int16_t>(1 + n % 28);
  race.month = static_cast<int16_t>(1 + (n / 28) % 12);
  race.time = "2.30";
  race.furlongs = 8;
  for (int i = 0; i < runners; ++i) {
    racecard::TypedRunner runner;
    // 2903 shares no factor with 20,000, so no horse runs twice in one race. Race 1 takes horses
    // 7, 2910, 5813 and so on, and its eighth runner wraps from 20,328 to 328.
    runner.name = HorseName((n * 7 + i * 2903) % kHorses);
    runner.age = 4;
    runner.weightPounds = 126;
    runner.draw = static_cast<int16_t>(i + 1);
    runner.price = race::Price{static_cast<int16_t>(2 + i), 1};
    // Only the first past race has a date. The three use consecutive numbers, so they differ from
    // one another, while neighbouring runners share some of theirs.
    runner.form = {PastRace(n + i, 3), PastRace(n + i + 1, 0), PastRace(n + i + 2, 0)};
    race.runners.push_back(runner);
  }
  return race;
}

// Gives one verdict per runner, in the order of `race.runners`. The first number falls from 90 and
// the second rises from 1, so a 14-runner race ends at 77 and 14.
book::KeptVerdicts AnalysisOf(const racecard::TypedRace& race) {
  book::KeptVerdicts analysis;
  for (std::size_t i = 0; i < race.runners.size(); ++i) {
    analysis.runners.push_back(
        {static_cast<int16_t>(90 - i), static_cast<int16_t>(i + 1), "5/2", "Good", true});
  }
  return analysis;
}

// The big book, made on first use in a temporary folder removed at exit.
class BigBook {
 public:
  // The static is built by the first call and shared by all later ones, so a run whose filter
  // picks no benchmark of this book doesn't pay for building it. What one benchmark writes to the
  // book is there for those that run after it.
  static BigBook& Get() {
    static BigBook book;
    return book;
  }
  const std::string& path() const { return path_; }

  BigBook(const BigBook&) = delete;
  BigBook& operator=(const BigBook&) = delete;
  ~BigBook() {
    // With an error code `remove_all` reports a failure instead of throwing, which matters because
    // an exception leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  BigBook() {
    // `mkdtemp` writes the unique name over the six X's in place, so the pattern must be a
    // modifiable string of its own, not a literal.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "turfomex-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    path_ = folder_ + "/big.book";
    const auto start = std::chrono::steady_clock::now();
    book::FormBook formBook = book::FormBook::Open(path_, book::OpenMode::kCreate);
    constexpr int64_t kBatch = 2000;
    for (int64_t first = 0; first < kRaces; first += kBatch) {
      std::vector<racecard::TypedRace> races;
      std::vector<book::KeptVerdicts> analyses;
      for (int64_t n = first; n < first + kBatch; ++n) {
        // Field sizes run from 1 to 14 and start again: race 13 has 14 runners, race 14 has one.
        // The average is 7.5.
        races.push_back(BookRace(n, static_cast<int>(1 + n % 14)));
        analyses.push_back(AnalysisOf(races.back()));
      }
      std::vector<book::FormBook::RaceToKeep> keep;
      // The entries hold addresses of elements in `races` and `analyses`, so they are gathered
      // only once both vectors are full. Taken during the loop above, they would dangle as soon as
      // a `push_back` moved the elements.
      for (std::size_t i = 0; i < races.size(); ++i) {
        keep.push_back({&races[i], &analyses[i], "2024-06-15"});
      }
      formBook.KeepRaces(keep);
    }
    // Half the races get their result.
    for (const book::RaceSummary& race : formBook.RacesWithoutResult()) {
      if (race.id % 2 == 0) {
        book::RaceResult result{3, 5000, {}};
        // One finish for each runner, placed in runner order. Only the third runner gets false, so
        // races of one or two runners have no such entry.
        for (int16_t i = 0; i < race.runnerCount; ++i) {
          result.finishes.push_back({i != 2, static_cast<int16_t>(i + 1), {3, 1}});
        }
        formBook.KeepResult(race.id, result);
      }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cerr << "built " << path_ << ": " << kRaces << " races, "
              << std::filesystem::file_size(path_) / (1024 * 1024) << " MiB, in " << seconds
              << " s\n";
  }

  std::string folder_;
  std::string path_;
};

void BM_RecallKnownHorse(benchmark::State& state) {
  book::FormBook formBook = book::FormBook::Open(BigBook::Get().path(), book::OpenMode::kCreate);
  int64_t horse = 0;
  std::size_t offered = 0;
  for (auto _ : state) {
    // Each iteration asks for the next horse, wrapping after the last, so the time is spread over
    // many horses instead of one repeated lookup.
    const std::vector<racecard::TypedPastRace> form =
        formBook.RecallForm(HorseName(horse++ % kHorses));
    offered += form.size();
    benchmark::DoNotOptimize(form.data());
  }
  // `kAvgIterations` divides the total by the iterations: lookups offering 3, 5 and 4 races would
  // show as 4.
  state.counters["races offered"] =
      benchmark::Counter(static_cast<double>(offered), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RecallKnownHorse)->Unit(benchmark::kMicrosecond);

void BM_RecallUnknownHorse(benchmark::State& state) {
  book::FormBook formBook = book::FormBook::Open(BigBook::Get().path(), book::OpenMode::kCreate);
  for (auto _ : state) {
    // Every name in the book begins with "HORSE NUMBER", so this lookup can't match and times a
    // miss.
    benchmark::DoNotOptimize(formBook.RecallForm("NEVER RAN").size());
  }
}
BENCHMARK(BM_RecallUnknownHorse)->Unit(benchmark::kMicrosecond);

// Wall-clock time: the commit waits for the disk, not the CPU.
void BM_KeepRaceWithSynchronousCommit(benchmark::State& state) {
  book::FormBook formBook = book::FormBook::Open(BigBook::Get().path(), book::OpenMode::kCreate);
  // The race and its verdicts are made before the loop, so only the keeping is timed. The race has
  // the full 14 runners, the largest field in the book.
  const racecard::TypedRace race = BookRace(kRaces + 1, 14);
  const book::KeptVerdicts analysis = AnalysisOf(race);
  for (auto _ : state) {
    benchmark::DoNotOptimize(formBook.KeepRace(race, analysis, "2024-06-16"));
  }
}
BENCHMARK(BM_KeepRaceWithSynchronousCommit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenBook(benchmark::State& state) {
  for (auto _ : state) {
    // The book is destroyed at the end of each iteration, so closing it is part of the measured
    // time.
    book::FormBook formBook = book::FormBook::Open(BigBook::Get().path(), book::OpenMode::kCreate);
    benchmark::DoNotOptimize(&formBook);
  }
}
BENCHMARK(BM_OpenBook)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A season of imported races: 100,000 races of ten runners from 150,000
// horses with ids, one in ten of them spelt two ways, rows in finishing
// order.
std::vector<book::ImportedRace> Season() {
  constexpr int64_t kSeasonRaces = 100000;
  constexpr int64_t kSeasonHorses = 150000;
  std::vector<book::ImportedRace> races;
  races.reserve(kSeasonRaces);
  for (int64_t n = 0; n < kSeasonRaces; ++n) {
    book::ImportedRace race;
    // Integer division turns the race number into a date: race 30,000 falls on 9 March 2021. Years
    // run from 2020 to 2023, and days stop at 28 to suit every month.
    race.SetDate({static_cast<int16_t>(2020 + n / 25000), static_cast<int16_t>(1 + n / 2100 % 12),
                  static_cast<int16_t>(1 + n / 70 % 28)});
    race.course = "COURSE " + std::to_string(n % 60);
    // Off times lie between 12:10 and 19:50, counted in minutes from midnight: race 3 goes off at
    // 15 * 60 + 10 + 30 = 940, which is 15:40.
    race.offMinutes = static_cast<int16_t>((12 + n % 8) * 60 + 10 + n % 5 * 10);
    race.raceId = std::to_string(500000 + n);
    race.furlongs = static_cast<int16_t>(5 + n % 20);
    race.going = static_cast<int16_t>(1 + n % 6);
    race.value = static_cast<int32_t>(3000 + n % 9000);
    // Must match the number of places in the loop below.
    race.fieldSize = 10;
    for (int16_t place = 1; place <= 10; ++place) {
      // 15013 shares no factor with 150,000, so the ten runners of a race are ten different
      // horses.
      const int64_t horse = (n * 37 + place * 15013) % kSeasonHorses;
      book::ImportedRun run;
      run.placing = place;
      // As 7 and 10 share no factor, the ten places get each card number from 1 to 10 once: in
      // race 0 the first three home wear 8, 5 and 2.
      run.cardNumber = static_cast<int16_t>(1 + (place * 7 + n) % 10);
      run.draw = run.cardNumber;
      run.startingPrice = {static_cast<int16_t>(place + 1), 1};
      run.age = 5;
      run.weightPounds = 130;
      run.horseId = std::to_string(horse);
      // Horses whose number ends in 0 are written in mixed case in even-numbered races and in
      // capitals in odd ones. Their `horseId` stays the same, so the id ties the two spellings
      // together.
      run.horseName = (horse % 10 == 0 && n % 2 == 0 ? "Horse No " : "HORSE NO ") +
                      std::to_string(horse) + " (GB)";
      race.runs.push_back(std::move(run));
    }
    races.push_back(std::move(race));
  }
  return races;
}

// The season imported once into a book of its own.
class SeasonBook {
 public:
  static SeasonBook& Get() {
    static SeasonBook book;
    return book;
  }
  const std::string& path() const { return path_; }
  SeasonBook(const SeasonBook&) = delete;
  SeasonBook& operator=(const SeasonBook&) = delete;
  ~SeasonBook() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  SeasonBook() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "turfomex-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    path_ = folder_ + "/season.book";
    // Both the book and the generated season are temporaries that go at the end of this statement,
    // so the book is closed and the season's memory released before a benchmark opens the file.
    book::FormBook::Open(path_, book::OpenMode::kCreate).ImportRaces(Season());
  }
  std::string folder_;
  std::string path_;
};

// Wall-clock time: the commit and its checkpoint wait for the disk.
void BM_ImportMillionRuns(benchmark::State& state) {
  // Generated once outside the loop, so making the races isn't timed as part of the import.
  const std::vector<book::ImportedRace> season = Season();
  for (auto _ : state) {
    state.PauseTiming();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "turfomex-bench-XXXXXX").string();
    const std::string folder = ::mkdtemp(pattern.data());
    state.ResumeTiming();
    {
      // The inner block destroys the book while the clock still runs, which counts the closing in
      // the import's time, and does so before the folder is removed below.
      book::FormBook formBook =
          book::FormBook::Open(folder + "/import.book", book::OpenMode::kCreate);
      benchmark::DoNotOptimize(formBook.ImportRaces(season).added);
    }
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ImportMillionRuns)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_ReadFormIndexOfAMillionRuns(benchmark::State& state) {
  book::FormBook formBook = book::FormBook::Open(SeasonBook::Get().path(), book::OpenMode::kRead);
  double heldMiB = 0;
  for (auto _ : state) {
    const std::size_t before = ::mallinfo2().uordblks;
    const book::FormIndex index = formBook.ReadFormIndex();
    // Read while `index` is still alive, so the difference counts what it holds and not what the
    // reading has already freed: 52,428,800 bytes more in use would show as 50 MiB. Each iteration
    // overwrites the figure, so the last one is reported.
    heldMiB = static_cast<double>(::mallinfo2().uordblks - before) / (1024.0 * 1024.0);
    benchmark::DoNotOptimize(index.importedRuns());
  }
  state.counters["MiB held"] = heldMiB;
}
BENCHMARK(BM_ReadFormIndexOfAMillionRuns)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

// `analyse` of many race files on one thread against its floor, the TOML
// library's own parse of the same files. 10,000 race files of 14 runners with
// three past races each (as bench/make_race_files.py writes them) are made
// once in a temporary folder; then each benchmark goes through all of them:
//  - TomlParseAlone: every file read as analyse reads it and parsed by
//    toml++, nothing else;
//  - ReadRaceFiles: every file read and checked into a race;
//  - Analyse/0 (text) and Analyse/1 (JSON): the analyse command with one
//    thread, its output thrown away.
//
//   turfomex_analyse_bench [--files N] [benchmark flags]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "commands/analyse/analyse_command.h"
#include "racefile/race_file_load.h"
#include "racefile/toml_library.h"

namespace {

std::vector<std::string> g_files;

// A race file as bench/make_race_files.py writes it: the canonical form,
// values drawn from a fixed seed.
std::string RaceFileText(std::mt19937& random, int n) {
  const auto draw = [&random](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  static const char* const kCourses[] = {"CATTERICK", "CARTMEL",  "YORK",           "FAKENHAM",
                                         "REDCAR",    "PLUMPTON", "LINGFIELD PARK", "FONTWELL PARK",
                                         "NEWMARKET", "ASCOT"};
  static const char* const kTypes[] = {"flat", "hurdle", "chase"};
  static const char* const kMinutes[] = {"00", "15", "30", "45"};
  static const int kDenominators[] = {1, 1, 2, 4};
  const bool flat = n % 3 == 0;
  std::ostringstream text;
  text << "# TURFOMEX race file: one race as typed, the runners in card order and each\n"
          "# runner's past races most recent first (a runner without any has no record).\n"
          "turfomex = 1\n\n[race]\n"
       << "type = \"" << kTypes[n % 3] << "\"\n"
       << "course = \"" << kCourses[draw(0, 9)] << "\"\n"
       << "day = " << draw(1, 28) << "\nmonth = " << draw(1, 12) << "\n"
       << "time = \"" << draw(1, 9) << "." << kMinutes[draw(0, 3)] << "\"\n"
       << "furlongs = " << (flat ? draw(5, 12) : draw(16, 32)) << "\n";
  for (int r = 0; r < 14; ++r) {
    const int weight = draw(112, 168);
    text << "\n[[runners]]\nname = \"RUNNER " << n << " NUMBER " << r + 1 << "\"\n"
         << "age = " << draw(2, 9) << "\nweight = \"" << weight / 14 << "-" << weight % 14
         << "\"\n";
    if (flat) {
      text << "draw = " << r + 1 << "\n";
    }
    text << "price = \"" << draw(1, 33) << "/" << kDenominators[draw(0, 3)] << "\"\n";
    for (int k = 0; k < 3; ++k) {
      text << "\n[[runners.form]]\n";
      if (k == 0) {
        text << "day = " << draw(1, 28) << "\nmonth = " << draw(1, 12) << "\n";
      }
      text << "course = \"" << kCourses[draw(0, 9)] << "\"\nfurlongs = " << draw(5, 32)
           << "\nprize = " << draw(1000, 60000) << "\ngoing = " << draw(1, 6)
           << "\nplacing = " << draw(0, 9) << "\nsp = \"" << draw(1, 25) << "/"
           << kDenominators[draw(0, 3)] << "\"\n";
    }
  }
  return text.str();
}

void MakeFiles(const std::filesystem::path& folder, int count) {
  std::filesystem::create_directories(folder);
  std::mt19937 random(1979);
  for (int n = 0; n < count; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "race-%05d.toml", n);
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << RaceFileText(random, n);
    g_files.push_back(path);
  }
}

// Output thrown away, as to /dev/null.
class Discard : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

void TomlParseAlone(benchmark::State& state) {
  std::size_t tables = 0;
  for (auto _ : state) {
    for (const std::string& file : g_files) {
      const racefile::FileContent content =
          racefile::ReadFileContent(file, racefile::kMostFileBytes);
      const toml::table root = toml::parse(content.bytes, file);
      tables += root.size();
    }
  }
  benchmark::DoNotOptimize(tables);
  state.counters["files"] = static_cast<double>(g_files.size());
}
BENCHMARK(TomlParseAlone)->Unit(benchmark::kMillisecond);

void ReadRaceFiles(benchmark::State& state) {
  std::size_t runners = 0;
  for (auto _ : state) {
    for (const std::string& file : g_files) {
      const racefile::LoadResult loaded = racefile::LoadRaceFile(file);
      if (!loaded.race) {
        state.SkipWithError("a generated race file was refused");
        return;
      }
      runners += loaded.race->runners.size();
    }
  }
  benchmark::DoNotOptimize(runners);
  state.counters["files"] = static_cast<double>(g_files.size());
}
BENCHMARK(ReadRaceFiles)->Unit(benchmark::kMillisecond);

// 0: text; 1: JSON.
void Analyse(benchmark::State& state) {
  requests::AnalyseRequest request;
  request.files = g_files;
  request.json = state.range(0) == 1;
  request.threads = 1;
  Discard discard;
  std::ostream out(&discard);
  std::ostringstream err;
  for (auto _ : state) {
    if (commands::analyse::RunAnalyse(request, out, err) != commands::analyse::kAllAnalysed) {
      state.SkipWithError(("analyse refused a generated file: " + err.str()).c_str());
      return;
    }
  }
  state.counters["files"] = static_cast<double>(g_files.size());
}
BENCHMARK(Analyse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  int count = 10000;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--files") == 0 && i + 1 < argc) {
      count = std::atoi(argv[++i]);
    } else {
      rest.push_back(argv[i]);
    }
  }
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("turfomex-analyse-bench-" + std::to_string(::getpid()));
  MakeFiles(folder, count);
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}

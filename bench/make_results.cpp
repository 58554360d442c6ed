// make_results: writes a results file of a plausible season to standard
// output, for measuring the reading and the import of results files.
//
//   make_results [--data-set] [--realistic] ROWS [SEED] > season.csv
//
// --realistic writes what real files carry (see SeasonOptions::realistic).
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "resultsfile/results_generator.h"

int main(int argc, char** argv) {
  resultsfile::Layout layout = resultsfile::Layout::kScraper;
  int first = 1;
  if (argc > 1 && std::strcmp(argv[1], "--data-set") == 0) {
    layout = resultsfile::Layout::kDataSet;
    first = 2;
  }
  testing_support::SeasonOptions options;
  if (argc > first && std::strcmp(argv[first], "--realistic") == 0) {
    options.realistic = true;
    ++first;
  }
  if (argc <= first || argc > first + 2) {
    std::cerr << "usage: make_results [--data-set] [--realistic] ROWS [SEED] > FILE.csv\n";
    return 2;
  }
  const long long rows = std::atoll(argv[first]);
  const unsigned long seed = argc > first + 1 ? std::strtoul(argv[first + 1], nullptr, 10) : 1;
  options.seed = static_cast<uint32_t>(seed);
  std::ios::sync_with_stdio(false);
  testing_support::WriteSeason(std::cout, layout, rows, options);
  std::cout.flush();
  return std::cout ? 0 : 1;
}

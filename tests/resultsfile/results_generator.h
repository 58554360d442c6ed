// Results files made to order: a plausible season of British and Irish
// racing, one row a runner, in the scraper or the data-set layout, for the
// tests of the reader and the benchmarks of reading and importing.
#pragma once

#include <cstdint>
#include <ostream>

#include "resultsfile/results_layout.h"

namespace testing_support {

struct SeasonCounts {
  int64_t rows = 0;  // rows after the header
  int64_t races = 0;
  int64_t nonRunners = 0;  // rows written as non-runners
};

// Writes the header and `rows` rows: meetings of six or seven races, one
// course a day after another from 1 January 2024, fields of 5 to 14 drawn
// from a pool of horses that run again, with starting prices, placings,
// fallers and pulled-up horses over jumps, the odd non-runner, and prizes.
// The same seed writes the same file.
SeasonCounts WriteSeason(std::ostream& out, resultsfile::Layout layout, int64_t rows,
                         uint32_t seed = 1);

}  // namespace testing_support

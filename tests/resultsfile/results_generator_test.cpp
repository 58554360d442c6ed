// A season made by the generator reads back whole in either layout: every
// row a run or a non-runner, every race as made. The benchmarks rely on it.
#include "resultsfile/results_generator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "resultsfile/results_reader.h"
#include "support/files.h"

namespace testing_support {
namespace {

TEST(ResultsGenerator, SeasonReadsBackInEitherLayout) {
  for (const resultsfile::Layout layout :
       {resultsfile::Layout::kScraper, resultsfile::Layout::kDataSet}) {
    TempDir dir;
    const std::string path = dir.Path("season.csv");
    SeasonCounts made;
    {
      std::ofstream out(path);
      made = WriteSeason(out, layout, 3000, 7);
    }
    resultsfile::ResultsReader reader(path);
    ASSERT_TRUE(reader.Open()) << reader.FailureMessage();
    EXPECT_EQ(reader.FileLayout(), layout);
    int64_t runs = 0;
    while (std::optional<resultsfile::ResultRace> race = reader.NextRace()) {
      runs += static_cast<int64_t>(race->runs.size());
      EXPECT_TRUE(race->going >= 1 && race->going <= 6);
    }
    const resultsfile::ReadCounts& counts = reader.Counts();
    EXPECT_EQ(reader.Status(), resultsfile::ReadStatus::kEnded);
    EXPECT_EQ(counts.rows, 3000);
    ASSERT_TRUE(reader.FirstFaults().empty()) << reader.FirstFaults().front();
    EXPECT_EQ(counts.nonRunners, made.nonRunners);
    EXPECT_EQ(counts.runs, made.rows - made.nonRunners);
    EXPECT_EQ(runs, counts.runs);
    EXPECT_EQ(counts.races, made.races);
  }
}

}  // namespace
}  // namespace testing_support

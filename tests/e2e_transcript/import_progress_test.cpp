// `turfomex import` on a terminal (script(1) gives the binary one): the
// progress line is drawn once for each ten thousand rows read, never after
// every race, and not at all for a file of fewer rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "resultsfile/results_generator.h"
#include "support/files.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

// What the binary wrote to its terminal importing the file into the book.
std::string ImportOnATerminal(const std::string& book, const std::string& file) {
  const std::string command = std::string("script -qfec '") + TURFOMEX_BINARY + " import --book " +
                              book + " " + file + "' /dev/null";
  std::string shown;
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  if (pipe == nullptr) {
    return shown;
  }
  char block[4096];
  for (std::size_t got; (got = fread(block, 1, sizeof block, pipe)) > 0;) {
    shown.append(block, got);
  }
  EXPECT_EQ(pclose(pipe), 0) << shown;
  return shown;
}

// The row counts of the progress lines drawn, in the order drawn.
std::vector<long> ProgressDrawn(const std::string& shown, const std::string& file) {
  std::vector<long> counts;
  const std::string start = "\r" + file + ": ";
  for (std::size_t at = shown.find(start); at != std::string::npos;
       at = shown.find(start, at + 1)) {
    const std::size_t number = at + start.size();
    const std::size_t end = shown.find(" rows read", number);
    if (end == std::string::npos) {
      continue;
    }
    counts.push_back(std::stol(shown.substr(number, end - number)));
  }
  return counts;
}

TEST(ImportProgress, TheProgressLineIsDrawnOnceForEachTenThousandRows) {
  TempDir dir;
  const struct {
    int64_t rows;
    std::size_t draws;
  } cases[] = {{9000, 0}, {25000, 2}, {41000, 4}};
  for (const auto& c : cases) {
    std::ostringstream season;
    const testing_support::SeasonCounts made =
        testing_support::WriteSeason(season, resultsfile::Layout::kScraper, c.rows);
    const std::string file = dir.Path("season" + std::to_string(c.rows) + ".csv");
    WriteFile(file, season.str());
    const std::string shown = ImportOnATerminal(dir.Path("form.book"), file);
    const std::vector<long> drawn = ProgressDrawn(shown, file);
    ASSERT_EQ(drawn.size(), c.draws) << shown.substr(0, 2000);
    // Each drawn at the first race that takes the count past the next ten
    // thousand: within a race's rows of it.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const long mark = static_cast<long>(i + 1) * 10000;
      EXPECT_GE(drawn[i], mark) << i;
      EXPECT_LT(drawn[i], mark + 40) << i;
    }
    const std::string summary = file + ": " + std::to_string(made.rows) + " rows: ";
    if (c.draws == 0) {
      // Nothing drawn, so nothing to clear: the summary is all there is.
      EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
      EXPECT_EQ(shown.rfind(summary, 0), 0U) << shown;
    } else {
      EXPECT_NE(shown.find("\r\x1b[K" + summary), std::string::npos) << shown.substr(0, 2000);
    }
  }
}

}  // namespace

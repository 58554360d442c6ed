// The import command in process: runs in the book counted against the rows
// of generated seasons in both layouts, a repeat and overlapping files that
// add nothing twice, the faults named (twenty, then a count) with the rest of
// the file imported, the statuses of refused and unreadable files, a damaged
// gzip file kept out whole, and progress only when asked for.
#include "commands/import/import_command.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "book/form_book.h"
#include "resultsfile/results_generator.h"
#include "resultsfile/results_reader.h"
#include "support/files.h"

namespace commands::import {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Writes results files into a temporary folder, imports them in process and then opens the book to
// count what was kept. The expected counts come from the generator's tally and from DistinctRuns,
// which reads a file without the command, so the command's figures are not checked against
// themselves. Imports into the same bookPath build on one another, so a test that needs a fresh
// start removes the book first. Statuses are written as plain numbers, as a script sees them.
struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

// dir must be declared before bookPath, which is built from it. Import and RunsInBook read
// bookPath when they are called, so a test can point it elsewhere first.
struct ImportCommandTest : ::testing::Test {
  TempDir dir;
  std::string bookPath = dir.Path("form.book");

  Ran Import(const std::vector<std::string>& files, bool progress = false) {
    std::ostringstream out;
    std::ostringstream err;
    Ran ran;
    ran.status = RunImport({bookPath, files, progress}, out, err);
    ran.out = out.str();
    ran.err = err.str();
    return ran;
  }
  int64_t RunsInBook() {
    // The count is taken from the file after the import has closed, not from what the command
    // printed.
    return ::book::FormBook::Open(bookPath, ::book::OpenMode::kRead).ImportedRunCount();
  }
  // A season of `rows` rows written to name; its counts.
  testing_support::SeasonCounts Season(const std::string& name, resultsfile::Layout layout,
                                       int64_t rows, uint32_t seed = 1) {
    std::ostringstream text;
    const testing_support::SeasonCounts counts =
        testing_support::WriteSeason(text, layout, rows, seed);
    WriteFile(dir.Path(name), text.str());
    return counts;
  }
};

// The distinct runs of a file, as the reader gives them: a generated season
// may put a horse in a race twice, which the book keeps once.
int64_t DistinctRuns(const std::string& path) {
  resultsfile::ResultsReader reader(path);
  std::set<resultsfile::RunKey> keys;
  // A file that will not open gives 0 runs, which the lower bound in the season test turns into a
  // failure.
  if (reader.Open()) {
    while (std::optional<resultsfile::ResultRace> race = reader.NextRace()) {
      for (const resultsfile::ResultRun& run : race->runs) {
        keys.insert(resultsfile::KeyOf(*race, run));
      }
    }
  }
  return static_cast<int64_t>(keys.size());
}

// A newline at the end of the text adds no empty line, so the size is the number of lines written.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

TEST_F(ImportCommandTest, EveryRowOfASeasonIsARunOnceHoweverOftenItIsImported) {
  for (const resultsfile::Layout layout :
       {resultsfile::Layout::kScraper, resultsfile::Layout::kDataSet}) {
    SCOPED_TRACE(layout == resultsfile::Layout::kScraper ? "scraper" : "data set");
    // Each layout starts without a book; otherwise runs kept from the first season could count as
    // already there in the second.
    std::filesystem::remove(bookPath);
    const auto counts = Season("season.csv", layout, 3000);
    const std::string path = dir.Path("season.csv");
    const int64_t runs = DistinctRuns(path);
    // Rows that repeat a run in the same file. If 100 of the 3000 rows were non-runners and 2890
    // runs were distinct, 10 would be left, and the first import must report those 10 as already
    // there.
    const int64_t twice = counts.rows - counts.nonRunners - runs;
    ASSERT_GT(runs, 2500);
    const Ran first = Import({path});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(RunsInBook(), runs);
    EXPECT_EQ(first.out, path + ": 3000 rows: " + std::to_string(runs) + " runs new, " +
                             std::to_string(twice) + " already there; left out 0 void race, " +
                             std::to_string(counts.nonRunners) + " non-runner, 0 refused\n");
    const Ran again = Import({path});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(RunsInBook(), runs);
    // On the repeat nothing is new: the distinct runs and the repeated rows are all already there,
    // which together are the rows less the non-runners.
    EXPECT_NE(again.out.find(": 0 runs new, " + std::to_string(runs + twice) + " already there;"),
              std::string::npos)
        << again.out;
  }
}

TEST_F(ImportCommandTest, OverlappingFilesAddEachRunOnceAndTheTotalIsSaid) {
  Season("whole.csv", resultsfile::Layout::kScraper, 2000, 7);
  const std::vector<std::string> lines = LinesOf(ReadFile(dir.Path("whole.csv")));
  ASSERT_EQ(lines.size(), 2001u);  // no line ends inside quotes in a season
  std::string early = lines[0] + "\n";
  std::string late = lines[0] + "\n";
  for (std::size_t i = 1; i < lines.size(); ++i) {
    (i <= 1200 ? early : late) += lines[i] + "\n";
    if (i > 800 && i <= 1200) {
      late += lines[i] + "\n";
    }
  }
  WriteFile(dir.Path("early.csv"), early);
  WriteFile(dir.Path("late.csv"), late);
  const Ran split = Import({dir.Path("early.csv"), dir.Path("late.csv")});
  ASSERT_EQ(split.status, 0) << split.err;
  const int64_t fromSplit = RunsInBook();
  std::filesystem::remove(bookPath);
  ASSERT_EQ(Import({dir.Path("whole.csv")}).status, 0);
  EXPECT_EQ(RunsInBook(), fromSplit);
  const std::vector<std::string> said = LinesOf(split.out);
  ASSERT_EQ(said.size(), 3u) << split.out;
  EXPECT_EQ(
      said[2].rfind("all 2 files: 2400 rows: " + std::to_string(fromSplit) + " runs new, ", 0), 0u)
      << said[2];
  // The second file's line must own up to the overlap, since early.csv has already brought in rows
  // 801 to 1200.
  EXPECT_EQ(said[1].find(" 0 already there"), std::string::npos) << said[1];
}

TEST_F(ImportCommandTest, TwentyFaultsAreNamedThenCountedAndTheRestIsImported) {
  std::string text = "date,course,off,type,dist_f,going,pos,horse,sp\n";
  for (int i = 0; i < 25; ++i) {
    text += "2024-06-15,Catterick,2:30,Flat,8f,Muddy,1,Bad Going " + std::to_string(i) + ",2/1\n";
  }
  text += "2024-06-15,York,3:00,Flat,8f,Good,1,Good Row (GB),2/1\n";
  text += "2024-06-15,York,3:00,Flat,8f,Good,2,Other Row (GB),3/1\n";
  const std::string path = dir.Path("faults.csv");
  WriteFile(path, text);
  const Ran ran = Import({path});
  EXPECT_EQ(ran.status, 65);
  const std::vector<std::string> lines = LinesOf(ran.err);
  ASSERT_EQ(lines.size(), 21u) << ran.err;
  EXPECT_EQ(lines[0], path + ":2: unknown going \"Muddy\"");
  EXPECT_EQ(lines[19], path + ":21: unknown going \"Muddy\"");
  EXPECT_EQ(lines[20], path + ": 5 more rows refused");
  EXPECT_EQ(RunsInBook(), 2);
  EXPECT_NE(ran.out.find(": 27 rows: 2 runs new, 0 already there; left out 0 void race, "
                         "0 non-runner, 25 refused\n"),
            std::string::npos)
      << ran.out;
}

// A gzip file of a season cut short: its header reads, the rest fails.
std::string CutGzip(const std::string& text) {
  // compressBound allows for zlib's own wrapper; the 64 bytes more cover the longer gzip header
  // and trailer, so one call with Z_FINISH has room for everything.
  uLongf size = compressBound(static_cast<uLong>(text.size())) + 64;
  std::string packed(size, '\0');
  z_stream stream{};
  // 15 is the largest window, and adding 16 makes zlib write a gzip header and trailer in place of
  // its own.
  deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  // The first half keeps the gzip header and many rows, but loses the end of the data and the
  // checksum in the trailer.
  packed.resize(packed.size() / 2);
  return packed;
}

TEST_F(ImportCommandTest, EachFileHasItsStatusAndTheWorstIsTheCommands) {
  Season("good.csv", resultsfile::Layout::kScraper, 200);
  WriteFile(dir.Path("header.csv"), "date,course,off,type,dist_f,horse,draw,sp\n");
  WriteFile(dir.Path("bad-row.csv"),
            "date,course,off,type,dist_f,going,pos,horse,sp\n"
            "2024-06-15,Catterick,2:30,Flat,8f,Good,XYZ,Odd Place,2/1\n");
  std::ostringstream season;
  // With 20000 rows, many can be read before the cut is met, so keeping the file out whole means
  // undoing rows already read.
  testing_support::WriteSeason(season, resultsfile::Layout::kScraper, 20000);
  WriteFile(dir.Path("cut.csv.gz"), CutGzip(season.str()));
  const std::string good = dir.Path("good.csv");
  const std::string missing = dir.Path("missing.csv");
  // The order of the files does not matter to the status: 66 wins over 0 and 65, whether the
  // missing file comes first or last.
  const struct {
    std::vector<std::string> files;
    int status;
    const char* said;  // on err
  } cases[] = {
      {{good}, 0, ""},
      {{good, dir.Path("bad-row.csv")}, 65, ":2: unknown finishing position \"XYZ\""},
      {{dir.Path("header.csv"), good}, 65, ":1: not a results file: missing columns going, pos"},
      {{missing, good}, 66, "missing.csv: cannot be read: "},
      {{dir.Path("bad-row.csv"), missing}, 66, "missing.csv: cannot be read: "},
      {{dir.Path("cut.csv.gz")}, 66, "cut.csv.gz: nothing imported from it"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(bookPath);
    const Ran ran = Import(c.files);
    EXPECT_EQ(ran.status, c.status) << c.files.back() << "\n" << ran.err;
    if (*c.said == '\0') {
      EXPECT_EQ(ran.err, "");
    } else {
      EXPECT_NE(ran.err.find(c.said), std::string::npos) << ran.err;
    }
  }
  // The cut file is kept out whole, and the book made for it with it; a good
  // file beside it is imported.
  std::filesystem::remove(bookPath);
  Import({dir.Path("cut.csv.gz")});
  EXPECT_FALSE(std::filesystem::exists(bookPath));
  // The good file comes second, so this also shows that a failed file does not stop the ones after
  // it.
  Import({dir.Path("cut.csv.gz"), good});
  EXPECT_GT(RunsInBook(), 0);
}

TEST_F(ImportCommandTest, ABookThatCannotBeMadeEndsTheCommand) {
  Season("good.csv", resultsfile::Layout::kScraper, 50);
  // SQLite can make a missing file but not a missing folder, so the book cannot be created. Unlike
  // a bad results file, this leaves nothing to import into, and no line of counts is printed.
  bookPath = dir.Path("no-such-folder/form.book");
  const Ran ran = Import({dir.Path("good.csv")});
  EXPECT_EQ(ran.status, 74) << ran.err;
  EXPECT_NE(ran.err.find(bookPath), std::string::npos) << ran.err;
  EXPECT_EQ(ran.out, "");
}

TEST_F(ImportCommandTest, ProgressIsShownForABigFileOnlyWhenAskedFor) {
  // 25000 rows are enough for two steps of progress, matched only by their first digits, 10 and
  // 20. 500 rows are too few for one, even when progress is asked for.
  Season("big.csv", resultsfile::Layout::kScraper, 25000);
  Season("small.csv", resultsfile::Layout::kScraper, 500);
  const std::string big = dir.Path("big.csv");
  const Ran shown = Import({big}, true);
  ASSERT_EQ(shown.status, 0);
  EXPECT_NE(shown.err.find("\r" + big + ": 10"), std::string::npos) << shown.err;
  EXPECT_NE(shown.err.find("\r" + big + ": 20"), std::string::npos) << shown.err;
  // The last four bytes return to the start of the line and erase it to its end, so no
  // half-overwritten progress is left on a terminal.
  EXPECT_EQ(shown.err.substr(shown.err.size() - 4), "\r\x1b[K");  // the line is cleared
  std::filesystem::remove(bookPath);
  EXPECT_EQ(Import({big}, false).err, "");
  EXPECT_EQ(Import({dir.Path("small.csv")}, true).err, "");
}

}  // namespace
}  // namespace commands::import

/*
 * Writes arbitrary bytes to a results file, reads its races with checks on every count and line
 * number, then imports them into a new form book and recalls each horse. ReadChecked hands its
 * races to ImportChecked through one vector, and no book is made when there are none. A file
 * refused with a proper message is a good outcome, not a failed check.
 */
#include "support/fuzz_results.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string_view>
#include <vector>

#include "book/book_error.h"
#include "book/form_book.h"
#include "commands/import/unpriced_runs.h"
#include "resultsfile/results_reader.h"
#include "support/files.h"

namespace testing_support {

namespace {

using resultsfile::ReadCounts;
using resultsfile::ReadStatus;
using resultsfile::ResultRace;
using resultsfile::ResultsReader;

// The races read, or none when a check failed.
bool ReadChecked(const std::string& path, int64_t lastLine, std::vector<ResultRace>& races) {
  ResultsReader reader(path);
  int64_t faults = 0;
  bool faultsInFile = true;
  // Set before Open, so that faults met from the start are counted. Once one fault fails its test,
  // faultsInFile stays false; the result is looked at only after reading has ended.
  reader.OnFault([&](const resultsfile::RowFault& fault) {
    ++faults;
    faultsInFile = faultsInFile && fault.line >= 1 && fault.line <= lastLine && !fault.what.empty();
  });
  if (!reader.Open()) {
    const ReadStatus status = reader.Status();
    return (status == ReadStatus::kCannotRead || status == ReadStatus::kNotResults) &&
           reader.FailureMessage().starts_with(path + ":");
  }
  int64_t runs = 0;
  while (std::optional<ResultRace> race = reader.NextRace()) {
    // A race has from one to kMostRunners runs, and a run alone in its race must have a starting
    // price.
    if (race->runs.empty() || race->runs.size() > ResultsReader::kMostRunners ||
        (race->runs.size() == 1 && !race->runs.front().startingPrice)) {
      return false;
    }
    // In file order, after the header; rows ended by a bare CR share a line.
    int64_t line = 2;
    for (const resultsfile::ResultRun& run : race->runs) {
      if (run.line < line || run.line > lastLine) {
        return false;
      }
      line = run.line;
    }
    runs += static_cast<int64_t>(race->runs.size());
    races.push_back(std::move(*race));
  }
  const ReadCounts& counts = reader.Counts();
  // Reading that breaks off part way is accepted if the message names the file. The totals below
  // are then not compared, but the races read so far stay in the vector and are still imported.
  if (reader.Status() != ReadStatus::kEnded) {
    return reader.Status() == ReadStatus::kReadFailed &&
           reader.FailureMessage().starts_with(path + ":");
  }
  // Each row falls in exactly one group of the sum: 10 rows may be 6 runs, 1 refused, 2 void and 1
  // non-runner. Walkovers are part of the void rows and runs without a price part of the runs, so
  // they are bounded here and not added.
  return faultsInFile && faults == counts.refused &&
         reader.FirstFaults().size() <= ResultsReader::kKeptFaults &&
         counts.rows == counts.runs + counts.refused + counts.voidRows + counts.nonRunners +
                            counts.rowsOfRefusedRaces &&
         counts.runs == runs && counts.races == static_cast<int64_t>(races.size()) &&
         counts.walkovers <= counts.voidRows && counts.withoutPrice <= counts.runs;
}

// The races imported, and every horse's form recalled before its runs and
// after them all.
bool ImportChecked(const std::string& bookPath, const std::vector<ResultRace>& races) {
  book::FormBook formBook = book::FormBook::Open(bookPath, book::OpenMode::kCreate);
  book::FormBook::Import import = formBook.BeginImport();
  int64_t runs = 0;
  for (const ResultRace& race : races) {
    // Pricing changes the race and Add takes it over, so both work on a copy; the races as read
    // are needed again for the recalls below.
    ResultRace kept = race;
    commands::import::PriceUnpricedRuns(kept);
    import.Add(std::move(kept));
    runs += static_cast<int64_t>(race.runs.size());
  }
  const book::ImportSummary summary = import.Commit();
  // These are upper bounds, not equalities: the book may hold fewer runs than were read, but never
  // more.
  if (summary.added + summary.alreadyThere > runs || formBook.ImportedRunCount() > runs) {
    return false;
  }
  std::set<std::string> recalled;
  for (const ResultRace& race : races) {
    const book::BookDate day{race.year, race.month, race.day};
    for (const resultsfile::ResultRun& run : race.runs) {
      // Only runs dated strictly before the day may come back. A horse's run on the same day, such
      // as the one being looked up, fails the check.
      const book::RecalledForm before = formBook.RecallForm(run.horseName, day, true);
      if (before.runs.size() > book::kMostRecalled ||
          std::any_of(before.runs.begin(), before.runs.end(),
                      [&](const book::RecalledRun& past) { return !(past.date < day); })) {
        return false;
      }
      // The insert succeeds only the first time a key is seen, so the recall without a date is
      // done once for each horse, however many runs it has.
      if (recalled.insert(run.horseKey).second &&
          formBook.RecallForm(run.horseName).size() > book::kMostRecalled) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool CheckFuzzedResults(const uint8_t* data, std::size_t size, const std::string& folder) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = folder + "/fuzz.csv";
  WriteFile(path, std::string(bytes));
  // Lines are of the bytes as read: a gzip file's are not known here.
  const bool gzip = bytes.starts_with("\x1f\x8b");
  // Newlines plus one is an upper bound: "a\nb" gives 2, and "a\nb\n" gives 3 though its last line
  // is empty. For gzip the bound is so high that it refuses no line.
  const int64_t lastLine =
      gzip ? INT64_MAX : static_cast<int64_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  std::vector<ResultRace> races;
  if (!ReadChecked(path, lastLine, races)) {
    return false;
  }
  if (races.empty()) {
    return true;
  }
  const std::string bookPath = folder + "/fuzz.book";
  // The book must start new, without the runs of an earlier case. SQLite keeps its side files
  // under these endings, and they go with the book. The error code keeps a failed removal from
  // throwing.
  for (const char* end : {"", "-wal", "-shm", "-journal"}) {
    std::error_code ignored;
    std::filesystem::remove(bookPath + end, ignored);
  }
  try {
    return ImportChecked(bookPath, races);
  } catch (const book::BookError&) {
    return false;
  }
}

}  // namespace testing_support

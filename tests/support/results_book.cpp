/*
 * Prices and adds a results file's races one at a time to a single import, which is committed only
 * once the whole file has been read with no row refused.
 */
#include "support/results_book.h"

#include <stdexcept>

#include "commands/import/unpriced_runs.h"
#include "resultsfile/results_reader.h"

namespace testing_support {

int64_t ImportResultsFile(const std::string& path, book::FormBook& formBook) {
  resultsfile::ResultsReader reader(path);
  if (!reader.Open()) {
    throw std::runtime_error(reader.FailureMessage());
  }
  book::FormBook::Import import = formBook.BeginImport();
  while (std::optional<resultsfile::ResultRace> race = reader.NextRace()) {
    commands::import::PriceUnpricedRuns(*race);
    import.Add(std::move(*race));
  }
  // The loop ends in the same way on a read failure as at the end of the file, so the status
  // decides.
  if (reader.Status() == resultsfile::ReadStatus::kReadFailed || reader.Counts().refused > 0) {
    throw std::runtime_error(
        path + ": " +
        (reader.FirstFaults().empty() ? reader.FailureMessage() : reader.FirstFaults().front()));
  }
  import.Commit();
  return reader.Counts().runs;
}

}  // namespace testing_support

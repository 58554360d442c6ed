#include "commands/import/import_command.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>

#include "book/book_error.h"
#include "book/form_book.h"
#include "commands/import/unpriced_runs.h"
#include "resultsfile/results_reader.h"
#include "status/exit_status.h"
#include "status/fault_message.h"
#include "status/worse_status.h"
#include "text/one_line.h"

namespace commands::import {

namespace {

// What one file gave.
struct FileCounts {
  int64_t rows = 0;
  int64_t added = 0;
  int64_t alreadyThere = 0;
  int64_t voidRows = 0;
  int64_t nonRunners = 0;
  int64_t refused = 0;
  int64_t withoutPrice = 0;
  int64_t changed = 0;
  int64_t weightDisagreements = 0;
  int64_t doubtfulRaces = 0;
  int64_t racesWithRefusedRows = 0;  // left out whole, with rowsOfRefusedRaces rows
  int64_t rowsOfRefusedRaces = 0;
  FileCounts& operator+=(const FileCounts& other) {
    rows += other.rows;
    added += other.added;
    alreadyThere += other.alreadyThere;
    voidRows += other.voidRows;
    nonRunners += other.nonRunners;
    refused += other.refused;
    withoutPrice += other.withoutPrice;
    changed += other.changed;
    weightDisagreements += other.weightDisagreements;
    doubtfulRaces += other.doubtfulRaces;
    racesWithRefusedRows += other.racesWithRefusedRows;
    rowsOfRefusedRaces += other.rowsOfRefusedRaces;
    return *this;
  }
};

// A file name, or a message that holds one, as err and out show it: a
// control character or an escape sequence in it shown as '?'.
std::string Shown(const std::string& text) {
  return text::OneLineShown(text);
}

std::string Plural(int64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "season.csv: 100000 rows: 95000 runs new, 0 already there; left out 1200
// void race, 3800 non-runner, 0 refused". What is seldom (runs corrected,
// the other rows of races with refused rows: ", 12 in 2 races with refused
// rows", prices missing, weights that disagreed, races of doubtful type) is
// said only when there is some.
void WriteSummary(std::ostream& out, const std::string& name, const FileCounts& counts) {
  out << Shown(name) << ": " << Plural(counts.rows, "row", "rows") << ": "
      << Plural(counts.added, "run new", "runs new") << ", " << counts.alreadyThere
      << " already there";
  if (counts.changed > 0) {
    out << ", " << Plural(counts.changed, "run changed", "runs changed");
  }
  out << "; left out " << counts.voidRows << " void race, " << counts.nonRunners << " non-runner, "
      << counts.refused << " refused";
  if (counts.racesWithRefusedRows > 0) {
    out << ", " << counts.rowsOfRefusedRaces << " in "
        << Plural(counts.racesWithRefusedRows, "race", "races") << " with refused rows";
  }
  if (counts.withoutPrice > 0) {
    out << "; " << Plural(counts.withoutPrice, "run", "runs")
        << " without a starting price, kept at the field's even share";
  }
  if (counts.weightDisagreements > 0) {
    out << "; " << Plural(counts.weightDisagreements, "weight", "weights")
        << " in pounds disagreeing with the stones-pounds, the stones-pounds taken";
  }
  if (counts.doubtfulRaces > 0) {
    out << "; " << Plural(counts.doubtfulRaces, "jumps race", "jumps races")
        << " from stalls or under 2 miles, kept as form but not rated";
  }
  out << '\n';
}

// Progress on a terminal: one line written over and over, cleared before
// anything else is written to it.
class Progress {
 public:
  Progress(std::ostream& err, bool shown, const std::string& path)
      : err_(err), shown_(shown), path_(Shown(path)) {}
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  ~Progress() { Clear(); }

  void Rows(int64_t rows) {
    if (!shown_ || rows < next_) {
      return;
    }
    // A race can bring several rows at once, so rows may jump past a mark. The next mark is the
    // following whole multiple: 10,003 rows give (1 + 1) * 10,000 = 20,000.
    next_ = (rows / kProgressRows + 1) * kProgressRows;
    err_ << "\r" << path_ << ": " << rows << " rows read" << std::flush;
    onLine_ = true;
  }
  // Does nothing unless a line is showing, so it can be called before each message and again from
  // the destructor. The carriage return goes to the start of the line and the escape sequence
  // erases to its end.
  void Clear() {
    if (onLine_) {
      err_ << "\r\x1b[K" << std::flush;
      onLine_ = false;
    }
  }

 private:
  std::ostream& err_;
  bool shown_;
  const std::string path_;
  int64_t next_ = kProgressRows;
  bool onLine_ = false;
};

// Imports one file in one transaction. The status of the file: 0, 65 when a
// row or the header was refused, 66 when it cannot be read (then nothing of
// it is kept). A failing book throws BookError.
int ImportFile(::book::FormBook& formBook, const std::string& path, bool showProgress,
               std::ostream& out, std::ostream& err, FileCounts& total, int& summarised) {
  resultsfile::ResultsReader reader(path);
  Progress progress(err, showProgress, path);
  int64_t named = 0;
  reader.OnFault([&](const resultsfile::RowFault& fault) {
    if (named < kFaultsNamed) {
      progress.Clear();
      err << Shown(reader.FaultMessage(fault)) << '\n';
    }
    ++named;
  });
  if (!reader.Open()) {
    err << Shown(reader.FailureMessage()) << '\n';
    return reader.Status() == resultsfile::ReadStatus::kNotResults ? status::kDataError
                                                                   : status::kNoInput;
  }
  FileCounts counts;
  ::book::FormBook::Import import = formBook.BeginImport();
  while (std::optional<resultsfile::ResultRace> race = reader.NextRace()) {
    counts.doubtfulRaces += race->doubtfulKind ? 1 : 0;
    PriceUnpricedRuns(*race);
    import.Add(std::move(*race));
    progress.Rows(reader.Counts().rows);
  }
  progress.Clear();
  if (reader.Status() != resultsfile::ReadStatus::kEnded) {
    // A file read in part is not imported in part: the import is dropped.
    err << Shown(reader.FailureMessage()) << '\n' << Shown(path) << ": nothing imported from it\n";
    return status::kNoInput;
  }
  const ::book::ImportSummary summary = import.Commit();
  const resultsfile::ReadCounts& read = reader.Counts();
  if (read.refused > kFaultsNamed) {
    err << Shown(path) << ": " << read.refused - kFaultsNamed << " more rows refused\n";
  }
  counts.rows = read.rows;
  counts.added = summary.added;
  counts.alreadyThere = summary.alreadyThere;
  counts.voidRows = read.voidRows;
  counts.nonRunners = read.nonRunners;
  counts.refused = read.refused;
  counts.withoutPrice = read.withoutPrice;
  counts.changed = summary.changed;
  counts.weightDisagreements = read.weightDisagreements;
  counts.racesWithRefusedRows = read.racesWithRefusedRows;
  counts.rowsOfRefusedRaces = read.rowsOfRefusedRaces;
  WriteSummary(out, path, counts);
  total += counts;
  ++summarised;
  return read.refused > 0 ? status::kDataError : status::kSuccess;
}

// A book this run made, removed again when a file was refused or could not
// be read and nothing was imported into it: a refused file leaves no new
// book behind.
class NewBook {
 public:
  explicit NewBook(const std::string& path) : path_(path) {
    std::error_code error;
    made_ = !std::filesystem::exists(path, error) && !error;
  }
  NewBook(const NewBook&) = delete;
  NewBook& operator=(const NewBook&) = delete;

  // Closes the book and, when this run made it, a file was refused (status
  // not 0) and the book holds no runs (none were added, and no other
  // program has added any), removes it with its journal files.
  void Close(std::optional<::book::FormBook>& formBook, int status, int64_t added) {
    bool empty = false;
    if (made_ && status != status::kSuccess && added == 0 && formBook) {
      try {
        empty = formBook->ImportedRunCount() == 0;
      } catch (const ::book::BookError&) {
        empty = false;
      }
    }
    formBook.reset();
    if (!empty) {
      return;
    }
    std::error_code error;
    for (const char* end : {"", "-wal", "-shm", "-journal"}) {
      std::filesystem::remove(path_ + end, error);
    }
  }

 private:
  std::string path_;
  bool made_ = false;
};

}  // namespace

int RunImport(const requests::ImportRequest& command, std::ostream& out, std::ostream& err) {
  NewBook newBook(command.bookPath);
  std::optional<::book::FormBook> formBook;
  try {
    formBook.emplace(::book::FormBook::Open(command.bookPath, ::book::OpenMode::kCreate));
  } catch (const ::book::BookError& error) {
    err << status::FaultLine(error.what());
    return error.status();
  }
  int result = status::kSuccess;
  FileCounts total;
  int summarised = 0;
  for (const std::string& path : command.files) {
    try {
      result = status::Worse(
          result, ImportFile(*formBook, path, command.showProgress, out, err, total, summarised));
    } catch (const ::book::BookError& error) {
      err << status::FaultLine(error.what()) << Shown(path) << ": nothing imported from it\n";
      newBook.Close(formBook, error.status(), total.added);
      return error.status();
    }
  }
  newBook.Close(formBook, result, total.added);
  if (summarised > 1) {
    WriteSummary(out, "all " + std::to_string(summarised) + " files", total);
  }
  out.flush();
  return status::Worse(result, out ? status::kSuccess : status::kIoError);
}

}  // namespace commands::import

// ResultsReader: a results file (CSV, one row a runner, in the scraper or
// the data-set layout) read as a stream of races, each with the runs of the
// horses that ran in it. Rows are read as they come and a race is handed on
// as soon as its last row has been read, so memory does not grow with the
// file. A row that cannot be used is refused with its line and the reason,
// and the rest of the file goes on.
//
//   ResultsReader reader(path);
//   if (!reader.Open()) { report reader.FailureMessage(); }
//   while (std::optional<ResultRace> race = reader.NextRace()) { keep *race; }
//   if (reader.Status() == ReadStatus::kReadFailed) { report reader.FailureMessage(); }
//   report reader.FirstFaults(), then reader.Counts().refused - the faults shown
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "resultsfile/result_race.h"
#include "resultsfile/results_layout.h"

namespace resultsfile {

class ByteSource;
struct ParserCallbacks;

enum class ReadStatus {
  kNotOpened,   // Open not yet called
  kReading,     // the header was read; races are coming
  kEnded,       // every row was read
  kCannotRead,  // the file cannot be opened or read at all
  kNotResults,  // the file has no header row of a known layout
  kReadFailed,  // reading failed part way (a damaged gzip stream)
};

// A row that cannot be used.
struct RowFault {
  int64_t line = 0;  // where the row starts, from 1
  std::string what;  // what is wrong: "unknown going \"Muddy\""
};

struct ReadCounts {
  int64_t rows = 0;                 // rows after the header, blank rows not counted
  int64_t runs = 0;                 // rows that became runs
  int64_t races = 0;                // races handed on
  int64_t refused = 0;              // rows refused, each with a fault
  int64_t voidRows = 0;             // left out: the race was void
  int64_t nonRunners = 0;           // left out: the horse did not run
  int64_t withoutPrice = 0;         // runs with no starting price (runs all the same)
  int64_t weightDisagreements = 0;  // runs whose stones-pounds and pounds disagreed
};

class ResultsReader {
 public:
  // How many fault messages FirstFaults keeps.
  static constexpr std::size_t kKeptFaults = 20;

  // path "-" is standard input; a name ending in ".gz" is read through zlib.
  explicit ResultsReader(std::string path);
  ~ResultsReader();
  ResultsReader(const ResultsReader&) = delete;
  ResultsReader& operator=(const ResultsReader&) = delete;

  // Every fault also goes to onFault as it is found, in file order.
  void OnFault(std::function<void(const RowFault&)> onFault);

  // Opens the file and reads up to its header row: false when it cannot be
  // read or is not a results file, with the reason in FailureMessage().
  bool Open();

  // The next race in file order: the runs of consecutive rows with the same
  // date, course and off, the race's type, distance and going taken from the
  // first of them. A race whose rows come back later in the file is
  // handed on again as another race with those rows. None at the end, or
  // when reading failed (Status() tells which).
  std::optional<ResultRace> NextRace();

  ReadStatus Status() const { return status_; }
  Layout FileLayout() const;
  const ReadCounts& Counts() const { return counts_; }
  // "FILE: cannot be read: REASON", "FILE:LINE: not a results file: missing
  // columns going, pos", "FILE:LINE: cannot be read: REASON".
  const std::string& FailureMessage() const { return failure_; }
  // The first kKeptFaults faults as "FILE:LINE: what is wrong".
  const std::vector<std::string>& FirstFaults() const { return firstFaults_; }
  // A fault as FirstFaults writes it.
  std::string FaultMessage(const RowFault& fault) const;

 private:
  friend struct ParserCallbacks;
  // What the parser finds: a field, then the end of a row (or of a line
  // outside quotes).
  void AddField(const char* data, std::size_t length);
  void EndRow(int terminator);
  bool ReadMore();  // feeds the parser more of the file; false at the end or on failure
  void HandleHeader();
  void HandleRow();
  void Refuse(const std::string& what);
  void FinishRace();

  std::string path_;
  std::unique_ptr<ByteSource> source_;
  void* parser_ = nullptr;  // libcsv's csv_parser
  std::vector<char> buffer_;
  std::size_t bufferStart_ = 0;
  std::size_t bufferEnd_ = 0;
  bool sourceEnded_ = false;

  ReadStatus status_ = ReadStatus::kNotOpened;
  std::string failure_;
  std::optional<ColumnMap> columns_;

  // The row being parsed.
  std::vector<std::string> fields_;
  std::size_t fieldCount_ = 0;
  int64_t line_ = 1;  // the line the parser has reached
  int64_t rowLine_ = 0;
  int64_t headerLine_ = 0;

  // The race whose rows are being read, and races ready to hand on.
  std::optional<ResultRace> current_;
  std::optional<int16_t> currentRan_;
  std::deque<ResultRace> ready_;

  ReadCounts counts_;
  std::vector<std::string> firstFaults_;
  std::function<void(const RowFault&)> onFault_;
};

}  // namespace resultsfile

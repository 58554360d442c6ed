// ResultsReader: a results file (CSV, one row a runner, in the scraper or
// the data-set layout) read as a stream of races, each with the runs of the
// horses that ran in it. Rows are read as they come and a race is handed on
// as soon as its last row has been read, so memory does not grow with the
// file. A row that cannot be used is refused with its line and the reason,
// and the rest of the file goes on; the race it belongs to is left out
// whole. A header row part way (files joined with cat) starts the layout
// afresh.
//
// Every field, row and race has a bound, so that no file, however made,
// takes more memory than a few of its rows: a field longer than
// kMostFieldBytes, a row longer than kMostRowBytes and the rows of a race
// after its kMostRunners-th runner are refused and passed over without being
// kept. A quote that is never closed (it swallows line ends until a field
// passes its bound, or the file ends) refuses the row where its field began,
// and reading goes on at the line after that one.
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
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resultsfile/result_race.h"
#include "resultsfile/results_layout.h"

namespace resultsfile {

class ByteSource;
struct RowRun;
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

// Each row after a header is counted once: rows = runs + refused + voidRows
// + nonRunners + rowsOfRefusedRaces (headers and blank rows not counted).
struct ReadCounts {
  int64_t rows = 0;          // rows after the header, blank rows and headers not counted
  int64_t runs = 0;          // rows that became runs (of races handed on or still being read)
  int64_t races = 0;         // races handed on
  int64_t refused = 0;       // rows refused, each with a fault
  int64_t voidRows = 0;      // left out: the race was void, or a walkover
  int64_t nonRunners = 0;    // left out: the horse did not run
  int64_t withoutPrice = 0;  // runs with no starting price (runs all the same)
  // Races left out whole because some of their rows were refused (or they
  // had more than kMostRunners runners), and the rows of them that were not
  // refused themselves.
  int64_t racesWithRefusedRows = 0;
  int64_t rowsOfRefusedRaces = 0;
  // Of voidRows: races of one runner without a starting price, each one row.
  int64_t walkovers = 0;
  int64_t weightDisagreements = 0;  // runs whose stones-pounds and pounds disagreed
};

class ResultsReader {
 public:
  // How many fault messages FirstFaults keeps.
  static constexpr std::size_t kKeptFaults = 20;
  // The bounds: the longest field and row (a row's line ends inside quotes
  // included), the most runners of a race and the most columns of a header.
  static constexpr std::size_t kMostFieldBytes = 1024;
  static constexpr std::size_t kMostRowBytes = 64 * 1024;
  static constexpr std::size_t kMostRunners = 40;
  static constexpr std::size_t kMostColumns = 1024;

  // path "-" is standard input; a file that starts as gzip does is inflated.
  explicit ResultsReader(std::string path);
  // The bytes of a file read whole (they must outlive Open), path naming it
  // in messages; with HeaderMode::kResultsOrDeclarations a declarations
  // file is read too, its races those of the runners declared, non-runners
  // marked (a race of one runner is no walkover then).
  ResultsReader(std::string path, std::string_view bytes, HeaderMode mode);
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
  // handed on again as another race with those rows. Left out: a race with
  // a refused row (one whose date, course and off are the race's, or cannot
  // be read, when it is the row before or after the race's) and a walkover.
  // None at the end, or when reading failed (Status() tells which).
  std::optional<ResultRace> NextRace();

  ReadStatus Status() const { return status_; }
  Layout FileLayout() const;
  // The header read is a declarations file's (see HeaderMode).
  bool Declarations() const { return columns_ && columns_->declarations; }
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
  void Feed(const char* data, std::size_t length);
  void CheckBounds(int64_t pieceLine, bool endsLine);
  bool EndOfFile();
  void SkipLine();
  bool StartParser();
  void HandleHeader();
  bool HeaderAgain();
  void HandleRow();
  void Refuse(int64_t line, const std::string& what);
  void FailFile(int64_t line, const std::string& what);
  void CutRow(int64_t line, const std::string& what);
  void OpenQuote();
  void LeaveOutRaceOf(std::span<const std::string> fields);
  void LeaveOutCurrentRace();
  void StartRace(const RowRun& row, std::span<const std::string> fields);
  void FinishRace();
  void EndRace();

  std::string path_;
  std::optional<std::string_view> bytes_;  // the file read whole, when it was
  HeaderMode mode_ = HeaderMode::kResults;
  std::unique_ptr<ByteSource> source_;
  void* parser_ = nullptr;  // libcsv's csv_parser
  std::vector<char> buffer_;
  std::size_t bufferStart_ = 0;
  std::size_t bufferEnd_ = 0;
  bool sourceEnded_ = false;
  bool skipping_ = false;  // passing over the rest of a line without reading it

  ReadStatus status_ = ReadStatus::kNotOpened;
  std::string failure_;
  std::optional<ColumnMap> columns_;

  // The row being parsed.
  std::vector<std::string> fields_;
  std::size_t fieldCount_ = 0;
  std::optional<std::string> rowFault_;  // a field too long: the row is refused at its end
  int64_t line_ = 1;                     // the line of the next byte given to the parser
  int64_t rowLine_ = 0;
  int64_t headerLine_ = 0;
  std::size_t rowBytes_ = 0;  // given to the parser since the last row ended
  int callbacks_ = 0;         // fields and row ends found in the piece being parsed
  bool rowEnded_ = false;     // a row ended in the piece being parsed
  // The field the parser is inside at the end of a piece: the line it began
  // on, and (a quoted field) the bytes of the lines after that one, to be
  // read again if its quote is never closed.
  std::optional<int64_t> openFieldLine_;
  std::string replay_;

  // The race whose rows are being read, and races ready to hand on.
  std::optional<ResultRace> current_;
  std::optional<int16_t> currentRan_;
  std::string currentKey_;       // its date, course and off as the file writes them
  bool currentLeftOut_ = false;  // a row of it was refused: its runs are not kept
  // A refused row that is not of the race in hand leaves out the next race
  // when its date, course and off are these, or whatever they are.
  std::optional<std::string> refusedKey_;
  bool leaveOutNextRace_ = false;
  std::deque<ResultRace> ready_;

  ReadCounts counts_;
  std::vector<std::string> firstFaults_;
  std::function<void(const RowFault&)> onFault_;
};

}  // namespace resultsfile

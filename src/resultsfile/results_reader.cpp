/*
 * Drives libcsv over the bytes of a file and gathers the rows it finds into races. ReadMore picks
 * a piece of the buffer, Feed parses it, and the callbacks store fields and end rows, so
 * HandleHeader and HandleRow run inside csv_parse. Finished races wait in ready_ until NextRace
 * takes them. Bounds are checked between pieces, not in the callbacks, because cutting a row
 * restarts the parser and may replace the buffer. status_ steers the loops, which go on only while
 * it is kReading; Open must come first, as NextRace reads nothing before it.
 */
#include "resultsfile/results_reader.h"

#include <csv.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "resultsfile/byte_source.h"
#include "resultsfile/results_row.h"

namespace resultsfile {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
// The parser is given at most a line, and at most this much of it, at a
// time, so that the bounds are checked before a field can grow far past
// them.
constexpr std::size_t kPieceBytes = 4 * 1024;
constexpr std::size_t kSmallestGrowth = 4 * 1024;
// CSV_REPALL_NL also reports line ends with no row before them, such as the LF of a CR LF pair;
// EndRow then finds no fields and handles nothing.
constexpr unsigned char kParserOptions = CSV_REPALL_NL | CSV_APPEND_NULL;
// Stripped from the first column name, which would otherwise match no known column.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

csv_parser* AsParser(void* parser) {
  return static_cast<csv_parser*>(parser);
}

// Whether the parser is inside a field, and inside quotes; from the state
// libcsv's header gives between two calls.
bool InField(const csv_parser* parser) {
  // An empty quoted field has no bytes yet, so entry_pos alone would miss a quote that has just
  // been opened.
  return parser->quoted != 0 || parser->entry_pos > 0;
}
bool InQuotes(const csv_parser* parser) {
  return parser->quoted != 0;
}

// Two rows are of one race when they have the same date, course and off.
bool SameRace(const ResultRace& race, const RowRun& row) {
  return race.year == row.time.date.year && race.month == row.time.date.month &&
         race.day == row.time.date.day && race.offMinutes == row.time.offMinutes &&
         race.course == row.course.course && race.surface == row.course.surface &&
         race.country == row.course.country;
}

// Takes the race's values from its first row. SameRace does not compare kind, distance or going,
// so a later row that differs in them neither splits the race nor changes it.
ResultRace RaceOf(const RowRun& row) {
  ResultRace race;
  race.year = row.time.date.year;
  race.month = row.time.date.month;
  race.day = row.time.date.day;
  race.offMinutes = row.time.offMinutes;
  race.course = row.course.course;
  race.surface = row.course.surface;
  race.country = row.course.country;
  race.british = row.course.british;
  race.kind = row.kind;
  race.furlongs = row.furlongs;
  race.going = row.going;
  race.raceId = row.raceId;
  race.raceClass = row.raceClass;
  return race;
}

// The fields that name a row's race (date, course and off) as the file
// writes them, so that a row refused for any other reason is known to be of
// a race; none when the row ends before them.
std::optional<std::string> RaceKeyText(const ColumnMap& columns,
                                       std::span<const std::string> fields) {
  std::string key;
  // The order is that of this list, not of the file's columns, and fields the layout lacks are
  // passed over.
  for (const Field field : {Field::kDate, Field::kOff, Field::kDateTime, Field::kCourse}) {
    if (const std::optional<std::size_t> column = columns[field]) {
      if (*column >= fields.size()) {
        return std::nullopt;
      }
      key += fields[*column];
      // Keeps neighbouring values apart: without it "1:1" then "0Ayr" would give the same key as
      // "1:10" then "Ayr".
      key += '\x1f';
    }
  }
  return key;
}

std::string Bytes(std::size_t count) {
  return std::to_string(count) + " bytes";
}

}  // namespace

// libcsv takes plain functions and a void pointer; these turn the pointer back into the reader,
// and as a friend of it may call its private methods.
struct ParserCallbacks {
  static void Field(void* data, std::size_t length, void* reader) {
    static_cast<ResultsReader*>(reader)->AddField(static_cast<const char*>(data), length);
  }
  static void Row(int terminator, void* reader) {
    static_cast<ResultsReader*>(reader)->EndRow(terminator);
  }
};

ResultsReader::ResultsReader(std::string path) : path_(std::move(path)) {}

ResultsReader::ResultsReader(std::string path, std::string_view bytes, HeaderMode mode)
    : path_(std::move(path)), bytes_(bytes), mode_(mode) {}

ResultsReader::~ResultsReader() {
  if (parser_ != nullptr) {
    // csv_free releases only the parser's field buffer; the struct came from new and is deleted
    // through its real type, as deleting a void pointer is undefined.
    csv_free(AsParser(parser_));
    delete AsParser(parser_);
  }
}

void ResultsReader::OnFault(std::function<void(const RowFault&)> onFault) {
  onFault_ = std::move(onFault);
}

Layout ResultsReader::FileLayout() const {
  return columns_ ? columns_->layout : Layout::kScraper;
}

std::string ResultsReader::FaultMessage(const RowFault& fault) const {
  return path_ + ":" + std::to_string(fault.line) + ": " + fault.what;
}

// Makes the parser, or puts the one in use back to its starting state, forgetting any half-read
// field or open quote. The struct is kept at the same address, so pointers to it stay good unless
// csv_init fails, when it is deleted and the status set.
bool ResultsReader::StartParser() {
  if (parser_ == nullptr) {
    parser_ = new csv_parser;
  } else {
    csv_free(AsParser(parser_));
  }
  // Every line end outside quotes is reported, so that blank lines and
  // CR LF line ends end rows as they should.
  if (csv_init(AsParser(parser_), kParserOptions) != 0) {
    delete AsParser(parser_);
    parser_ = nullptr;
    status_ = ReadStatus::kReadFailed;
    failure_ = path_ + ": cannot be read: out of memory";
    return false;
  }
  return true;
}

bool ResultsReader::Open() {
  // A repeated call reads nothing again; it only tells whether rows are still to be read.
  if (status_ != ReadStatus::kNotOpened) {
    return status_ == ReadStatus::kReading;
  }
  std::string error;
  source_ = bytes_ ? ByteSource::OfBytes(*bytes_, error) : ByteSource::Open(path_, error);
  if (!source_) {
    status_ = ReadStatus::kCannotRead;
    failure_ = path_ + ": cannot be read: " + error;
    return false;
  }
  if (!StartParser()) {
    status_ = ReadStatus::kCannotRead;
    return false;
  }
  buffer_.resize(kBlockSize);
  status_ = ReadStatus::kReading;
  while (!columns_ && status_ == ReadStatus::kReading) {
    if (!ReadMore()) {
      break;
    }
  }
  // A failure before the header leaves nothing to hand on, so it counts as a file that cannot be
  // read, not as one that failed part way.
  if (status_ == ReadStatus::kReadFailed && !columns_) {
    status_ = ReadStatus::kCannotRead;
  }
  if (!columns_ && status_ != ReadStatus::kCannotRead && status_ != ReadStatus::kNotResults) {
    status_ = ReadStatus::kNotResults;
    failure_ = path_ + ":1: not a results file: no header row";
  }
  // A file whose header is its last line, without a line end, has already ended here; it is still
  // a good file, with no races.
  return status_ == ReadStatus::kReading || (status_ == ReadStatus::kEnded && columns_);
}

std::optional<ResultRace> ResultsReader::NextRace() {
  // ReadMore's result is not needed, as the status ends the loop. Races already in ready_ are
  // handed on even after a failure, but the race in hand then is not, since its last rows were
  // never seen.
  while (ready_.empty() && status_ == ReadStatus::kReading) {
    ReadMore();
  }
  if (ready_.empty()) {
    return std::nullopt;
  }
  ResultRace race = std::move(ready_.front());
  ready_.pop_front();
  return race;
}

bool ResultsReader::ReadMore() {
  if (bufferStart_ == bufferEnd_ && !sourceEnded_) {
    std::string error;
    // OpenQuote may have left a buffer of another size, so it is set back to a whole block before
    // each read.
    buffer_.resize(kBlockSize);
    const long count = source_->Read(buffer_.data(), buffer_.size(), error);
    if (count < 0) {
      status_ = ReadStatus::kReadFailed;
      failure_ = path_ + ":" + std::to_string(line_) + ": cannot be read: " + error;
      return false;
    }
    bufferStart_ = 0;
    bufferEnd_ = static_cast<std::size_t>(count);
    sourceEnded_ = count == 0;
  }
  if (bufferStart_ == bufferEnd_) {
    // Reached again if EndOfFile puts lines back into the buffer: sourceEnded_ stays set, so the
    // source is not read a second time.
    return EndOfFile();
  }
  if (skipping_) {
    SkipLine();
    return true;
  }
  // One line at a time, so that at most one race is finished by each piece
  // and the races wait in memory one by one.
  const char* start = buffer_.data() + bufferStart_;
  // A line of 10000 bytes in one block goes in as pieces of 4096, 4096 and 1808, all with the same
  // line number.
  const std::size_t available = std::min(bufferEnd_ - bufferStart_, kPieceBytes);
  const void* newline = std::memchr(start, '\n', available);
  const std::size_t length =
      newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - start) + 1
                         : available;
  Feed(start, length);
  return status_ == ReadStatus::kReading;
}

// Parses one piece and then brings the line, the open field and the row's size up to date. line_
// moves on only after csv_parse, so the callbacks see the line the piece is on.
void ResultsReader::Feed(const char* data, std::size_t length) {
  csv_parser* parser = AsParser(parser_);
  // The parser's buffer grows by at least its size so far: geometrically.
  csv_set_blk_size(parser, std::max(kSmallestGrowth, csv_get_buffer_size(parser)));
  callbacks_ = 0;
  rowEnded_ = false;
  const int64_t pieceLine = line_;
  if (csv_parse(parser, data, length, ParserCallbacks::Field, ParserCallbacks::Row, this) !=
      length) {
    status_ = ReadStatus::kReadFailed;
    failure_ = path_ + ":" + std::to_string(line_) +
               ": cannot be read: " + csv_strerror(csv_error(parser));
    return;
  }
  // Must be done before CheckBounds, which may have OpenQuote keep what is unread from
  // bufferStart_ on.
  bufferStart_ += length;
  if (!InField(parser)) {
    openFieldLine_.reset();
    // A callback in this piece, or no field open before it, means the open field began here.
    // Otherwise it goes on from an earlier piece, and only bytes of later lines are kept for
    // replay: the rest of its first line belongs to the refused row.
    replay_.clear();
  } else if (callbacks_ > 0 || !openFieldLine_) {
    openFieldLine_ = pieceLine;
    replay_.clear();
  } else if (InQuotes(parser) && pieceLine > *openFieldLine_) {
    replay_.append(data, length);
  }
  if (!rowEnded_) {
    rowBytes_ += length;
  }
  // Read from data now, as CheckBounds may replace the buffer that data points into.
  const bool endsLine = data[length - 1] == '\n';
  if (endsLine) {
    ++line_;
  }
  CheckBounds(pieceLine, endsLine);
}

// Cuts the row once its open field or its size passes a bound. Before a piece the field holds at
// most 1024 bytes and a piece adds at most 4096, so the parser never holds more than 5120. A row
// given in full pieces stands at 65536 bytes after sixteen, which is still allowed, and is cut
// after the seventeenth.
void ResultsReader::CheckBounds(int64_t pieceLine, bool endsLine) {
  if (status_ != ReadStatus::kReading) {
    return;
  }
  const csv_parser* parser = AsParser(parser_);
  const int64_t rowLine = fieldCount_ > 0 ? rowLine_ : openFieldLine_.value_or(pieceLine);
  if (InField(parser) && parser->entry_pos > kMostFieldBytes) {
    // line_ has already moved past a line end in this piece, so a quote still open at the end of
    // its own line counts as never closed. Within that line the field is merely too long.
    if (InQuotes(parser) && line_ > *openFieldLine_) {
      OpenQuote();
      return;
    }
    CutRow(rowLine, "field longer than " + Bytes(kMostFieldBytes));
  } else if (rowBytes_ > kMostRowBytes) {
    CutRow(rowLine, std::string(rowLine == pieceLine ? "line" : "row") + " longer than " +
                        Bytes(kMostRowBytes));
  } else {
    return;
  }
  replay_.clear();
  // If the piece stopped inside a line, the rest of that line must not be taken for a new row.
  skipping_ = !endsLine;
}

bool ResultsReader::EndOfFile() {
  csv_parser* parser = AsParser(parser_);
  // A line end given at the end ends the last row, or falls inside a
  // quote that was never closed.
  if (InField(parser)) {
    // With no callbacks counted, AddField takes the line from openFieldLine_, where the last field
    // began.
    callbacks_ = 0;
    rowEnded_ = false;
    const char lineEnd = '\n';
    csv_parse(parser, &lineEnd, 1, ParserCallbacks::Field, ParserCallbacks::Row, this);
    // A field whose closing quote was the file's last byte is ended by the line end just given;
    // only a quote still open stays quoted.
    if (InQuotes(parser)) {
      OpenQuote();
      // True sends the caller round again to read the lines put back. This comes to an end, as
      // each round starts at a later line than the one before.
      if (status_ == ReadStatus::kReading && bufferStart_ < bufferEnd_) {
        return true;
      }
    }
  }
  if (status_ != ReadStatus::kReading) {
    return false;
  }
  // Ends a last row that stops just after a comma, where no field is open and so no line end was
  // given.
  csv_fini(AsParser(parser_), ParserCallbacks::Field, ParserCallbacks::Row, this);
  // Without a header the status stays kReading, and Open turns that into kNotResults.
  if (columns_) {
    FinishRace();
    status_ = ReadStatus::kEnded;
  }
  return false;
}

void ResultsReader::SkipLine() {
  const char* start = buffer_.data() + bufferStart_;
  const void* newline = std::memchr(start, '\n', bufferEnd_ - bufferStart_);
  if (newline == nullptr) {
    bufferStart_ = bufferEnd_;
    return;
  }
  bufferStart_ += static_cast<std::size_t>(static_cast<const char*>(newline) - start) + 1;
  ++line_;
  skipping_ = false;
}

void ResultsReader::OpenQuote() {
  // Copied first, because CutRow clears openFieldLine_.
  const int64_t line = *openFieldLine_;
  CutRow(line, "quote opened here is never closed");
  if (status_ != ReadStatus::kReading) {
    return;
  }
  // The lines the quote swallowed are read again, as the rows they are.
  std::vector<char> again(replay_.begin(), replay_.end());
  // replay_ starts with the first byte of the next line and runs up to bufferStart_, so joined to
  // the unread bytes it gives the file's text without gap or repeat.
  again.insert(again.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(bufferStart_),
               buffer_.begin() + static_cast<std::ptrdiff_t>(bufferEnd_));
  buffer_ = std::move(again);
  bufferStart_ = 0;
  bufferEnd_ = buffer_.size();
  replay_.clear();
  line_ = line + 1;
  skipping_ = false;
}

void ResultsReader::AddField(const char* data, std::size_t length) {
  // The field began in this piece unless it is the first found in it and
  // the parser was inside a field when the piece began.
  const int64_t fieldLine = callbacks_ == 0 && openFieldLine_ ? *openFieldLine_ : line_;
  ++callbacks_;
  if (fieldCount_ == 0) {
    rowLine_ = fieldLine;
  }
  // Fields past kMostColumns are counted but not stored. fields_ keeps its strings from row to
  // row, so entries from fieldCount_ on may be left from an earlier row and must not be read.
  if (fieldCount_ < kMostColumns) {
    if (fields_.size() <= fieldCount_) {
      fields_.emplace_back();
    }
    if (length > kMostFieldBytes) {
      rowFault_ = "field longer than " + Bytes(kMostFieldBytes);
      fields_[fieldCount_].clear();
    } else {
      fields_[fieldCount_].assign(data != nullptr ? data : "", data != nullptr ? length : 0);
    }
  }
  ++fieldCount_;
}

void ResultsReader::EndRow(int /*terminator*/) {
  ++callbacks_;
  rowEnded_ = true;
  rowBytes_ = 0;
  if (fieldCount_ > 0) {
    const std::size_t stored = std::min(fieldCount_, fields_.size());
    // A row of separators alone, such as ",,,", is blank too, and is neither counted nor refused.
    const bool blank = !rowFault_ && fieldCount_ == stored &&
                       std::all_of(fields_.begin(), fields_.begin() + stored,
                                   [](const std::string& field) { return field.empty(); });
    if (!blank) {
      if (!columns_) {
        if (status_ == ReadStatus::kReading) {
          HandleHeader();
        }
      } else if (rowFault_) {
        ++counts_.rows;
        Refuse(rowLine_, *rowFault_);
        LeaveOutRaceOf(std::span<const std::string>(fields_.data(), stored));
      } else {
        HandleRow();
      }
    }
  }
  fieldCount_ = 0;
  rowFault_.reset();
}

void ResultsReader::FailFile(int64_t line, const std::string& what) {
  status_ = ReadStatus::kNotResults;
  failure_ = path_ + ":" + std::to_string(line) + ": not a results file: " + what;
}

// Gives up a row the parser has not finished. Before the header this fails the whole file. The
// fields read so far may still name the race, so LeaveOutRaceOf must run before fieldCount_ is
// cleared.
void ResultsReader::CutRow(int64_t line, const std::string& what) {
  if (!columns_) {
    FailFile(line, what);
    return;
  }
  ++counts_.rows;
  Refuse(line, what);
  LeaveOutRaceOf(
      std::span<const std::string>(fields_.data(), std::min(fieldCount_, fields_.size())));
  fieldCount_ = 0;
  rowFault_.reset();
  rowBytes_ = 0;
  openFieldLine_.reset();
  StartParser();
}

void ResultsReader::HandleHeader() {
  if (rowFault_) {
    FailFile(rowLine_, *rowFault_);
    return;
  }
  if (fieldCount_ > kMostColumns) {
    FailFile(rowLine_, "more than " + std::to_string(kMostColumns) + " columns");
    return;
  }
  std::vector<std::string> header(fields_.begin(),
                                  fields_.begin() + static_cast<std::ptrdiff_t>(fieldCount_));
  if (header.front().starts_with(kByteOrderMark)) {
    header.front().erase(0, kByteOrderMark.size());
  }
  HeaderMatch match = MatchHeader(header, mode_);
  headerLine_ = rowLine_;
  if (!match.columns) {
    std::string missing;
    for (const std::string& name : match.missing) {
      missing += (missing.empty() ? "" : ", ") + name;
    }
    FailFile(rowLine_, "missing columns " + missing);
    return;
  }
  columns_ = match.columns;
}

// A header again part way, as where files were joined: it ends the race in
// hand and gives the columns of the rows after it.
bool ResultsReader::HeaderAgain() {
  if (fieldCount_ > fields_.size()) {
    return false;
  }
  std::vector<std::string> header(fields_.begin(),
                                  fields_.begin() + static_cast<std::ptrdiff_t>(fieldCount_));
  if (header.front().starts_with(kByteOrderMark)) {
    header.front().erase(0, kByteOrderMark.size());
  }
  HeaderMatch match = MatchHeader(header, mode_);
  if (!match.columns) {
    return false;
  }
  // Must come before columns_ is replaced: FinishRace judges a walkover by the header the race was
  // read under.
  FinishRace();
  // Refusals before the new header do not touch the races after it.
  refusedKey_.reset();
  leaveOutNextRace_ = false;
  columns_ = match.columns;
  headerLine_ = rowLine_;
  return true;
}

void ResultsReader::Refuse(int64_t line, const std::string& what) {
  ++counts_.refused;
  const RowFault fault{line, what};
  if (firstFaults_.size() < kKeptFaults) {
    firstFaults_.push_back(FaultMessage(fault));
  }
  if (onFault_) {
    onFault_(fault);
  }
}

// A refused row's race is left out: the race in hand when the row is of
// it, else the next race when it is of that one; a row whose race cannot be
// read might be of either.
void ResultsReader::LeaveOutRaceOf(std::span<const std::string> fields) {
  const std::optional<std::string> key = RaceKeyText(*columns_, fields);
  if (!key) {
    LeaveOutCurrentRace();
    leaveOutNextRace_ = true;
  } else if (current_ && *key == currentKey_) {
    LeaveOutCurrentRace();
  } else {
    // Only the latest key is kept. It waits while rows of the race in hand go on, and is compared
    // when the next race starts.
    refusedKey_ = *key;
  }
}

// Moves the race's runs to rowsOfRefusedRaces so that the sum of ReadCounts still holds: three
// runs kept and a fourth row refused become runs 0, refused 1 and rowsOfRefusedRaces 3, for 4
// rows. current_ itself stays, so that later rows of the race are still recognised.
void ResultsReader::LeaveOutCurrentRace() {
  if (!current_ || currentLeftOut_) {
    return;
  }
  currentLeftOut_ = true;
  for (const ResultRun& run : current_->runs) {
    --counts_.runs;
    if (!run.startingPrice) {
      --counts_.withoutPrice;
    }
  }
  counts_.rowsOfRefusedRaces += static_cast<int64_t>(current_->runs.size());
  current_->runs.clear();
  current_->runs.shrink_to_fit();
}

void ResultsReader::StartRace(const RowRun& row, std::span<const std::string> fields) {
  current_ = RaceOf(row);
  currentRan_ = row.ran;
  currentKey_ = RaceKeyText(*columns_, fields).value_or("");
  // Both marks are used up by this one race, whether or not it is left out, so the races after it
  // are not affected.
  currentLeftOut_ = leaveOutNextRace_ || refusedKey_ == currentKey_;
  leaveOutNextRace_ = false;
  refusedKey_.reset();
}

void ResultsReader::HandleRow() {
  const std::span<const std::string> fields(fields_.data(), std::min(fieldCount_, fields_.size()));
  if (fieldCount_ != columns_->headerColumns) {
    if (HeaderAgain()) {
      return;
    }
    ++counts_.rows;
    Refuse(rowLine_, "has " + std::to_string(fieldCount_) + " fields, the header has " +
                         std::to_string(columns_->headerColumns));
    LeaveOutRaceOf(fields);
    return;
  }
  RowResult result = ReadRow(*columns_, fields);
  if (const RowRefused* refused = std::get_if<RowRefused>(&result)) {
    if (HeaderAgain()) {
      return;
    }
    ++counts_.rows;
    Refuse(rowLine_, refused->what);
    LeaveOutRaceOf(fields);
    return;
  }
  ++counts_.rows;
  // Such a row returns before the race in hand is looked at, so it neither ends that race nor
  // starts one.
  if (const LeftOut* leftOut = std::get_if<LeftOut>(&result)) {
    ++(*leftOut == LeftOut::kVoidRace ? counts_.voidRows : counts_.nonRunners);
    return;
  }
  RowRun& row = std::get<RowRun>(result);
  row.run.line = rowLine_;
  if (current_ && !SameRace(*current_, row)) {
    FinishRace();
  }
  if (!current_) {
    StartRace(row, fields);
  }
  if (currentLeftOut_) {
    ++counts_.rowsOfRefusedRaces;
    return;
  }
  if (current_->raceClass == 0) {
    current_->raceClass = row.raceClass;  // the first row that gives one
  }
  // Runs marked as non-runners do not count towards the bound. The 41st runner is refused and the
  // 40 kept before it are dropped with the race.
  if (!row.run.nonRunner && std::count_if(current_->runs.begin(), current_->runs.end(),
                                          [](const ResultRun& run) { return !run.nonRunner; }) >=
                                static_cast<std::ptrdiff_t>(kMostRunners)) {
    Refuse(rowLine_, "race has more than " + std::to_string(kMostRunners) + " runners");
    LeaveOutCurrentRace();
    return;
  }
  ++counts_.runs;
  if (!row.run.startingPrice) {
    ++counts_.withoutPrice;
  }
  counts_.weightDisagreements += row.weightDisagreed ? 1 : 0;
  current_->doubtfulKind = current_->doubtfulKind || row.doubtfulKind;
  current_->runs.push_back(std::move(row.run));
}

// refusedKey_ and leaveOutNextRace_ are left alone, since they concern the race still to come.
void ResultsReader::EndRace() {
  current_.reset();
  currentRan_.reset();
  currentKey_.clear();
  currentLeftOut_ = false;
}

void ResultsReader::FinishRace() {
  if (!current_) {
    return;
  }
  ResultRace& race = *current_;
  if (currentLeftOut_) {
    ++counts_.racesWithRefusedRows;
    EndRace();
    return;
  }
  // A walkover is no race: left out as a void race is. A race declared
  // has no prices yet.
  if (race.runs.size() == 1 && !race.runs.front().startingPrice && !columns_->declarations) {
    // The single row moves from runs to voidRows, so it is still counted once.
    --counts_.runs;
    --counts_.withoutPrice;
    ++counts_.voidRows;
    ++counts_.walkovers;
    EndRace();
    return;
  }
  // A placing shared by two runners is a dead heat, marked or not.
  std::map<int16_t, int> placings;
  // Placings of zero or below are not counted, so runners without one are not taken for a dead
  // heat. Placings 1, 2, 2 mark both seconds.
  for (const ResultRun& run : race.runs) {
    if (run.placing > 0) {
      ++placings[run.placing];
    }
  }
  // Stays -1 until a run placed first is found, so that a winner's prize of 0 is told apart from
  // no winner at all.
  int32_t winnerPrize = -1;
  int32_t largestPrize = 0;
  for (ResultRun& run : race.runs) {
    if (run.placing > 0 && placings[run.placing] > 1) {
      run.deadHeat = true;
    }
    if (run.placing == 1) {
      winnerPrize = std::max(winnerPrize, run.prize);
    }
    largestPrize = std::max(largestPrize, run.prize);
  }
  // The winner's prize, or the largest prize of any run when none is placed first.
  race.value = winnerPrize >= 0 ? winnerPrize : largestPrize;
  // The first row's count of runners if it gave one, else the number of runs, held to 999.
  race.fieldSize = currentRan_ ? *currentRan_
                               : static_cast<int16_t>(std::min<std::size_t>(race.runs.size(), 999));
  ++counts_.races;
  ready_.push_back(std::move(race));
  // The race has been moved from, so current_ must be emptied before another row is compared with
  // it.
  EndRace();
}

}  // namespace resultsfile

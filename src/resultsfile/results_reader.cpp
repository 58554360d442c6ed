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
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

csv_parser* AsParser(void* parser) {
  return static_cast<csv_parser*>(parser);
}

// Two rows are of one race when they have the same date, course and off.
bool SameRace(const ResultRace& race, const RowRun& row) {
  return race.year == row.time.date.year && race.month == row.time.date.month &&
         race.day == row.time.date.day && race.offMinutes == row.time.offMinutes &&
         race.course == row.course.course && race.surface == row.course.surface &&
         race.country == row.course.country;
}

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
  return race;
}

}  // namespace

struct ParserCallbacks {
  static void Field(void* data, std::size_t length, void* reader) {
    static_cast<ResultsReader*>(reader)->AddField(static_cast<const char*>(data), length);
  }
  static void Row(int terminator, void* reader) {
    static_cast<ResultsReader*>(reader)->EndRow(terminator);
  }
};

ResultsReader::ResultsReader(std::string path) : path_(std::move(path)) {}

ResultsReader::~ResultsReader() {
  if (parser_ != nullptr) {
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

bool ResultsReader::Open() {
  if (status_ != ReadStatus::kNotOpened) {
    return status_ == ReadStatus::kReading;
  }
  std::string error;
  source_ = ByteSource::Open(path_, error);
  if (!source_) {
    status_ = ReadStatus::kCannotRead;
    failure_ = path_ + ": cannot be read: " + error;
    return false;
  }
  // Every line end outside quotes is reported, so that lines are counted
  // exactly (a CR LF is a row end and then an empty one).
  csv_parser* parser = new csv_parser;
  if (csv_init(parser, CSV_REPALL_NL | CSV_APPEND_NULL) != 0) {
    delete parser;
    status_ = ReadStatus::kCannotRead;
    failure_ = path_ + ": cannot be read: out of memory";
    return false;
  }
  parser_ = parser;
  buffer_.resize(kBlockSize);
  status_ = ReadStatus::kReading;
  while (!columns_ && status_ == ReadStatus::kReading) {
    if (!ReadMore()) {
      break;
    }
  }
  if (status_ == ReadStatus::kReadFailed && !columns_) {
    status_ = ReadStatus::kCannotRead;
  }
  if (!columns_ && status_ != ReadStatus::kCannotRead && status_ != ReadStatus::kNotResults) {
    status_ = ReadStatus::kNotResults;
    failure_ = path_ + ":1: not a results file: no header row";
  }
  return status_ == ReadStatus::kReading || (status_ == ReadStatus::kEnded && columns_);
}

std::optional<ResultRace> ResultsReader::NextRace() {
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
  csv_parser* parser = AsParser(parser_);
  if (bufferStart_ == bufferEnd_) {
    csv_fini(parser, ParserCallbacks::Field, ParserCallbacks::Row, this);
    if (columns_) {
      FinishRace();
      status_ = ReadStatus::kEnded;
    }
    return false;
  }
  // One line at a time, so that at most one race is finished by each piece
  // and the races wait in memory one by one.
  const char* start = buffer_.data() + bufferStart_;
  const void* newline = std::memchr(start, '\n', bufferEnd_ - bufferStart_);
  const std::size_t length =
      newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - start) + 1
                         : bufferEnd_ - bufferStart_;
  if (csv_parse(parser, start, length, ParserCallbacks::Field, ParserCallbacks::Row, this) !=
      length) {
    status_ = ReadStatus::kReadFailed;
    failure_ = path_ + ":" + std::to_string(line_) +
               ": cannot be read: " + csv_strerror(csv_error(parser));
    return false;
  }
  bufferStart_ += length;
  return true;
}

void ResultsReader::AddField(const char* data, std::size_t length) {
  if (fieldCount_ == 0) {
    rowLine_ = line_;
  }
  if (fields_.size() <= fieldCount_) {
    fields_.emplace_back();
  }
  std::string_view text(data != nullptr ? data : "", data != nullptr ? length : 0);
  line_ += std::count(text.begin(), text.end(), '\n');
  fields_[fieldCount_].assign(text);
  ++fieldCount_;
}

void ResultsReader::EndRow(int terminator) {
  if (fieldCount_ > 0) {
    const bool blank = std::all_of(fields_.begin(), fields_.begin() + fieldCount_,
                                   [](const std::string& field) { return field.empty(); });
    if (!blank) {
      if (columns_) {
        HandleRow();
      } else if (status_ == ReadStatus::kReading) {
        HandleHeader();
      }
    }
  }
  fieldCount_ = 0;
  if (terminator == '\n') {
    ++line_;
  }
}

void ResultsReader::HandleHeader() {
  std::vector<std::string> header(fields_.begin(), fields_.begin() + fieldCount_);
  if (header.front().starts_with(kByteOrderMark)) {
    header.front().erase(0, kByteOrderMark.size());
  }
  HeaderMatch match = MatchHeader(header);
  headerLine_ = rowLine_;
  if (!match.columns) {
    status_ = ReadStatus::kNotResults;
    std::string missing;
    for (const std::string& name : match.missing) {
      missing += (missing.empty() ? "" : ", ") + name;
    }
    failure_ =
        path_ + ":" + std::to_string(rowLine_) + ": not a results file: missing columns " + missing;
    return;
  }
  columns_ = match.columns;
}

void ResultsReader::Refuse(const std::string& what) {
  ++counts_.refused;
  const RowFault fault{rowLine_, what};
  if (firstFaults_.size() < kKeptFaults) {
    firstFaults_.push_back(FaultMessage(fault));
  }
  if (onFault_) {
    onFault_(fault);
  }
}

void ResultsReader::HandleRow() {
  ++counts_.rows;
  if (fieldCount_ != columns_->headerColumns) {
    Refuse("has " + std::to_string(fieldCount_) + " fields, the header has " +
           std::to_string(columns_->headerColumns));
    return;
  }
  RowResult result = ReadRow(*columns_, std::span<const std::string>(fields_.data(), fieldCount_));
  if (const RowRefused* refused = std::get_if<RowRefused>(&result)) {
    Refuse(refused->what);
    return;
  }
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
    current_ = RaceOf(row);
    currentRan_ = row.ran;
  }
  ++counts_.runs;
  if (!row.run.startingPrice) {
    ++counts_.withoutPrice;
  }
  counts_.weightDisagreements += row.weightDisagreed ? 1 : 0;
  current_->doubtfulKind = current_->doubtfulKind || row.doubtfulKind;
  current_->runs.push_back(std::move(row.run));
}

void ResultsReader::FinishRace() {
  if (!current_) {
    return;
  }
  ResultRace& race = *current_;
  // A placing shared by two runners is a dead heat, marked or not.
  std::map<int16_t, int> placings;
  for (const ResultRun& run : race.runs) {
    if (run.placing > 0) {
      ++placings[run.placing];
    }
  }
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
  race.value = winnerPrize >= 0 ? winnerPrize : largestPrize;
  race.fieldSize = currentRan_ ? *currentRan_
                               : static_cast<int16_t>(std::min<std::size_t>(race.runs.size(), 999));
  ++counts_.races;
  ready_.push_back(std::move(race));
  current_.reset();
  currentRan_.reset();
}

}  // namespace resultsfile

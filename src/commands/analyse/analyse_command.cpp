#include "commands/analyse/analyse_command.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>

#include "analysis/analysis.h"
#include "book/book_error.h"
#include "book/form_book.h"
#include "calibrated/book_model.h"
#include "calibrated/race_prices.h"
#include "calibrated/today_form.h"
#include "commands/analyse/analysis_output.h"
#include "commands/analyse/courses_taken.h"
#include "commands/analyse/form_origin.h"
#include "commands/analyse/meeting_summary.h"
#include "concurrency/ordered_work.h"
#include "racecards/card_race.h"
#include "racecards/declarations_csv.h"
#include "racecards/racecards_json.h"
#include "racefile/race_file_load.h"
#include "status/fault_message.h"
#include "status/worse_status.h"
#include "text/one_line.h"

namespace commands::analyse {

namespace {

constexpr std::size_t kFilesPerBookThread = 8;
// The largest racecards file read: a day's cards with every field the
// scraper writes are a few megabytes.
constexpr std::size_t kMostCardsBytes = std::size_t{64} << 20;

// What one file gave: its output and messages, written whole and in the
// order of the files (a racecards file's races one after another).
struct FileResult {
  std::string out;
  std::string err;
  enum class Outcome { kAnalysed, kRefused, kUnreadable, kBookFault } outcome = Outcome::kAnalysed;
  int bookStatus = 0;
  std::vector<MeetingRace> summaries;
};

::book::BookDate Today() {
  ::book::BookDate today;
  ::book::ParseDate(::book::TodayDate(), today);
  return today;
}

// The book's models for --calibrated: the method's, and the market's too.
struct Calibration {
  calibrated::BookModel method;
  std::optional<calibrated::BookModel> market;
};

// What every race of the command shares.
struct Shared {
  const requests::AnalyseRequest& request;
  ::book::BookDate today;
  const Calibration* calibration;
};

// Fills one race's form from the book (when there is one) and adds its
// analysis to the file's result, saying first which courses a race file's
// names were taken for; false when the book failed.
bool AnalyseRace(const Shared& shared, const std::string& file, racecard::TypedRace& race,
                 ::book::FormBook* formBook, const racecards::CardRace* card,
                 const std::vector<racefile::CourseTaken>* courses, FileResult& result) {
  const requests::AnalyseRequest& request = shared.request;
  const Calibration* calibration = shared.calibration;
  const ::book::BookDate raceDate = RaceDate(race, shared.today);
  std::vector<FormOrigin> origins;
  calibrated::RunnerForms forms;  // the book's, for the calibrated prices
  if (formBook != nullptr) {
    try {
      if (calibration != nullptr && !request.summary) {
        forms = calibrated::TodayForms(*formBook, race, raceDate, request.abroad);
      }
      origins = FillFormFromBook(race, *formBook, raceDate, request.abroad);
    } catch (const ::book::BookError& error) {
      result.err += status::FaultLine(error.what());
      result.outcome = FileResult::Outcome::kBookFault;
      result.bookStatus = error.status();
      return false;
    }
  }
  const analysis::Analysis analysis = analysis::AnalyseTypedRace(race);
  std::optional<calibrated::RaceCalibration> prices;
  if (calibration != nullptr && !request.summary) {
    prices =
        calibrated::CalibrateRace(calibration->method, race, analysis,
                                  calibration->market ? &*calibration->market : nullptr, forms);
  }
  if (request.summary) {
    result.summaries.push_back(SummaryOf(file, race, raceDate, analysis));
  } else if (request.json) {
    result.out +=
        AnalysisJson(file, analysis, request.explain, formBook != nullptr ? &origins : nullptr,
                     card, prices ? &*prices : nullptr, courses);
  } else {
    if (courses != nullptr) {
      result.out += CoursesTakenText(*courses);
    }
    result.out += AnalysisText(analysis);
    if (request.explain) {
      result.out += ExplanationText(analysis);
      if (formBook != nullptr) {
        result.out += FormOriginText(race, origins);
      }
    }
    if (prices) {
      result.out += CalibrationText(*prices);
    }
  }
  return true;
}

// The races of a racecards file, each analysed as its race file would be;
// the races refused and what the file left out are told first.
void AnalyseCards(const Shared& shared, const std::string& file, racecards::CardsRead read,
                  ::book::FormBook* formBook, FileResult& result) {
  for (const std::string& fault : read.faults) {
    result.err += fault + '\n';
    result.outcome = FileResult::Outcome::kRefused;
  }
  const std::size_t races = read.races.size();
  const std::string leftOut = racecards::LeftOutText(read.leftOut);
  result.err += text::OneLineShown(file) + ": " + std::to_string(races) +
                (races == 1 ? " race" : " races") + (leftOut.empty() ? "" : "; " + leftOut) + '\n';
  for (racecards::CardRace& card : read.races) {
    if (!AnalyseRace(shared, file, card.race, formBook, &card, nullptr, result)) {
      return;
    }
  }
}

// A worker's own connection to a form book, opened when first needed (an
// SQLite connection is not shared between threads).
class WorkerBook {
 public:
  // Null, with the fault in result, when the book cannot be opened.
  ::book::FormBook* Get(const std::string& path, FileResult& result) {
    if (!book_) {
      try {
        book_ = std::make_unique<::book::FormBook>(
            ::book::FormBook::Open(path, ::book::OpenMode::kRead));
      } catch (const ::book::BookError& error) {
        result.err += status::FaultLine(error.what());
        result.outcome = FileResult::Outcome::kBookFault;
        result.bookStatus = error.status();
        return nullptr;
      }
    }
    return book_.get();
  }
  void Keep(std::unique_ptr<::book::FormBook> book) { book_ = std::move(book); }

 private:
  std::unique_ptr<::book::FormBook> book_;
};

// Reads one file, tells a racecards file from a race file by its content,
// and analyses its races. A race file takes the book of --book; a racecards
// file that of --book, or else TURFOMEX_BOOK.
FileResult AnalyseFile(const Shared& shared, const std::string& file, WorkerBook& workerBook) {
  const requests::AnalyseRequest& request = shared.request;
  FileResult result;
  const racefile::FileContent content = racefile::ReadFileContent(
      file, racefile::kMostFileBytes, kMostCardsBytes, [](std::string_view first) {
        return racecards::LooksLikeJson(first) || racecards::MayBeCsv(first);
      });
  const bool json = content.error == 0 && racecards::LooksLikeJson(content.bytes);
  const racecards::CsvKind csv =
      content.error == 0 && !json ? racecards::CsvKindOf(content.bytes) : racecards::CsvKind::kNone;
  if (csv == racecards::CsvKind::kResults) {
    result.err += text::OneLineShown(file) +
                  ": a results file, with its result columns, not a declarations file: "
                  "import it into the book with turfomex import\n";
    result.outcome = FileResult::Outcome::kRefused;
    return result;
  }
  if (json || csv == racecards::CsvKind::kDeclarations) {
    const std::optional<std::string>& bookPath = request.book ? request.book : request.cardsBook;
    ::book::FormBook* formBook = nullptr;
    if (bookPath) {
      formBook = workerBook.Get(*bookPath, result);
      if (formBook == nullptr) {
        return result;
      }
    }
    AnalyseCards(shared, file,
                 json ? racecards::ReadRacecardsJson(content.bytes, file, request.abroad)
                      : racecards::ReadDeclarationsCsv(content.bytes, file, request.abroad),
                 formBook, result);
    return result;
  }
  racefile::LoadResult loaded = racefile::CheckRaceFile(content, file);
  for (const std::string& message : loaded.messages) {
    result.err += message + '\n';
  }
  if (loaded.status == racefile::LoadResult::Status::kUnreadable) {
    result.outcome = FileResult::Outcome::kUnreadable;
    return result;
  }
  if (loaded.status == racefile::LoadResult::Status::kRefused) {
    result.outcome = FileResult::Outcome::kRefused;
    return result;
  }
  ::book::FormBook* formBook = nullptr;
  if (request.book) {
    formBook = workerBook.Get(*request.book, result);
    if (formBook == nullptr) {
      return result;
    }
  }
  AnalyseRace(shared, file, *loaded.race, formBook, nullptr, &loaded.courses, result);
  return result;
}

}  // namespace

int RunAnalyse(const requests::AnalyseRequest& request, std::ostream& out, std::ostream& err) {
  unsigned threads =
      std::max(1U, request.threads == 0 ? concurrency::DefaultThreads() : request.threads);
  if (request.book) {
    // Each thread opens the book for itself, which costs about what a few
    // races' analysis does: a thread for every kFilesPerBookThread files.
    const std::size_t enough =
        (request.files.size() + kFilesPerBookThread - 1) / kFilesPerBookThread;
    threads = static_cast<unsigned>(std::clamp<std::size_t>(enough, 1, threads));
  }
  if (request.book || request.cardsBook) {
    // SQLite counts the memory every connection takes under one lock for
    // the whole program; the threads' connections would queue for it on
    // every allocation. Set before the first connection is opened.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  }
  // The book of --book is opened once here, so that a book that cannot be
  // used is told once; each worker then opens its own connection.
  std::vector<WorkerBook> books(
      std::min<std::size_t>(threads, std::max<std::size_t>(request.files.size(), 1)));
  if (request.book) {
    try {
      books.front().Keep(std::make_unique<::book::FormBook>(
          ::book::FormBook::Open(*request.book, ::book::OpenMode::kRead)));
    } catch (const ::book::BookError& error) {
      err << status::FaultLine(error.what());
      return error.status();
    }
  }
  // The models, fitted (and kept) first when the book's results changed.
  std::optional<Calibration> calibration;
  if (request.calibrated && request.book) {
    try {
      calibration.emplace();
      calibration->method = calibrated::CurrentModelOf(*request.book, {});
      if (request.withMarket) {
        calibration->market = calibrated::CurrentModelOf(*request.book, {.withMarket = true});
      }
    } catch (const ::book::BookError& error) {
      err << status::FaultLine(error.what());
      return error.status();
    }
  }
  const Shared shared{request, Today(), calibration ? &*calibration : nullptr};

  bool refused = false;
  bool unreadable = false;
  int bookStatus = 0;
  std::vector<MeetingRace> races;
  const std::function<FileResult(std::size_t, unsigned)> work = [&](std::size_t index,
                                                                    unsigned worker) {
    return AnalyseFile(shared, request.files[index], books[worker]);
  };
  const std::function<void(FileResult&)> deliver = [&](FileResult& result) {
    err << result.err;
    out << result.out;
    switch (result.outcome) {
      case FileResult::Outcome::kAnalysed:
        break;
      case FileResult::Outcome::kRefused:
        refused = true;
        break;
      case FileResult::Outcome::kUnreadable:
        unreadable = true;
        break;
      case FileResult::Outcome::kBookFault:
        bookStatus = status::Worse(bookStatus, result.bookStatus);
        break;
    }
    for (MeetingRace& summary : result.summaries) {
      races.push_back(std::move(summary));
    }
  };
  concurrency::RunInOrder<FileResult>(request.files.size(), threads, work, deliver);

  if (request.summary) {
    SortByRunning(races);
    out << (request.json ? SummaryJson(races) : SummaryText(races));
  }
  out.flush();
  if (!out) {
    err << "turfomex: the analysis could not be written\n";
  }
  return status::Worst({refused ? kDataError : kAllAnalysed, unreadable ? kNoInput : kAllAnalysed,
                        bookStatus, out ? kAllAnalysed : kOutputError});
}

}  // namespace commands::analyse

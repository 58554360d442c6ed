#include "commands/analyse/analyse_command.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>

#include "analysis/analysis.h"
#include "book/book_error.h"
#include "book/form_book.h"
#include "calibrated/book_model.h"
#include "calibrated/race_json.h"
#include "commands/analyse/analysis_output.h"
#include "commands/analyse/courses_taken.h"
#include "commands/analyse/form_origin.h"
#include "commands/analyse/meeting_summary.h"
#include "commands/analyse/ordered_work.h"
#include "racefile/race_file_load.h"

namespace analyse {

namespace {

constexpr std::size_t kFilesPerBookThread = 8;

// What one file gave: its output and messages, written whole and in the
// order of the files.
struct FileResult {
  std::string out;
  std::string err;
  enum class Outcome { kAnalysed, kRefused, kUnreadable, kBookFault } outcome = Outcome::kAnalysed;
  int bookStatus = 0;
  std::optional<RaceSummary> summary;
};

book::BookDate Today() {
  book::BookDate today;
  book::ParseDate(book::TodayDate(), today);
  return today;
}

// The book's models for --calibrated: the method's, and the market's too.
struct Calibration {
  calibrated::BookModel method;
  std::optional<calibrated::BookModel> market;
};

// Reads, fills from the book (when there is one) and analyses one file.
FileResult AnalyseFile(const AnalyseRequest& request, const std::string& file,
                       book::FormBook* formBook, const book::BookDate& today,
                       const Calibration* calibration) {
  FileResult result;
  racefile::LoadResult loaded = racefile::LoadRaceFile(file);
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
  racecard::RaceRecord& race = *loaded.race;
  const book::BookDate raceDate = RaceDate(race, today);
  std::vector<FormOrigin> origins;
  if (formBook != nullptr) {
    try {
      origins = FillFormFromBook(race, *formBook, raceDate, request.abroad);
    } catch (const book::BookError& error) {
      result.err += std::string("turfomex: ") + error.what() + '\n';
      result.outcome = FileResult::Outcome::kBookFault;
      result.bookStatus = error.status();
      return result;
    }
  }
  const analysis::Analysis analysis = analysis::AnalyseRecord(race);
  if (request.summary) {
    result.summary = SummaryOf(file, race, raceDate, analysis);
  } else if (request.json) {
    result.out =
        AnalysisJson(file, analysis, request.explain, formBook != nullptr ? &origins : nullptr);
    if (calibration != nullptr) {
      result.out =
          calibrated::WithCalibratedJson(result.out, calibration->method, race, analysis,
                                         calibration->market ? &*calibration->market : nullptr);
    }
    result.out = WithCoursesTakenJson(result.out, loaded.courses);
  } else {
    result.out = CoursesTakenText(loaded.courses) + AnalysisText(analysis);
    if (request.explain) {
      result.out += ExplanationText(analysis);
      if (formBook != nullptr) {
        result.out += FormOriginText(race, origins);
      }
    }
    if (calibration != nullptr) {
      result.out +=
          calibrated::CalibratedText(calibration->method, race, analysis,
                                     calibration->market ? &*calibration->market : nullptr);
    }
  }
  return result;
}

}  // namespace

int RunAnalyse(const AnalyseRequest& request, std::ostream& out, std::ostream& err) {
  unsigned threads = std::max(1U, request.threads == 0 ? DefaultThreads() : request.threads);
  if (request.book) {
    // Each thread opens the book for itself, which costs about what a few
    // races' analysis does: a thread for every kFilesPerBookThread files.
    const std::size_t enough =
        (request.files.size() + kFilesPerBookThread - 1) / kFilesPerBookThread;
    threads = static_cast<unsigned>(std::clamp<std::size_t>(enough, 1, threads));
  }
  // The book is opened once here, so that a book that cannot be used is told
  // once; each worker then opens its own connection (an SQLite connection is
  // not shared between threads).
  std::vector<std::unique_ptr<book::FormBook>> books;
  if (request.book) {
    // SQLite counts the memory every connection takes under one lock for
    // the whole program; the threads' connections would queue for it on
    // every allocation. Set before the first connection is opened.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    try {
      books.push_back(std::make_unique<book::FormBook>(
          book::FormBook::Open(*request.book, book::OpenMode::kRead)));
    } catch (const book::BookError& error) {
      err << "turfomex: " << error.what() << '\n';
      return error.status();
    }
    books.resize(std::min<std::size_t>(threads, std::max<std::size_t>(request.files.size(), 1)));
  }
  const book::BookDate today = Today();
  // The models, fitted (and kept) first when the book's results changed.
  std::optional<Calibration> calibration;
  if (request.calibrated && request.book) {
    try {
      calibration.emplace();
      calibration->method = calibrated::CurrentModelOf(*request.book, {});
      if (request.withMarket) {
        calibration->market = calibrated::CurrentModelOf(*request.book, {.withMarket = true});
      }
    } catch (const book::BookError& error) {
      err << "turfomex: " << error.what() << '\n';
      return error.status();
    }
  }

  bool refused = false;
  bool unreadable = false;
  int bookStatus = 0;
  std::vector<RaceSummary> races;
  const std::function<FileResult(std::size_t, unsigned)> work = [&](std::size_t index,
                                                                    unsigned worker) {
    book::FormBook* formBook = nullptr;
    if (request.book) {
      std::unique_ptr<book::FormBook>& own = books[worker];
      if (!own) {
        try {
          own = std::make_unique<book::FormBook>(
              book::FormBook::Open(*request.book, book::OpenMode::kRead));
        } catch (const book::BookError& error) {
          FileResult failed;
          failed.err = std::string("turfomex: ") + error.what() + '\n';
          failed.outcome = FileResult::Outcome::kBookFault;
          failed.bookStatus = error.status();
          return failed;
        }
      }
      formBook = own.get();
    }
    return AnalyseFile(request, request.files[index], formBook, today,
                       calibration ? &*calibration : nullptr);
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
        bookStatus = bookStatus != 0 ? bookStatus : result.bookStatus;
        break;
    }
    if (result.summary) {
      races.push_back(std::move(*result.summary));
    }
  };
  RunInOrder<FileResult>(request.files.size(), threads, work, deliver);

  if (request.summary) {
    SortByRunning(races);
    out << (request.json ? SummaryJson(races) : SummaryText(races));
  }
  out.flush();
  if (!out) {
    err << "turfomex: the analysis could not be written\n";
    return kOutputError;
  }
  if (bookStatus != 0) {
    return bookStatus;
  }
  if (unreadable) {
    return kNoInput;
  }
  return refused ? kDataError : kAllAnalysed;
}

}  // namespace analyse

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
#include "commands/analyse/form_origin.h"
#include "commands/analyse/meeting_summary.h"
#include "commands/analyse/ordered_work.h"
#include "racecards/card_race.h"
#include "racecards/racecards_json.h"
#include "racefile/race_file_load.h"
#include "text/one_line.h"

namespace analyse {

namespace {

constexpr std::size_t kFilesPerBookThread = 8;
// The largest racecards file read: a day's cards with every field the
// scraper writes are a few megabytes.
constexpr std::size_t kMostCardsBytes = std::size_t{64} << 20;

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

// One race to analyse, in the order of the output: a race file (read but
// not yet checked), a race of a racecards file, or only what a file's
// reading said (a file that cannot be read, a racecards file's refused races
// and what it left out).
struct Job {
  std::string file;
  racefile::FileContent content;                // a race file
  std::optional<racecards::CardRace> cardRace;  // a race of racecards
  std::optional<FileResult::Outcome> told;      // only messages, with this outcome
  std::string err;
};

// The races of the files in the order named; racecards files are known by
// their content and read here, each race a job of its own.
std::vector<Job> JobsOf(const AnalyseRequest& request) {
  std::vector<Job> jobs;
  for (const std::string& file : request.files) {
    Job job;
    job.file = file;
    job.content = racefile::ReadFileContent(file, kMostCardsBytes);
    if (job.content.error != 0 || !racecards::LooksLikeJson(job.content.bytes)) {
      jobs.push_back(std::move(job));
      continue;
    }
    racecards::CardsRead read =
        racecards::ReadRacecardsJson(job.content.bytes, file, request.abroad);
    Job told{file, {}, std::nullopt, FileResult::Outcome::kAnalysed, {}};
    for (const std::string& fault : read.faults) {
      told.err += fault + '\n';
      told.told = FileResult::Outcome::kRefused;
    }
    const std::size_t races = read.races.size();
    const std::string leftOut = racecards::LeftOutText(read.leftOut);
    told.err += text::OneLineShown(file) + ": " + std::to_string(races) +
                (races == 1 ? " race" : " races") + (leftOut.empty() ? "" : "; " + leftOut) + '\n';
    jobs.push_back(std::move(told));
    for (racecards::CardRace& race : read.races) {
      jobs.push_back(Job{file, {}, std::move(race), std::nullopt, {}});
    }
  }
  return jobs;
}

// Reads, fills from the book (when there is one) and analyses one race.
FileResult AnalyseJob(const AnalyseRequest& request, const Job& job, book::FormBook* formBook,
                      const book::BookDate& today, const Calibration* calibration) {
  FileResult result;
  result.err = job.err;
  if (job.told) {
    result.outcome = *job.told;
    return result;
  }
  std::optional<racecard::RaceRecord> taken;
  if (job.cardRace) {
    taken = job.cardRace->race;
  } else {
    racefile::LoadResult loaded = racefile::CheckRaceFile(job.content, job.file);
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
    taken = std::move(loaded.race);
  }
  racecard::RaceRecord& race = *taken;
  const std::string& file = job.file;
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
  const racecards::CardRace* card = job.cardRace ? &*job.cardRace : nullptr;
  if (request.summary) {
    result.summary = SummaryOf(file, race, raceDate, analysis);
  } else if (request.json) {
    result.out = AnalysisJson(file, analysis, request.explain,
                              formBook != nullptr ? &origins : nullptr, card);
    if (calibration != nullptr) {
      result.out =
          calibrated::WithCalibratedJson(result.out, calibration->method, race, analysis,
                                         calibration->market ? &*calibration->market : nullptr);
    }
  } else {
    result.out = AnalysisText(analysis);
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
  const std::vector<Job> jobs = JobsOf(request);
  // The book of the races: --book; for the races of racecards files, the
  // environment's book too when --book is not given.
  std::optional<std::string> bookPath = request.book;
  const bool raceFilesUseBook = request.book.has_value();
  if (!bookPath && request.cardsBook &&
      std::any_of(jobs.begin(), jobs.end(), [](const Job& job) { return job.cardRace; })) {
    bookPath = request.cardsBook;
  }
  unsigned threads = std::max(1U, request.threads == 0 ? DefaultThreads() : request.threads);
  if (bookPath) {
    // Each thread opens the book for itself, which costs about what a few
    // races' analysis does: a thread for every kFilesPerBookThread races.
    const std::size_t enough = (jobs.size() + kFilesPerBookThread - 1) / kFilesPerBookThread;
    threads = static_cast<unsigned>(std::clamp<std::size_t>(enough, 1, threads));
  }
  // The book is opened once here, so that a book that cannot be used is told
  // once; each worker then opens its own connection (an SQLite connection is
  // not shared between threads).
  std::vector<std::unique_ptr<book::FormBook>> books;
  if (bookPath) {
    // SQLite counts the memory every connection takes under one lock for
    // the whole program; the threads' connections would queue for it on
    // every allocation. Set before the first connection is opened.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    try {
      books.push_back(
          std::make_unique<book::FormBook>(book::FormBook::Open(*bookPath, book::OpenMode::kRead)));
    } catch (const book::BookError& error) {
      err << "turfomex: " << error.what() << '\n';
      return error.status();
    }
    books.resize(std::min<std::size_t>(threads, std::max<std::size_t>(jobs.size(), 1)));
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
    const Job& job = jobs[index];
    book::FormBook* formBook = nullptr;
    if (bookPath && !job.told && (raceFilesUseBook || job.cardRace)) {
      std::unique_ptr<book::FormBook>& own = books[worker];
      if (!own) {
        try {
          own = std::make_unique<book::FormBook>(
              book::FormBook::Open(*bookPath, book::OpenMode::kRead));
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
    return AnalyseJob(request, job, formBook, today, calibration ? &*calibration : nullptr);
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
  RunInOrder<FileResult>(jobs.size(), threads, work, deliver);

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

// FormBook: one open form book, the SQLite file in which TURFOMEX keeps every
// race analysed, its runners' form as reviewed and the results recorded
// since, so that a horse's form is typed once. Each change is one
// transaction (WAL journal, synchronous commits), so a crash leaves a race or
// a result whole or not at all; a second program on the same book waits for
// the first (up to kMostWaitSeconds) instead of failing.
//
// Horses are known by their HorseKey: a name typed in any letter case, with
// or without a country suffix, finds the same horse.
//
// Every failure throws BookError, naming the file and what is wrong. A book
// that fails the checks on opening is never written to.
//
// FormBook holds the rules of each change and its transaction; the SQL of
// each table is the table's own reader and writer (book/*_table.h, through
// BookSql), the opening and upgrades are book_file.h's and schema.h's, and
// the merge of a horse's runs into its form is the recall's (recall/).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "book/book_sql.h"
#include "book/form_index.h"
#include "book/imported_race.h"
#include "book/kept_race.h"
#include "book/recalled_form.h"
#include "book/runs_of_horse.h"
#include "book/sqlite_connection.h"
#include "book/stored_model.h"
#include "racecard/typed_race.h"

namespace book {

enum class OpenMode {
  kRead,    // an existing book, never written (an older one is still upgraded)
  kWrite,   // an existing book, to be written
  kCreate,  // written, and made when missing (its folder must exist)
};

// How long a second program waits for the first to finish a change: as long
// as the import of a whole results file can take.
inline constexpr int kMostWaitSeconds = 600;
// The past races a horse can be offered, as many as the dialogue takes.
inline constexpr std::size_t kMostRecalled = recall::kMostRecalled;

class FormBook {
 public:
  static FormBook Open(const std::string& path, OpenMode mode);
  FormBook(FormBook&& other) noexcept;
  FormBook& operator=(FormBook&&) = delete;
  FormBook(const FormBook&) = delete;
  FormBook& operator=(const FormBook&) = delete;
  // A book open for writing is closed cleanly (see OpenBookFile).
  ~FormBook();

  const std::string& path() const { return db_.path(); }

  // Keeps a race as analysed, with one verdict per runner in card order, on
  // the day analysedOn (YYYY-MM-DD). Gives the race's number in the book.
  int64_t KeepRace(const racecard::TypedRace& race, const KeptVerdicts& analysis,
                   std::string_view analysedOn);
  // Keeps many races in one transaction (all or none).
  struct RaceToKeep {
    const racecard::TypedRace* race;
    const KeptVerdicts* analysis;
    std::string_view analysedOn;
  };
  void KeepRaces(const std::vector<RaceToKeep>& races);

  // The form the book offers for the horse of the typed name for a race on
  // the day `before`: every run it holds for the horse, typed as its form in
  // any kept race, recorded as a result, or imported, merged by RecallFrom
  // (see recall/recall_from.h: up to three runs, newest first, none on or
  // after `before`, the first dated as the method is to count it, one horse
  // of a shared name).
  RecalledForm RecallForm(std::string_view name, const BookDate& before, bool abroad = false,
                          const std::optional<std::string>& horse = std::nullopt);
  // What the book will offer for the horse for a race after every run it
  // holds: RecallForm's past races.
  std::vector<racecard::TypedPastRace> RecallForm(std::string_view name);
  // Every run the book holds, read once, to recall the form of many races
  // (see FormIndex).
  FormIndex ReadFormIndex();

  // The kept races that have no result yet, newest first.
  std::vector<RaceSummary> RacesWithoutResult();
  // Records a race's result: the going, the prize and one finish per runner.
  // The race must be kept and have no result yet.
  void KeepResult(int64_t raceId, const RaceResult& result);

  // Every horse, in byte order of the names, and every race, newest first.
  std::vector<HorseSummary> Horses();
  std::vector<RaceSummary> Races();
  int64_t RaceCount();
  // The kept races a horse ran in, newest first.
  std::vector<HorseRun> HorseRuns(std::string_view name);
  // Every horse, kept or imported, one entry a horse; and every run held for
  // the horses of a name (see book/horse_listing.h).
  struct ListedHorse;
  std::vector<ListedHorse> ListHorses();
  RunsOfHorse RunsOf(std::string_view name);
  std::optional<KeptRace> Race(int64_t id);
  // Each kept race in the order kept, one at a time, until visit gives false.
  void ForEachRace(const std::function<bool(const KeptRace&)>& visit);

  // Imports races of a results file in one transaction: all or none.
  ImportSummary ImportRaces(const std::vector<ImportedRace>& races);
  // The same, a race at a time, for a file read as it goes: Add each race,
  // then Commit; an Import dropped before Commit leaves the book as it was.
  // The races are kept on a thread of the import's own while the caller
  // reads on, so a failure of the book may be thrown by a later Add or by
  // Commit; meanwhile the book is the import's alone, and an Import is moved
  // only before its first Add.
  class Import {
   public:
    void Add(const ImportedRace& race);
    void Add(ImportedRace&& race);
    ImportSummary Commit();
    Import(Import&&) noexcept;
    Import& operator=(Import&&) = delete;
    ~Import();

   private:
    friend class FormBook;
    struct Writer;
    explicit Import(FormBook& formBook);
    void Keep(const ImportedRace& race);
    void Finish();
    FormBook* book_;
    bool open_ = false;
    ImportSummary summary_;
    int64_t firstNew_ = 1;  // the number of the first run this import adds
    bool keyIndexDropped_ = false;
    // A horse's ids in files of other id series, each with the id the book
    // knows it by (see form_import.cpp), and whether this import found more.
    std::unordered_map<std::string, std::string> aliases_;
    bool aliasesFound_ = false;
    std::unique_ptr<Writer> writer_;
  };
  Import BeginImport();
  int64_t ImportedRunCount();
  // The imported runs of every horse under the name's HorseKey, each an
  // ImportedRace holding that run alone, in no order.
  std::vector<ImportedRace> ImportedRunsUnder(std::string_view name);
  // Every imported race with its runs in card order (BeforeOnCard), oldest
  // first (by date, then off time, then course), one at a time, until visit
  // gives false.
  void ForEachResultRace(const std::function<bool(const ImportedRace&)>& visit);

  // The book's results as they stand: a model fitted on other results is out
  // of date.
  ResultsStamp Results();
  // Keeps a chance model (one transaction); the book keeps every one saved.
  void SaveModel(const StoredModel& model);
  // The model of that kind saved last; none when the book has none.
  std::optional<StoredModel> LatestModel(std::string_view kind);

  // Reads the whole book: empty when it is sound, else what is wrong.
  std::string CheckWhole();

 private:
  FormBook(Connection db, int64_t writer) : db_(std::move(db)), writer_(writer) {}
  BookSql Sql() { return {db_, statements_}; }
  int64_t InsertRace(const racecard::TypedRace& race, const KeptVerdicts& analysis,
                     std::string_view analysedOn);
  // Every run the book holds under the horse key.
  RunsOfHorse ReadRunsOfHorse(const std::string& key);

  Connection db_;
  int64_t writer_ = 0;  // this program's row of the book's writers
  StatementCache statements_;
};

}  // namespace book

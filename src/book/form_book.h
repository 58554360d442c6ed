// FormBook: one open form book, the SQLite file in which TURFOMEX keeps every
// race analysed, its runners' form as reviewed and the results recorded
// since, so that a horse's form is typed once. Each change is one
// transaction (WAL journal, synchronous commits), so a crash leaves a race or
// a result whole or not at all; a second program on the same book waits for
// the first (busy timeout) instead of failing.
//
// Every failure throws BookError, naming the file and what is wrong. A book
// that fails the checks on opening is never written to.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "book/kept_race.h"
#include "book/sqlite_connection.h"
#include "racecard/race_record.h"

namespace book {

enum class OpenMode {
  kRead,    // an existing book, never written (an older one is still upgraded)
  kWrite,   // an existing book, to be written
  kCreate,  // written, and made when missing (its folder must exist)
};

// How long a second program waits for the first to finish a change.
inline constexpr int kBusyTimeoutMilliseconds = 5000;
// The past races a horse can be offered, as many as the dialogue takes.
inline constexpr std::size_t kMostRecalled = 3;

class FormBook {
 public:
  static FormBook Open(const std::string& path, OpenMode mode);

  const std::string& path() const { return db_.path(); }

  // Keeps a race as analysed, with one verdict per runner in card order, on
  // the day analysedOn (YYYY-MM-DD). Gives the race's number in the book.
  int64_t KeepRace(const racecard::RaceRecord& race, const RaceAnalysis& analysis,
                   std::string_view analysedOn);
  // Keeps many races in one transaction (all or none).
  struct RaceToKeep {
    const racecard::RaceRecord* race;
    const RaceAnalysis* analysis;
    std::string_view analysedOn;
  };
  void KeepRaces(const std::vector<RaceToKeep>& races);

  // The up to three most recent past races the book holds for the horse of
  // exactly this name, newest first, ready to fill the past-race dialogue:
  // the results recorded since its form was last typed, then that form. The
  // first race carries its day and month; the later ones carry 0, as typed
  // past races do. Empty when the book does not know the horse.
  std::vector<racecard::PastRaceRecord> RecallForm(std::string_view name);

  // The kept races that have no result yet, newest first.
  std::vector<RaceSummary> RacesWithoutResult();
  // Records a race's result: the going, the prize and one finish per runner.
  // The race must be kept and have no result yet.
  void RecordResult(int64_t raceId, const RaceResult& result);

  // Every horse, in byte order of the names, and every race, newest first.
  std::vector<HorseSummary> Horses();
  std::vector<RaceSummary> Races();
  int64_t RaceCount();
  // The kept races a horse ran in, newest first.
  std::vector<HorseRun> HorseRuns(std::string_view name);
  std::optional<KeptRace> Race(int64_t id);
  // Each kept race in the order kept, one at a time, until visit gives false.
  void ForEachRace(const std::function<bool(const KeptRace&)>& visit);

 private:
  explicit FormBook(Connection db) : db_(std::move(db)) {}
  int64_t InsertRace(const racecard::RaceRecord& race, const RaceAnalysis& analysis,
                     std::string_view analysedOn);
  Statement& Cached(const char* sql);
  void ReadRace(int64_t id, KeptRace& kept);

  Connection db_;
  struct CachedStatement {
    const char* sql;
    Statement statement;
  };
  // A deque: a statement in use stays where it is while others are added.
  std::deque<CachedStatement> statements_;
};

}  // namespace book

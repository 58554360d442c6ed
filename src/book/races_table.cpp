/*
 * Adds races to the races table and reads them back as summaries, each with its runner count and
 * whatever result is recorded for it. The summary queries are built from one shared SELECT, so
 * SummaryColumns and ReadSummary serve the whole list, the list without results and a single race
 * alike. A read borrows its statement from sql_, finds the column indexes by name and then steps
 * through the rows. Insert writes the race's own row and returns the number under which the
 * runners and results tables refer to it.
 */
#include "book/races_table.h"

namespace book {

namespace {

constexpr const char* kInsert =
    "INSERT INTO races (analysed_on, race_type, course, day, month, time, furlongs, year) "
    "VALUES (:analysed_on, :race_type, :course, :day, :month, :time, :furlongs, :year)";
// A race's summary: its own columns, its runners counted and its result.
#define TURFOMEX_SUMMARIES                                                               \
  "SELECT r.*, (SELECT count(*) FROM runners c WHERE c.race_id = r.id) AS runner_count," \
  " s.race_id IS NOT NULL AS has_result, coalesce(s.going, 0) AS result_going,"          \
  " coalesce(s.prize, 0) AS result_prize"                                                \
  " FROM races r LEFT JOIN results s ON s.race_id = r.id"
// The id settles races of the same day: of two kept for one date, the one with the higher id comes
// first.
#define TURFOMEX_NEWEST_FIRST " ORDER BY r.year DESC, r.month DESC, r.day DESC, r.id DESC"
constexpr const char* kEverySummary = TURFOMEX_SUMMARIES TURFOMEX_NEWEST_FIRST;
// The left join gives NULL in the columns of s where a race has no result, so this test keeps just
// those races; an inner join would drop them.
constexpr const char* kSummariesWithoutResult =
    TURFOMEX_SUMMARIES " WHERE s.race_id IS NULL" TURFOMEX_NEWEST_FIRST;
constexpr const char* kSummaryOf = TURFOMEX_SUMMARIES " WHERE r.id = ?1";
constexpr const char* kIds = "SELECT id FROM races ORDER BY id";

struct SummaryColumns {
  int id, analysedOn, year, type, course, day, month, time, furlongs, runnerCount, hasResult,
      resultGoing, resultPrize;
  explicit SummaryColumns(const Statement& row)
      : id(row.Column("id")),
        analysedOn(row.Column("analysed_on")),
        year(row.Column("year")),
        type(row.Column("race_type")),
        course(row.Column("course")),
        day(row.Column("day")),
        month(row.Column("month")),
        time(row.Column("time")),
        furlongs(row.Column("furlongs")),
        runnerCount(row.Column("runner_count")),
        hasResult(row.Column("has_result")),
        resultGoing(row.Column("result_going")),
        resultPrize(row.Column("result_prize")) {}
};

RaceSummary ReadSummary(const Statement& row, const SummaryColumns& at) {
  RaceSummary summary;
  summary.id = row.Int(at.id);
  summary.analysedOn = row.Text(at.analysedOn);
  summary.year = row.Int16(at.year);
  // Hurdle and chase are tested by number; a stored number that is neither reads as flat instead
  // of being cast to an enumerator that does not exist.
  const int64_t type = row.Int(at.type);
  summary.type = type == static_cast<int64_t>(racecard::kHurdle)  ? racecard::kHurdle
                 : type == static_cast<int64_t>(racecard::kChase) ? racecard::kChase
                                                                  : racecard::kFlat;
  summary.course = row.Text(at.course);
  summary.day = row.Int16(at.day);
  summary.month = row.Int16(at.month);
  summary.time = row.Text(at.time);
  summary.furlongs = row.Int16(at.furlongs);
  summary.runnerCount = row.Int16(at.runnerCount);
  // A going or prize of 0 can also mean that there is no result, as the query turns NULL into 0;
  // this flag tells the two apart.
  summary.hasResult = row.Int(at.hasResult) != 0;
  summary.resultGoing = row.Int16(at.resultGoing);
  summary.resultPrize = row.Int32(at.resultPrize);
  return summary;
}

}  // namespace

int64_t RacesTable::Insert(const racecard::TypedRace& race, int16_t year,
                           std::string_view analysedOn) {
  InUse insert = sql_.Use(kInsert);
  insert->BindNamed(":analysed_on", analysedOn)
      .BindNamed(":race_type", static_cast<int64_t>(race.type))
      .BindNamed(":course", std::string_view(race.course))
      .BindNamed(":day", int64_t{race.day})
      .BindNamed(":month", int64_t{race.month})
      .BindNamed(":time", std::string_view(race.time))
      .BindNamed(":furlongs", int64_t{race.furlongs})
      .BindNamed(":year", int64_t{year});
  insert->Run();
  // SQLite keeps this number for the connection, not for the statement, so it must be read before
  // another insert runs on the same handle.
  return sqlite3_last_insert_rowid(sql_.db.handle());
}

std::vector<RaceSummary> RacesTable::Summaries(bool withoutResultOnly) {
  InUse select = sql_.Use(withoutResultOnly ? kSummariesWithoutResult : kEverySummary);
  const auto& at = select->Named<SummaryColumns>();
  std::vector<RaceSummary> races;
  while (select->Step()) {
    races.push_back(ReadSummary(*select, at));
  }
  return races;
}

std::optional<RaceSummary> RacesTable::Summary(int64_t id) {
  InUse select = sql_.Use(kSummaryOf);
  const auto& at = select->Named<SummaryColumns>();
  select->Bind(1, id);
  if (!select->Step()) {
    return std::nullopt;
  }
  return ReadSummary(*select, at);
}

std::vector<int64_t> RacesTable::Ids() {
  InUse select = sql_.Use(kIds);
  const int at = select->Column("id");
  std::vector<int64_t> ids;
  while (select->Step()) {
    ids.push_back(select->Int(at));
  }
  return ids;
}

int64_t RacesTable::Count() {
  return sql_.db.QueryInt("SELECT count(*) FROM races");
}

}  // namespace book

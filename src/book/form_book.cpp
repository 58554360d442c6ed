#include "book/form_book.h"

#include <algorithm>
#include <utility>

#include "book/book_date.h"
#include "book/book_file.h"
#include "book/transaction.h"
#include "form/past_race.h"
#include "horse/horse_key.h"
#include "racecard/runner_table.h"

namespace book {

namespace {

constexpr auto kMostRunners = static_cast<std::size_t>(racecard::kMaxRunners);
constexpr auto kMostPastRaces = static_cast<std::size_t>(form::kMostPastRaces);

[[noreturn]] void Refuse(const std::string& path, std::string_view doing, const std::string& why) {
  throw BookError(kDataError, path + ": " + std::string(doing) + ": " + why);
}

// The columns of a RaceSummary, read by ReadSummary from column 0 on.
#define TURFOMEX_SUMMARY_COLUMNS                                                 \
  "r.id, r.analysed_on, r.year, r.race_type, r.course, r.day, r.month, r.time, " \
  "r.furlongs, (SELECT count(*) FROM runners c WHERE c.race_id = r.id), "        \
  "s.race_id IS NOT NULL, coalesce(s.going, 0), coalesce(s.prize, 0)"
#define TURFOMEX_SUMMARY_FROM " FROM races r LEFT JOIN results s ON s.race_id = r.id"
constexpr int kSummaryColumnCount = 13;
#define TURFOMEX_NEWEST_FIRST " ORDER BY r.year DESC, r.month DESC, r.day DESC, r.id DESC"

RaceSummary ReadSummary(const Statement& row) {
  RaceSummary summary;
  summary.id = row.Int(0);
  summary.analysedOn = row.Text(1);
  summary.year = row.Int16(2);
  const int64_t type = row.Int(3);
  summary.type = type == static_cast<int64_t>(racecard::kHurdle)  ? racecard::kHurdle
                 : type == static_cast<int64_t>(racecard::kChase) ? racecard::kChase
                                                                  : racecard::kFlat;
  summary.course = row.Text(4);
  summary.day = row.Int16(5);
  summary.month = row.Int16(6);
  summary.time = row.Text(7);
  summary.furlongs = row.Int16(8);
  summary.runnerCount = row.Int16(9);
  summary.hasResult = row.Int(10) != 0;
  summary.resultGoing = row.Int16(11);
  summary.resultPrize = row.Int32(12);
  return summary;
}

// The columns of a past race, read by ReadPastRace from column `first` on.
#define TURFOMEX_PAST_RACE_COLUMNS                                                      \
  "p.day, p.month, p.course, p.furlongs, p.prize, p.going, p.placing, p.sp_numerator, " \
  "p.sp_denominator"

racecard::TypedPastRace ReadPastRace(const Statement& row, int first) {
  racecard::TypedPastRace race;
  race.day = row.Int16(first);
  race.month = row.Int16(first + 1);
  race.course = row.Text(first + 2);
  race.furlongs = row.Int16(first + 3);
  race.prize = row.Int32(first + 4);
  race.going = row.Int16(first + 5);
  race.placing = row.Int16(first + 6);
  race.startingPrice = {row.Int16(first + 7), row.Int16(first + 8)};
  return race;
}

// The columns of a runner and its verdict, read by ReadRunner from `first` on.
#define TURFOMEX_RUNNER_COLUMNS                                                       \
  "u.card, u.name, u.age, u.weight, u.draw, u.price_numerator, u.price_denominator, " \
  "u.rating, u.position, u.forecast, u.going, u.has_record"
constexpr int kRunnerColumnCount = 12;

void ReadRunner(const Statement& row, int first, racecard::TypedRunner& runner,
                RunnerVerdict& verdict) {
  runner.name = row.Text(first + 1);
  runner.age = row.Int16(first + 2);
  runner.weightPounds = row.Int16(first + 3);
  runner.draw = row.Int16(first + 4);
  if (!row.IsNull(first + 5) && !row.IsNull(first + 6)) {
    runner.price = race::Price{row.Int16(first + 5), row.Int16(first + 6)};
  }
  verdict.rating = row.Int16(first + 7);
  verdict.position = row.Int16(first + 8);
  verdict.forecast = row.Text(first + 9);
  verdict.going = row.Text(first + 10);
  verdict.hasPastRace = row.Int(first + 11) != 0;
}

// The columns of a finish, read by ReadFinish from `first` on (all NULL
// when the race has no result).
#define TURFOMEX_FINISH_COLUMNS "f.ran, f.placing, f.sp_numerator, f.sp_denominator"

std::optional<Finish> ReadFinish(const Statement& row, int first) {
  if (row.IsNull(first)) {
    return std::nullopt;
  }
  Finish finish;
  finish.ran = row.Int(first) != 0;
  finish.placing = row.Int16(first + 1);
  finish.startingPrice = {row.Int16(first + 2), row.Int16(first + 3)};
  return finish;
}

constexpr const char* kInsertRace =
    "INSERT INTO races (analysed_on, race_type, course, day, month, time, furlongs, year) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
constexpr const char* kInsertRunner =
    "INSERT INTO runners (race_id, card, name, age, weight, draw, price_numerator, "
    "price_denominator, rating, position, forecast, going, has_record, horse_key) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)";
constexpr const char* kInsertPastRace =
    "INSERT INTO past_races (race_id, card, number, day, month, course, furlongs, prize, going, "
    "placing, sp_numerator, sp_denominator) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)";
constexpr const char* kRunnerForm =
    "SELECT " TURFOMEX_PAST_RACE_COLUMNS
    " FROM past_races p WHERE p.race_id = ?1 AND p.card = ?2 ORDER BY p.number";

}  // namespace

FormBook FormBook::Open(const std::string& path, OpenMode mode) {
  OpenedBook opened = OpenBookFile(path, mode);
  return FormBook(std::move(opened.db), opened.writer);
}

FormBook::FormBook(FormBook&& other) noexcept
    : db_(std::move(other.db_)),
      writer_(std::exchange(other.writer_, 0)),
      statements_(std::move(other.statements_)) {}

FormBook::~FormBook() {
  statements_.clear();
  CloseWriter(db_, writer_);
}

std::string FormBook::CheckWhole() {
  return CheckWholeBook(db_, true);
}

Statement& FormBook::Cached(const char* sql) {
  for (CachedStatement& cached : statements_) {
    if (cached.sql == sql) {
      return cached.statement;
    }
  }
  statements_.push_back({sql, db_.Prepare(sql)});
  return statements_.back().statement;
}

int64_t FormBook::InsertRace(const racecard::TypedRace& race, const KeptVerdicts& analysis,
                             std::string_view analysedOn) {
  constexpr std::string_view kDoing = "cannot keep the race";
  BookDate analysed;
  if (!ParseDate(analysedOn, analysed)) {
    Refuse(path(), kDoing,
           "the day of analysis is not YYYY-MM-DD: \"" + std::string(analysedOn) + "\"");
  }
  if (race.runners.size() > kMostRunners) {
    Refuse(path(), kDoing, "a race has at most 14 runners");
  }
  if (analysis.runners.size() != race.runners.size()) {
    Refuse(path(), kDoing, "the analysis does not have one verdict for each runner");
  }
  {
    InUse insert(Cached(kInsertRace));
    insert->Bind(1, analysedOn)
        .Bind(2, static_cast<int64_t>(race.type))
        .Bind(3, race.course)
        .Bind(4, int64_t{race.day})
        .Bind(5, int64_t{race.month})
        .Bind(6, race.time)
        .Bind(7, int64_t{race.furlongs})
        .Bind(8, int64_t{race.year > 0 ? race.year : RaceYear(race.day, race.month, analysed)});
    insert->Run();
  }
  const int64_t id = sqlite3_last_insert_rowid(db_.handle());
  for (std::size_t i = 0; i < race.runners.size(); ++i) {
    const racecard::TypedRunner& runner = race.runners[i];
    const RunnerVerdict& verdict = analysis.runners[i];
    const auto card = static_cast<int64_t>(i + 1);
    if (runner.form.size() > kMostPastRaces) {
      Refuse(path(), kDoing, "a runner has at most 3 past races");
    }
    InUse insert(Cached(kInsertRunner));
    insert->Bind(1, id)
        .Bind(2, card)
        .Bind(3, runner.name)
        .Bind(4, int64_t{runner.age})
        .Bind(5, int64_t{runner.weightPounds})
        .Bind(6, int64_t{runner.draw});
    if (runner.price) {
      insert->Bind(7, int64_t{runner.price->numerator}).Bind(8, int64_t{runner.price->denominator});
    }
    insert->Bind(9, int64_t{verdict.rating})
        .Bind(10, int64_t{verdict.position})
        .Bind(11, verdict.forecast)
        .Bind(12, verdict.going)
        .Bind(13, int64_t{verdict.hasPastRace ? 1 : 0})
        .Bind(14, horse::HorseKey(runner.name));
    insert->Run();
    for (std::size_t j = 0; j < runner.form.size(); ++j) {
      const racecard::TypedPastRace& past = runner.form[j];
      InUse form(Cached(kInsertPastRace));
      form->Bind(1, id)
          .Bind(2, card)
          .Bind(3, static_cast<int64_t>(j + 1))
          .Bind(4, int64_t{past.day})
          .Bind(5, int64_t{past.month})
          .Bind(6, past.course)
          .Bind(7, int64_t{past.furlongs})
          .Bind(8, int64_t{past.prize})
          .Bind(9, int64_t{past.going})
          .Bind(10, int64_t{past.placing})
          .Bind(11, int64_t{past.startingPrice.numerator})
          .Bind(12, int64_t{past.startingPrice.denominator});
      form->Run();
    }
  }
  return id;
}

int64_t FormBook::KeepRace(const racecard::TypedRace& race, const KeptVerdicts& analysis,
                           std::string_view analysedOn) {
  WriteTransaction transaction(db_);
  const int64_t id = InsertRace(race, analysis, analysedOn);
  transaction.Commit();
  return id;
}

void FormBook::KeepRaces(const std::vector<RaceToKeep>& races) {
  WriteTransaction transaction(db_);
  for (const RaceToKeep& race : races) {
    InsertRace(*race.race, *race.analysis, race.analysedOn);
  }
  transaction.Commit();
}

std::vector<RaceSummary> FormBook::RacesWithoutResult() {
  static constexpr const char* kSql = "SELECT " TURFOMEX_SUMMARY_COLUMNS TURFOMEX_SUMMARY_FROM
                                      " WHERE s.race_id IS NULL" TURFOMEX_NEWEST_FIRST;
  InUse select(Cached(kSql));
  std::vector<RaceSummary> races;
  while (select->Step()) {
    races.push_back(ReadSummary(*select));
  }
  return races;
}

void FormBook::RecordResult(int64_t raceId, const RaceResult& result) {
  constexpr std::string_view kDoing = "cannot record the result";
  const std::string race = "race " + std::to_string(raceId);
  if (result.going < 1 || result.going > 6) {
    Refuse(path(), kDoing, "the going is a number 1 to 6");
  }
  for (const Finish& finish : result.finishes) {
    if (finish.ran &&
        (finish.placing < 0 ||
         !form::AreUsableOdds(finish.startingPrice.numerator, finish.startingPrice.denominator))) {
      Refuse(path(), kDoing,
             "a placing is 0 or more and a starting price two numbers, neither negative, not "
             "both 0");
    }
  }
  WriteTransaction transaction(db_);
  {
    static constexpr const char* kSql =
        "SELECT (SELECT count(*) FROM races WHERE id = ?1), "
        "(SELECT count(*) FROM runners WHERE race_id = ?1), "
        "(SELECT count(*) FROM results WHERE race_id = ?1)";
    InUse select(Cached(kSql));
    select->Bind(1, raceId);
    select->Step();
    if (select->Int(0) == 0) {
      Refuse(path(), kDoing, "there is no " + race + " in the book");
    }
    if (select->Int(2) != 0) {
      Refuse(path(), kDoing, race + " already has a result");
    }
    if (select->Int(1) != static_cast<int64_t>(result.finishes.size())) {
      Refuse(path(), kDoing,
             race + " has " + std::to_string(select->Int(1)) + " runners, not " +
                 std::to_string(result.finishes.size()));
    }
  }
  {
    static constexpr const char* kSql =
        "INSERT INTO results (race_id, going, prize) VALUES (?1, ?2, ?3)";
    InUse insert(Cached(kSql));
    insert->Bind(1, raceId).Bind(2, int64_t{result.going}).Bind(3, int64_t{result.prize});
    insert->Run();
  }
  for (std::size_t i = 0; i < result.finishes.size(); ++i) {
    static constexpr const char* kSql =
        "INSERT INTO finishes (race_id, card, ran, placing, sp_numerator, sp_denominator) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
    const Finish& finish = result.finishes[i];
    InUse insert(Cached(kSql));
    insert->Bind(1, raceId)
        .Bind(2, static_cast<int64_t>(i + 1))
        .Bind(3, int64_t{finish.ran ? 1 : 0})
        .Bind(4, int64_t{finish.ran ? finish.placing : 0})
        .Bind(5, int64_t{finish.ran ? finish.startingPrice.numerator : 0})
        .Bind(6, int64_t{finish.ran ? finish.startingPrice.denominator : 0});
    insert->Run();
  }
  transaction.Commit();
}

std::vector<HorseSummary> FormBook::Horses() {
  static constexpr const char* kSql =
      "SELECT min(name), count(DISTINCT race_id) FROM runners GROUP BY horse_key ORDER BY 1";
  InUse select(Cached(kSql));
  std::vector<HorseSummary> horses;
  while (select->Step()) {
    horses.push_back({select->Text(0), select->Int(1)});
  }
  return horses;
}

std::vector<RaceSummary> FormBook::Races() {
  static constexpr const char* kSql =
      "SELECT " TURFOMEX_SUMMARY_COLUMNS TURFOMEX_SUMMARY_FROM TURFOMEX_NEWEST_FIRST;
  InUse select(Cached(kSql));
  std::vector<RaceSummary> races;
  while (select->Step()) {
    races.push_back(ReadSummary(*select));
  }
  return races;
}

int64_t FormBook::RaceCount() {
  return db_.QueryInt("SELECT count(*) FROM races");
}

std::vector<HorseRun> FormBook::HorseRuns(std::string_view name) {
  static constexpr const char* kSql =
      "SELECT " TURFOMEX_SUMMARY_COLUMNS ", " TURFOMEX_RUNNER_COLUMNS ", " TURFOMEX_FINISH_COLUMNS
      " FROM runners u JOIN races r ON r.id = u.race_id"
      " LEFT JOIN results s ON s.race_id = r.id"
      " LEFT JOIN finishes f ON f.race_id = u.race_id AND f.card = u.card"
      " WHERE u.horse_key = ?1" TURFOMEX_NEWEST_FIRST ", u.card";
  std::vector<std::pair<HorseRun, int64_t>> runs;  // with the card number
  {
    InUse select(Cached(kSql));
    select->Bind(1, horse::HorseKey(name));
    while (select->Step()) {
      HorseRun run;
      run.race = ReadSummary(*select);
      ReadRunner(*select, kSummaryColumnCount, run.runner, run.verdict);
      run.finish = ReadFinish(*select, kSummaryColumnCount + kRunnerColumnCount);
      runs.emplace_back(std::move(run), select->Int(kSummaryColumnCount));
    }
  }
  std::vector<HorseRun> result;
  for (auto& [run, card] : runs) {
    InUse form(Cached(kRunnerForm));
    form->Bind(1, run.race.id).Bind(2, card);
    while (form->Step()) {
      run.runner.form.push_back(ReadPastRace(*form, 0));
    }
    result.push_back(std::move(run));
  }
  return result;
}

void FormBook::ReadRace(int64_t id, KeptRace& kept) {
  {
    static constexpr const char* kSql =
        "SELECT " TURFOMEX_SUMMARY_COLUMNS TURFOMEX_SUMMARY_FROM " WHERE r.id = ?1";
    InUse select(Cached(kSql));
    select->Bind(1, id);
    if (!select->Step()) {
      return;
    }
    kept.summary = ReadSummary(*select);
  }
  const RaceSummary& summary = kept.summary;
  kept.race = {summary.type, summary.course,   summary.day, summary.month,
               summary.time, summary.furlongs, {}};
  {
    static constexpr const char* kSql =
        "SELECT " TURFOMEX_RUNNER_COLUMNS " FROM runners u WHERE u.race_id = ?1 ORDER BY u.card";
    InUse select(Cached(kSql));
    select->Bind(1, id);
    while (select->Step()) {
      racecard::TypedRunner runner;
      RunnerVerdict verdict;
      ReadRunner(*select, 0, runner, verdict);
      kept.race.runners.push_back(std::move(runner));
      kept.analysis.runners.push_back(std::move(verdict));
    }
  }
  {
    static constexpr const char* kSql =
        "SELECT p.card, " TURFOMEX_PAST_RACE_COLUMNS
        " FROM past_races p WHERE p.race_id = ?1 ORDER BY p.card, p.number";
    InUse select(Cached(kSql));
    select->Bind(1, id);
    while (select->Step()) {
      const int64_t card = select->Int(0);
      if (card >= 1 && card <= static_cast<int64_t>(kept.race.runners.size())) {
        kept.race.runners[static_cast<std::size_t>(card - 1)].form.push_back(
            ReadPastRace(*select, 1));
      }
    }
  }
  if (summary.hasResult) {
    RaceResult result;
    {
      static constexpr const char* kSql = "SELECT going, prize FROM results WHERE race_id = ?1";
      InUse select(Cached(kSql));
      select->Bind(1, id);
      if (select->Step()) {
        result.going = select->Int16(0);
        result.prize = select->Int32(1);
      }
    }
    static constexpr const char* kSql =
        "SELECT " TURFOMEX_FINISH_COLUMNS " FROM finishes f WHERE f.race_id = ?1 ORDER BY f.card";
    InUse select(Cached(kSql));
    select->Bind(1, id);
    while (select->Step()) {
      result.finishes.push_back(*ReadFinish(*select, 0));
    }
    kept.result = std::move(result);
  }
}

std::optional<KeptRace> FormBook::Race(int64_t id) {
  KeptRace kept;
  ReadRace(id, kept);
  if (kept.summary.id == 0) {
    return std::nullopt;
  }
  return kept;
}

void FormBook::ForEachRace(const std::function<bool(const KeptRace&)>& visit) {
  std::vector<int64_t> ids;
  {
    static constexpr const char* kSql = "SELECT id FROM races ORDER BY id";
    InUse select(Cached(kSql));
    while (select->Step()) {
      ids.push_back(select->Int(0));
    }
  }
  for (int64_t id : ids) {
    KeptRace kept;
    ReadRace(id, kept);
    if (!visit(kept)) {
      return;
    }
  }
}

}  // namespace book

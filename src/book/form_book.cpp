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

// A kept race's summary: its own columns and its result's, as every query
// of summaries names them.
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
#define TURFOMEX_SUMMARY_SELECT                                                                \
  "SELECT r.id AS id, r.analysed_on AS analysed_on, r.year AS year, r.race_type AS race_type," \
  " r.course AS course, r.day AS day, r.month AS month, r.time AS time,"                       \
  " r.furlongs AS furlongs,"                                                                   \
  " (SELECT count(*) FROM runners c WHERE c.race_id = r.id) AS runner_count,"                  \
  " s.race_id IS NOT NULL AS has_result, coalesce(s.going, 0) AS result_going,"                \
  " coalesce(s.prize, 0) AS result_prize"
#define TURFOMEX_SUMMARY_FROM " FROM races r LEFT JOIN results s ON s.race_id = r.id"
#define TURFOMEX_NEWEST_FIRST " ORDER BY r.year DESC, r.month DESC, r.day DESC, r.id DESC"

RaceSummary ReadSummary(const Statement& row, const SummaryColumns& at) {
  RaceSummary summary;
  summary.id = row.Int(at.id);
  summary.analysedOn = row.Text(at.analysedOn);
  summary.year = row.Int16(at.year);
  const int64_t type = row.Int(at.type);
  summary.type = type == racecard::kHurdle  ? racecard::kHurdle
                 : type == racecard::kChase ? racecard::kChase
                                            : racecard::kFlat;
  summary.course = row.Text(at.course);
  summary.day = row.Int16(at.day);
  summary.month = row.Int16(at.month);
  summary.time = row.Text(at.time);
  summary.furlongs = row.Int16(at.furlongs);
  summary.runnerCount = row.Int16(at.runnerCount);
  summary.hasResult = row.Int(at.hasResult) != 0;
  summary.resultGoing = row.Int16(at.resultGoing);
  summary.resultPrize = row.Int32(at.resultPrize);
  return summary;
}

// A past race typed for a runner, by the names of the table's columns.
struct PastRaceColumns {
  int day, month, course, furlongs, prize, going, placing, spNumerator, spDenominator;
  explicit PastRaceColumns(const Statement& row)
      : day(row.Column("day")),
        month(row.Column("month")),
        course(row.Column("course")),
        furlongs(row.Column("furlongs")),
        prize(row.Column("prize")),
        going(row.Column("going")),
        placing(row.Column("placing")),
        spNumerator(row.Column("sp_numerator")),
        spDenominator(row.Column("sp_denominator")) {}
};

racecard::PastRaceRecord ReadPastRace(const Statement& row, const PastRaceColumns& at) {
  racecard::PastRaceRecord race;
  race.day = row.Int16(at.day);
  race.month = row.Int16(at.month);
  race.course = row.Text(at.course);
  race.furlongs = row.Int16(at.furlongs);
  race.prize = row.Int32(at.prize);
  race.going = row.Int16(at.going);
  race.placing = row.Int16(at.placing);
  race.startingPrice = {row.Int16(at.spNumerator), row.Int16(at.spDenominator)};
  return race;
}

// A runner and its verdict, by the names of the table's columns (the
// verdict's going as verdict_going where a result's going is beside it).
struct RunnerColumns {
  int card, name, age, weight, draw, priceNumerator, priceDenominator, rating, position, forecast,
      going, hasRecord;
  explicit RunnerColumns(const Statement& row)
      : card(row.Column("card")),
        name(row.Column("name")),
        age(row.Column("age")),
        weight(row.Column("weight")),
        draw(row.Column("draw")),
        priceNumerator(row.Column("price_numerator")),
        priceDenominator(row.Column("price_denominator")),
        rating(row.Column("rating")),
        position(row.Column("position")),
        forecast(row.Column("forecast")),
        going(row.Column("verdict_going")),
        hasRecord(row.Column("has_record")) {}
};
#define TURFOMEX_RUNNER_SELECT                                                        \
  "u.card AS card, u.name AS name, u.age AS age, u.weight AS weight, u.draw AS draw," \
  " u.price_numerator AS price_numerator, u.price_denominator AS price_denominator,"  \
  " u.rating AS rating, u.position AS position, u.forecast AS forecast,"              \
  " u.going AS verdict_going, u.has_record AS has_record"

void ReadRunner(const Statement& row, const RunnerColumns& at, racecard::RunnerRecord& runner,
                RunnerVerdict& verdict) {
  runner.name = row.Text(at.name);
  runner.age = row.Int16(at.age);
  runner.weightPounds = row.Int16(at.weight);
  runner.draw = row.Int16(at.draw);
  if (!row.IsNull(at.priceNumerator) && !row.IsNull(at.priceDenominator)) {
    runner.price = racecard::Odds{row.Int16(at.priceNumerator), row.Int16(at.priceDenominator)};
  }
  verdict.rating = row.Int16(at.rating);
  verdict.position = row.Int16(at.position);
  verdict.forecast = row.Text(at.forecast);
  verdict.going = row.Text(at.going);
  verdict.hasRecord = row.Int(at.hasRecord) != 0;
}

// A runner's finish, by the names of the table's columns (all NULL when the
// race has no result).
struct FinishColumns {
  int ran, placing, spNumerator, spDenominator;
  explicit FinishColumns(const Statement& row)
      : ran(row.Column("ran")),
        placing(row.Column("placing")),
        spNumerator(row.Column("sp_numerator")),
        spDenominator(row.Column("sp_denominator")) {}
};
#define TURFOMEX_FINISH_SELECT                                          \
  "f.ran AS ran, f.placing AS placing, f.sp_numerator AS sp_numerator," \
  " f.sp_denominator AS sp_denominator"

std::optional<Finish> ReadFinish(const Statement& row, const FinishColumns& at) {
  if (row.IsNull(at.ran)) {
    return std::nullopt;
  }
  Finish finish;
  finish.ran = row.Int(at.ran) != 0;
  finish.placing = row.Int16(at.placing);
  finish.startingPrice = {row.Int16(at.spNumerator), row.Int16(at.spDenominator)};
  return finish;
}

// A kept runner's race, runner and finish, as a horse's listing reads them.
struct HorseRunColumns {
  SummaryColumns summary;
  RunnerColumns runner;
  FinishColumns finish;
  explicit HorseRunColumns(const Statement& row) : summary(row), runner(row), finish(row) {}
};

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
    "SELECT * FROM past_races WHERE race_id = ?1 AND card = ?2 ORDER BY number";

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

int64_t FormBook::InsertRace(const racecard::RaceRecord& race, const KeptVerdicts& analysis,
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
        .Bind(2, int64_t{race.type})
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
    const racecard::RunnerRecord& runner = race.runners[i];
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
        .Bind(13, int64_t{verdict.hasRecord ? 1 : 0})
        .Bind(14, horse::HorseKey(runner.name));
    insert->Run();
    for (std::size_t j = 0; j < runner.form.size(); ++j) {
      const racecard::PastRaceRecord& past = runner.form[j];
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

int64_t FormBook::KeepRace(const racecard::RaceRecord& race, const KeptVerdicts& analysis,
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
  static constexpr const char* kSql = TURFOMEX_SUMMARY_SELECT TURFOMEX_SUMMARY_FROM
      " WHERE s.race_id IS NULL" TURFOMEX_NEWEST_FIRST;
  InUse select(Cached(kSql));
  const auto& at = select->Named<SummaryColumns>();
  std::vector<RaceSummary> races;
  while (select->Step()) {
    races.push_back(ReadSummary(*select, at));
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
        "SELECT (SELECT count(*) FROM races WHERE id = ?1) AS races, "
        "(SELECT count(*) FROM runners WHERE race_id = ?1) AS runners, "
        "(SELECT count(*) FROM results WHERE race_id = ?1) AS results";
    struct Counts {
      int races, runners, results;
      explicit Counts(const Statement& row)
          : races(row.Column("races")),
            runners(row.Column("runners")),
            results(row.Column("results")) {}
    };
    InUse select(Cached(kSql));
    const auto& at = select->Named<Counts>();
    select->Bind(1, raceId);
    select->Step();
    if (select->Int(at.races) == 0) {
      Refuse(path(), kDoing, "there is no " + race + " in the book");
    }
    if (select->Int(at.results) != 0) {
      Refuse(path(), kDoing, race + " already has a result");
    }
    const int64_t runners = select->Int(at.runners);
    if (runners != static_cast<int64_t>(result.finishes.size())) {
      Refuse(path(), kDoing,
             race + " has " + std::to_string(runners) + " runners, not " +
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
      "SELECT min(name) AS name, count(DISTINCT race_id) AS races FROM runners"
      " GROUP BY horse_key ORDER BY 1";
  struct HorseColumns {
    int name, races;
    explicit HorseColumns(const Statement& row)
        : name(row.Column("name")), races(row.Column("races")) {}
  };
  InUse select(Cached(kSql));
  const auto& at = select->Named<HorseColumns>();
  std::vector<HorseSummary> horses;
  while (select->Step()) {
    horses.push_back({select->Text(at.name), select->Int(at.races)});
  }
  return horses;
}

std::vector<RaceSummary> FormBook::Races() {
  static constexpr const char* kSql =
      TURFOMEX_SUMMARY_SELECT TURFOMEX_SUMMARY_FROM TURFOMEX_NEWEST_FIRST;
  InUse select(Cached(kSql));
  const auto& at = select->Named<SummaryColumns>();
  std::vector<RaceSummary> races;
  while (select->Step()) {
    races.push_back(ReadSummary(*select, at));
  }
  return races;
}

int64_t FormBook::RaceCount() {
  return db_.QueryInt("SELECT count(*) FROM races");
}

std::vector<HorseRun> FormBook::HorseRuns(std::string_view name) {
  static constexpr const char* kSql =
      TURFOMEX_SUMMARY_SELECT ", " TURFOMEX_RUNNER_SELECT ", " TURFOMEX_FINISH_SELECT
                              " FROM runners u JOIN races r ON r.id = u.race_id"
                              " LEFT JOIN results s ON s.race_id = r.id"
                              " LEFT JOIN finishes f ON f.race_id = u.race_id AND f.card = u.card"
                              " WHERE u.horse_key = ?1" TURFOMEX_NEWEST_FIRST ", u.card";
  std::vector<std::pair<HorseRun, int64_t>> runs;  // with the card number
  {
    InUse select(Cached(kSql));
    const auto& at = select->Named<HorseRunColumns>();
    select->Bind(1, horse::HorseKey(name));
    while (select->Step()) {
      HorseRun run;
      run.race = ReadSummary(*select, at.summary);
      ReadRunner(*select, at.runner, run.runner, run.verdict);
      run.finish = ReadFinish(*select, at.finish);
      runs.emplace_back(std::move(run), select->Int(at.runner.card));
    }
  }
  std::vector<HorseRun> result;
  for (auto& [run, card] : runs) {
    InUse form(Cached(kRunnerForm));
    const auto& at = form->Named<PastRaceColumns>();
    form->Bind(1, run.race.id).Bind(2, card);
    while (form->Step()) {
      run.runner.form.push_back(ReadPastRace(*form, at));
    }
    result.push_back(std::move(run));
  }
  return result;
}

void FormBook::ReadRace(int64_t id, KeptRace& kept) {
  {
    static constexpr const char* kSql =
        TURFOMEX_SUMMARY_SELECT TURFOMEX_SUMMARY_FROM " WHERE r.id = ?1";
    InUse select(Cached(kSql));
    const auto& at = select->Named<SummaryColumns>();
    select->Bind(1, id);
    if (!select->Step()) {
      return;
    }
    kept.summary = ReadSummary(*select, at);
  }
  const RaceSummary& summary = kept.summary;
  kept.race = {summary.type, summary.course,   summary.day, summary.month,
               summary.time, summary.furlongs, {}};
  {
    static constexpr const char* kSql =
        "SELECT " TURFOMEX_RUNNER_SELECT " FROM runners u WHERE u.race_id = ?1 ORDER BY u.card";
    InUse select(Cached(kSql));
    const auto& at = select->Named<RunnerColumns>();
    select->Bind(1, id);
    while (select->Step()) {
      racecard::RunnerRecord runner;
      RunnerVerdict verdict;
      ReadRunner(*select, at, runner, verdict);
      kept.race.runners.push_back(std::move(runner));
      kept.analysis.runners.push_back(std::move(verdict));
    }
  }
  {
    static constexpr const char* kSql =
        "SELECT * FROM past_races WHERE race_id = ?1 ORDER BY card, number";
    struct FormColumns {
      int card;
      PastRaceColumns race;
      explicit FormColumns(const Statement& row) : card(row.Column("card")), race(row) {}
    };
    InUse select(Cached(kSql));
    const auto& at = select->Named<FormColumns>();
    select->Bind(1, id);
    while (select->Step()) {
      const int64_t card = select->Int(at.card);
      if (card >= 1 && card <= static_cast<int64_t>(kept.race.runners.size())) {
        kept.race.runners[static_cast<std::size_t>(card - 1)].form.push_back(
            ReadPastRace(*select, at.race));
      }
    }
  }
  if (summary.hasResult) {
    RaceResult result;
    {
      static constexpr const char* kSql = "SELECT going, prize FROM results WHERE race_id = ?1";
      struct ResultColumns {
        int going, prize;
        explicit ResultColumns(const Statement& row)
            : going(row.Column("going")), prize(row.Column("prize")) {}
      };
      InUse select(Cached(kSql));
      const auto& at = select->Named<ResultColumns>();
      select->Bind(1, id);
      if (select->Step()) {
        result.going = select->Int16(at.going);
        result.prize = select->Int32(at.prize);
      }
    }
    static constexpr const char* kSql = "SELECT * FROM finishes WHERE race_id = ?1 ORDER BY card";
    InUse select(Cached(kSql));
    const auto& at = select->Named<FinishColumns>();
    select->Bind(1, id);
    while (select->Step()) {
      result.finishes.push_back(*ReadFinish(*select, at));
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
    const int at = select->Column("id");
    while (select->Step()) {
      ids.push_back(select->Int(at));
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

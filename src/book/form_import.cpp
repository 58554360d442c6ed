// FormBook's import of results files' races, each run kept once, and the
// reading of them back a race at a time.
#include <utility>

#include "book/form_book.h"
#include "horse/horse_key.h"
#include "book/runs_of_horse.h"
#include "book/transaction.h"

namespace book {

namespace {

constexpr const char* kInsertRun =
    "INSERT OR IGNORE INTO imported_runs (year, month, day, off_time, course, horse, surface,"
    " country, british, kind, furlongs, going, value, field_size, placing, finished, dead_heat,"
    " sp_numerator, sp_denominator, age, weight, draw, horse_id, horse_name, horse_key)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18,"
    " ?19, ?20, ?21, ?22, ?23, ?24, ?25)";
constexpr const char* kEveryRun =
    "SELECT year, month, day, off_time, course, surface, country, british, kind, furlongs, going,"
    " value, field_size, placing, finished, dead_heat, sp_numerator, sp_denominator, age, weight,"
    " draw, horse_id, horse_name, horse_key"
    " FROM imported_runs ORDER BY year, month, day, off_time, course, placing = 0, placing, id";

int64_t Flag(bool value) {
  return value ? 1 : 0;
}

}  // namespace

FormBook::Import::Import(FormBook& formBook) : book_(&formBook) {
  book_->db_.Execute("BEGIN IMMEDIATE");
  open_ = true;
}

FormBook::Import::Import(Import&& other) noexcept
    : book_(other.book_), open_(std::exchange(other.open_, false)), summary_(other.summary_) {}

FormBook::Import::~Import() {
  if (open_ && book_->db_.InTransaction()) {
    sqlite3_exec(book_->db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

FormBook::Import FormBook::BeginImport() {
  return Import(*this);
}

void FormBook::Import::Add(const ImportedRace& race) {
  InUse insert(book_->Cached(kInsertRun));
  for (const ImportedRun& run : race.runs) {
    insert->Bind(1, int64_t{race.date.year})
        .Bind(2, int64_t{race.date.month})
        .Bind(3, int64_t{race.date.day})
        .Bind(4, race.offTime)
        .Bind(5, race.course)
        .Bind(6, HorseIdentity(run.horseId, run.horseName))
        .Bind(7, int64_t{static_cast<int16_t>(race.surface)})
        .Bind(8, race.country)
        .Bind(9, Flag(race.british))
        .Bind(10, int64_t{static_cast<int16_t>(race.kind)})
        .Bind(11, int64_t{race.furlongs})
        .Bind(12, int64_t{race.going})
        .Bind(13, int64_t{race.value})
        .Bind(14, int64_t{race.fieldSize})
        .Bind(15, int64_t{run.placing})
        .Bind(16, Flag(run.finished))
        .Bind(17, Flag(run.deadHeat))
        .Bind(18, int64_t{run.startingPrice.numerator})
        .Bind(19, int64_t{run.startingPrice.denominator})
        .Bind(20, int64_t{run.age})
        .Bind(21, int64_t{run.weightPounds})
        .Bind(22, int64_t{run.draw})
        .Bind(23, run.horseId)
        .Bind(24, run.horseName)
        .Bind(25, run.horseKey.empty() ? horse::HorseKey(run.horseName) : run.horseKey);
    insert->Run();
    if (sqlite3_changes(book_->db_.handle()) > 0) {
      ++summary_.added;
    } else {
      ++summary_.alreadyThere;
    }
  }
}

ImportSummary FormBook::Import::Commit() {
  book_->db_.Execute("COMMIT");
  open_ = false;
  return summary_;
}

ImportSummary FormBook::ImportRaces(const std::vector<ImportedRace>& races) {
  Import import = BeginImport();
  for (const ImportedRace& race : races) {
    import.Add(race);
  }
  return import.Commit();
}

int64_t FormBook::ImportedRunCount() {
  return db_.QueryInt("SELECT count(*) FROM imported_runs");
}

void FormBook::ForEachResultRace(const std::function<bool(const ImportedRace&)>& visit) {
  // A statement of its own: visit may use the book meanwhile.
  Statement select = db_.Prepare(kEveryRun);
  ImportedRace race;
  bool started = false;
  while (select.Step()) {
    const BookDate date{select.Int16(0), select.Int16(1), select.Int16(2)};
    std::string offTime = select.Text(3);
    std::string course = select.Text(4);
    const bool sameRace = started && date.year == race.date.year && date.month == race.date.month &&
                          date.day == race.date.day && offTime == race.offTime &&
                          course == race.course;
    if (!sameRace) {
      if (started && !visit(race)) {
        return;
      }
      race = {};
      started = true;
      race.date = date;
      race.offTime = std::move(offTime);
      race.course = std::move(course);
      race.surface = static_cast<Surface>(select.Int16(5));
      race.country = select.Text(6);
      race.british = select.Int(7) != 0;
      race.kind = static_cast<RaceKind>(select.Int16(8));
      race.furlongs = select.Int16(9);
      race.going = select.Int16(10);
      race.value = select.Int32(11);
      race.fieldSize = select.Int16(12);
    }
    ImportedRun run;
    run.placing = select.Int16(13);
    run.finished = select.Int(14) != 0;
    run.deadHeat = select.Int(15) != 0;
    run.startingPrice = {select.Int16(16), select.Int16(17)};
    run.age = select.Int16(18);
    run.weightPounds = select.Int16(19);
    run.draw = select.Int16(20);
    run.horseId = select.Text(21);
    run.horseName = select.Text(22);
    run.horseKey = select.Text(23);
    race.runs.push_back(std::move(run));
  }
  if (started) {
    visit(race);
  }
}

}  // namespace book

/*
 * Writes fitted models as rows and reads back the newest row of a kind. Insert only adds, so
 * earlier models of the same kind stay, and Latest picks among them by row id. The two counts in
 * fittedOn are stored with the model, so a caller can compare them with the book's present counts.
 */
#include "book/models_table.h"

#include <string>

namespace book {

namespace {

constexpr const char* kInsert =
    "INSERT INTO models (kind, first_race, last_race, races, imported_runs, recorded_results,"
    " fitted_at, model) VALUES (:kind, :first_race, :last_race, :races, :imported_runs,"
    " :recorded_results, :fitted_at, :model)";
// The highest id wins, not the latest fitted_at: of rows 3 and 5 of one kind, row 5 is read
// whatever their times.
constexpr const char* kLatest = "SELECT * FROM models WHERE kind = ?1 ORDER BY id DESC LIMIT 1";

struct ModelColumns {
  int firstRace, lastRace, races, importedRuns, recordedResults, fittedAt, model;
  explicit ModelColumns(const Statement& row)
      : firstRace(row.Column("first_race")),
        lastRace(row.Column("last_race")),
        races(row.Column("races")),
        importedRuns(row.Column("imported_runs")),
        recordedResults(row.Column("recorded_results")),
        fittedAt(row.Column("fitted_at")),
        model(row.Column("model")) {}
};

// Text that does not parse gives a default BookDate, not an error; returning a fresh one drops
// anything ParseDate may have written.
BookDate DateOrZero(const std::string& text) {
  BookDate date;
  if (!ParseDate(text, date)) {
    return {};
  }
  return date;
}

}  // namespace

void ModelsTable::Insert(const StoredModel& model) {
  InUse insert = sql_.Use(kInsert);
  // The chain stays one expression through Run, so the date strings made for it live until the row
  // is written.
  insert->BindNamed(":kind", std::string_view(model.kind))
      .BindNamed(":first_race", std::string_view(DateText(model.firstRace)))
      .BindNamed(":last_race", std::string_view(DateText(model.lastRace)))
      .BindNamed(":races", int64_t{model.races})
      .BindNamed(":imported_runs", model.fittedOn.importedRuns)
      .BindNamed(":recorded_results", model.fittedOn.recordedResults)
      .BindNamed(":fitted_at", std::string_view(model.fittedAt))
      .BindNamed(":model", std::string_view(model.text))
      .Run();
}

std::optional<StoredModel> ModelsTable::Latest(std::string_view kind) {
  InUse select = sql_.Use(kLatest);
  const auto& at = select->Named<ModelColumns>();
  select->Bind(1, kind);
  if (!select->Step()) {
    return std::nullopt;
  }
  StoredModel model;
  model.kind = std::string(kind);
  model.firstRace = DateOrZero(select->Text(at.firstRace));
  model.lastRace = DateOrZero(select->Text(at.lastRace));
  model.races = select->Int32(at.races);
  model.fittedOn = {select->Int(at.importedRuns), select->Int(at.recordedResults)};
  model.fittedAt = select->Text(at.fittedAt);
  model.text = select->Text(at.model);
  return model;
}

}  // namespace book

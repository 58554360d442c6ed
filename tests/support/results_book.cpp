/*
 * Translates races of a results file into the form book's own types and loads a whole file as one
 * import. ImportResultsFile converts and adds the races one at a time as the reader yields them.
 * It commits after the loop, once the reader's status and refused count have been checked, so a
 * failure throws before Commit is reached.
 */
#include "support/results_book.h"

#include <stdexcept>

#include "resultsfile/results_reader.h"

namespace testing_support {

book::ImportedRace ToImportedRace(const resultsfile::ResultRace& race) {
  book::ImportedRace imported;
  imported.date = {race.year, race.month, race.day};
  imported.course = race.course;
  // Any surface other than all-weather is kept as turf.
  imported.surface = race.surface == resultsfile::Surface::kAllWeather ? book::Surface::kAllWeather
                                                                       : book::Surface::kTurf;
  imported.country = race.country;
  imported.british = race.british;
  // Minutes since midnight become a padded "HH:MM": 845 gives 14 and 5, hence "14:05".
  const std::string hours = std::to_string(race.offMinutes / 60);
  const std::string minutes = std::to_string(race.offMinutes % 60);
  imported.offTime =
      (hours.size() < 2 ? "0" : "") + hours + ":" + (minutes.size() < 2 ? "0" : "") + minutes;
  // There is no default, so a kind added to the reader needs a case here or imported.kind keeps
  // its initial value.
  switch (race.kind) {
    case resultsfile::RaceKind::kFlat:
      imported.kind = book::RaceKind::kFlat;
      break;
    case resultsfile::RaceKind::kHurdle:
      imported.kind = book::RaceKind::kHurdle;
      break;
    case resultsfile::RaceKind::kChase:
      imported.kind = book::RaceKind::kChase;
      break;
    case resultsfile::RaceKind::kBumper:
      imported.kind = book::RaceKind::kBumper;
      break;
  }
  imported.furlongs = race.furlongs;
  imported.going = race.going;
  imported.value = race.value;
  imported.fieldSize = race.fieldSize;
  for (const resultsfile::ResultRun& run : race.runs) {
    book::ImportedRun kept;
    kept.placing = run.placing;
    kept.finished = run.finished;
    kept.deadHeat = run.deadHeat;
    // A run without a starting price is stored as 0/1, the same as a real price of 0/1 would be.
    kept.startingPrice = run.startingPrice.value_or(racecard::Odds{0, 1});
    kept.age = run.age;
    kept.weightPounds = run.weightPounds;
    kept.draw = run.draw;
    kept.horseId = run.horseId;
    kept.horseName = run.horseName;
    kept.horseKey = run.horseKey;
    imported.runs.push_back(std::move(kept));
  }
  return imported;
}

int64_t ImportResultsFile(const std::string& path, book::FormBook& formBook) {
  resultsfile::ResultsReader reader(path);
  // Checked before BeginImport, so a file that cannot be opened starts no import.
  if (!reader.Open()) {
    throw std::runtime_error(reader.FailureMessage());
  }
  book::FormBook::Import import = formBook.BeginImport();
  while (const std::optional<resultsfile::ResultRace> race = reader.NextRace()) {
    import.Add(ToImportedRace(*race));
  }
  // An empty result ends the loop after a read failure as well as at the end of the file, so the
  // status tells them apart. Refused rows are counted, and a single one fails the file; the first
  // recorded fault is preferred as the message.
  if (reader.Status() == resultsfile::ReadStatus::kReadFailed || reader.Counts().refused > 0) {
    throw std::runtime_error(
        path + ": " +
        (reader.FirstFaults().empty() ? reader.FailureMessage() : reader.FirstFaults().front()));
  }
  import.Commit();
  return reader.Counts().runs;
}

}  // namespace testing_support

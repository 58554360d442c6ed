/*
 * Turns each race the results reader groups from the rows into a DeclaredRace, the shape a
 * racecard's race has, and hands it to CardRaceOf, which accepts, refuses or leaves it out.
 * ReadDeclarationsCsv gathers the accepted races, the counts of what was left out, and the faults
 * of rows and races alike. CsvKindOf tells what a content is by opening a reader on it, once the
 * cheap look of MayBeCsv has not ruled it out.
 */
#include "racecards/declarations_csv.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "race/off_time.h"
#include "race/race_kind.h"
#include "racecards/declared_race.h"
#include "resultsfile/results_reader.h"
#include "text/one_line.h"

namespace racecards {

namespace {

constexpr std::string_view kGzipMagic = "\x1f\x8b";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The course as a file writes it, with its marks: "LINGFIELD PARK (AW)",
// "LEOPARDSTOWN (IRE)".
std::string CourseText(const resultsfile::ResultRace& race) {
  std::string text = race.course;
  if (race.surface == race::Surface::kAllWeather) {
    text += " (AW)";
  }
  if (race.country != "GB") {
    text += " (" + race.country + ")";
  }
  return text;
}

// The off on the 12-hour clock without am or pm: 810 minutes is "1:30".
std::string OffText(int16_t minutes) {
  return race::CardTimeText(race::OffTime{minutes}, ':');
}

// The race type as a racecard writes it.
const char* TypeText(resultsfile::RaceKind kind) {
  switch (kind) {
    case resultsfile::RaceKind::kHurdle:
      return "Hurdle";
    case resultsfile::RaceKind::kChase:
      return "Chase";
    case resultsfile::RaceKind::kBumper:
      return "NH Flat";
    case resultsfile::RaceKind::kFlat:
      break;
  }
  // kFlat breaks out to here, so that every path returns a text.
  return "Flat";
}

// A run holds 0 for a number not given, which becomes no value here: a weight of 0 reaches
// CardRaceOf as a missing field, not as a weight out of range.
std::optional<int64_t> GivenOf(int16_t value) {
  return value > 0 ? std::optional<int64_t>(value) : std::nullopt;
}

DeclaredRace DeclaredOf(const resultsfile::ResultRace& race, resultsfile::Layout layout) {
  DeclaredRace declared;
  declared.course = CourseText(race);
  declared.date = resultsfile::DateText(race);
  declared.offTime = OffText(race.offMinutes);
  declared.distance = std::to_string(race.furlongs);
  declared.type = TypeText(race.kind);
  declared.region = race.country;
  declared.raceId = race.raceId;
  // A refusal quotes these names for an age or weight at fault, so they follow the layout of the
  // file.
  if (layout == resultsfile::Layout::kScraper) {
    declared.fields = {"age", "lbs or wgt"};
  } else {
    declared.fields = {"Age", "Weight or WeightInPounds"};
  }
  for (const resultsfile::ResultRun& run : race.runs) {
    DeclaredRunner runner;
    runner.name = run.horseName;
    runner.age = GivenOf(run.age);
    runner.pounds = GivenOf(run.weightPounds);
    runner.draw = GivenOf(run.draw);
    runner.number = GivenOf(run.cardNumber);
    runner.nonRunner = run.nonRunner;
    runner.line = run.line;
    declared.runners.push_back(std::move(runner));
  }
  return declared;
}

}  // namespace

bool MayBeCsv(std::string_view first) {
  // Compressed bytes have no first line to look at, so gzip is a maybe that CsvKindOf settles by
  // opening it.
  if (first.starts_with(kGzipMagic)) {
    return true;
  }
  // A race file's TOML starts with a comment, a table or a key = value.
  std::string_view line = first.substr(0, first.find('\n'));
  // Left in place, the mark would hide a '#' or '[' behind it from the tests below.
  if (line.starts_with(kByteOrderMark)) {
    line.remove_prefix(kByteOrderMark.size());
  }
  return !line.starts_with('#') && !line.starts_with('[') &&
         line.find(',') != std::string_view::npos;
}

CsvKind CsvKindOf(std::string_view content) {
  if (!MayBeCsv(content)) {
    return CsvKind::kNone;
  }
  resultsfile::ResultsReader reader("", content, resultsfile::HeaderMode::kResultsOrDeclarations);
  if (!reader.Open()) {
    return CsvKind::kNone;
  }
  return reader.Declarations() ? CsvKind::kDeclarations : CsvKind::kResults;
}

CardsRead ReadDeclarationsCsv(std::string_view content, std::string_view fileName, bool abroad) {
  CardsRead read;
  const std::string name = text::OneLineShown(fileName);
  resultsfile::ResultsReader reader(name, content, resultsfile::HeaderMode::kResultsOrDeclarations);
  // The faults in the order of their lines: a race is refused once its
  // last row is read, after faults of rows further on.
  std::vector<std::pair<int64_t, std::string>> faults;
  // The callback holds faults and reader by reference; both live until the reading is done.
  reader.OnFault([&](const resultsfile::RowFault& fault) {
    faults.emplace_back(fault.line, text::OneLineShown(reader.FaultMessage(fault)));
  });
  if (!reader.Open()) {
    read.faults.push_back(text::OneLineShown(reader.FailureMessage()));
    return read;
  }
  while (std::optional<resultsfile::ResultRace> race = reader.NextRace()) {
    const DeclaredRace declared = DeclaredOf(*race, reader.FileLayout());
    Reading reading = CardRaceOf(declared, abroad);
    if (const auto* refused = std::get_if<Refused>(&reading)) {
      const int64_t line = refused->line != 0 ? refused->line : race->runs.front().line;
      faults.emplace_back(line, name + ":" + std::to_string(line) + ": " + RaceLabel(declared) +
                                    ": " + text::OneLineShown(refused->why));
    } else if (const auto* leftOut = std::get_if<LeftOut>(&reading)) {
      ++(*leftOut == LeftOut::kAbroad ? read.leftOut.abroad : read.leftOut.bumpers);
    } else {
      Read& taken = std::get<Read>(reading);
      read.leftOut.nonRunners += taken.nonRunners;
      read.races.push_back(std::move(taken.race));
    }
  }
  // Stable, so that faults of the same line keep the order they were found in.
  std::stable_sort(faults.begin(), faults.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [line, fault] : faults) {
    read.faults.push_back(std::move(fault));
  }
  // Asked once the loop has ended: the failure goes after the sorted faults, and the races read
  // before it stay in the answer.
  if (reader.Status() == resultsfile::ReadStatus::kReadFailed) {
    read.faults.push_back(text::OneLineShown(reader.FailureMessage()));
  }
  return read;
}

}  // namespace racecards

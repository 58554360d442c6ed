// DeclaredRace: a race of a day's cards as a card file declares it, its
// values as the file writes them, and CardRaceOf, which reads them by the
// rules of `import` (the course names, race kinds, off times, distances and
// horse keys of results files: one rule each) into the race a race file
// would give, or says why the race is left out or refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "racecards/card_race.h"

namespace racecards {

struct DeclaredRunner {
  std::string name;  // as the card writes it, "Sea Bird (FR)"
  std::optional<int64_t> age;
  std::optional<int64_t> pounds;  // the weight carried
  std::optional<int64_t> draw;    // none when the card gives no draw
  std::optional<int64_t> number;  // on the card
  bool nonRunner = false;
  int64_t line = 0;  // the line of the file it was read from; 0 when none
};

// The names a file gives the fields a message names.
struct FieldNames {
  const char* age = "age";
  const char* weight = "lbs";
};

struct DeclaredRace {
  std::string course;    // "Lingfield (AW)"
  std::string date;      // "2026-06-20"
  std::string offTime;   // "1:30", the 12-hour clock without am or pm
  std::string distance;  // furlongs, "8", "10.5", or a distance text, "1m2f"
  std::string type;      // "Flat", "Hurdle", "Chase", "NH Flat"
  std::string region;    // "GB", "IRE", ...; empty when not given
  std::string raceId;    // empty when not given
  std::string raceName;  // empty when not given
  std::vector<DeclaredRunner> runners;
  FieldNames fields;
};

enum class LeftOut { kAbroad, kBumper };

// Why a race is refused: "distance_f \"0\" is no distance".
struct Refused {
  std::string why;
  int64_t line = 0;  // the line of the runner refused, when it has one
};

// The race, with nonRunners counting the runners left out of it.
struct Read {
  CardRace race;
  int nonRunners = 0;
};

using Reading = std::variant<Read, LeftOut, Refused>;

// Races abroad (a region other than GB, or a course import takes to be
// abroad) are left out unless abroad; bumpers always, a hurdle race named
// as one included. The field names the messages use are those of the
// scraper's racecards JSON but for those of declared.fields.
Reading CardRaceOf(const DeclaredRace& declared, bool abroad);

// The name a message gives a race: "Ascot 1:30 on 2026-06-20 (race_id 123)".
std::string RaceLabel(const DeclaredRace& declared);

}  // namespace racecards

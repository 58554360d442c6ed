// ResultRace and ResultRun: a race of a results file and the runs of the
// horses that took part in it, as plain data in the program's own terms
// (course as a punter types it, going codes 1 to 6, whole furlongs, starting
// prices as two numbers), with the key that names a run whichever file or
// layout it came from.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "race/race_kind.h"
#include "racecard/typed_race.h"

namespace resultsfile {

using race::RaceKind;
using race::Surface;

struct ResultRun {
  int64_t line = 0;            // line of the file where the runner's row starts, from 1
  std::string horseId;         // the file's own id of the horse; empty when it has none
  std::string horseName;       // as in the file: "Never Dark (GB)"
  std::string horseKey;        // "NEVER DARK": upper case, blanks single, suffix removed
  std::string suffix;          // "GB"; empty when the name has none
  int16_t placing = 0;         // 1, 2, 3, ...; 0 did not finish or disqualified
  bool deadHeat = false;       // shares its placing with another runner
  bool finished = true;        // completed the course (a disqualified horse did)
  bool disqualified = false;   // placed 0 by the stewards
  int16_t age = 0;             // 0 when not given
  int16_t weightPounds = 0;    // stones * 14 + pounds; 0 when not given
  int16_t draw = 0;            // stall; 0 when not given
  int16_t cardNumber = 0;      // the runner's number on the card; 0 when not given
  int32_t prize = 0;           // this runner's prize in whole pounds
  int16_t officialRating = 0;  // 0 when not given or not readable
  // Lengths behind the winner, in tenths (0 the winner); none when not given
  // or not readable.
  std::optional<int16_t> beatenTenths;
  std::optional<race::Price> startingPrice;  // none when the file gives no price
  // A declarations file's runner marked a non-runner (a results file's
  // non-runners are no runs and left out).
  bool nonRunner = false;
  friend bool operator==(const ResultRun&, const ResultRun&) = default;
};

struct ResultRace {
  int16_t year = 0;
  int16_t month = 0;
  int16_t day = 0;
  int16_t offMinutes = 0;  // the off, in minutes after midnight (24-hour)
  std::string course;      // as a punter types it: "KEMPTON", "LINGFIELD PARK"
  Surface surface = Surface::kTurf;
  std::string country;  // "GB", "IRE", "FR", ...
  bool british = true;  // country is GB
  RaceKind kind = RaceKind::kFlat;
  int16_t furlongs = 0;  // whole furlongs, a half dropped
  int16_t going = 0;     // going code, 1 Firm to 6 Heavy
  // The winner's prize in whole pounds (with no run placed 1, the largest
  // prize of the race); 0 when the file has none.
  int32_t value = 0;
  int16_t fieldSize = 0;  // the runners that ran: the file's "ran", else the runs
  std::string raceId;     // the file's own id of the race; empty when it has none
  int16_t raceClass = 0;  // 1 to 7; 0 when the file gives none
  // A jumps race run from stalls or under two miles: the file's race type is
  // in doubt, so the race is form for later races but not rated itself.
  bool doubtfulKind = false;
  std::vector<ResultRun> runs;  // in the order of the file
  friend bool operator==(const ResultRace&, const ResultRace&) = default;
};

// What names a run: the race (date, course, off) and the horse, by its name
// without suffix, so that the same run read from either layout, or from two
// files, has the same key.
struct RunKey {
  int16_t year = 0;
  int16_t month = 0;
  int16_t day = 0;
  int16_t offMinutes = 0;
  std::string course;
  std::string horseKey;
  friend auto operator<=>(const RunKey&, const RunKey&) = default;
};

RunKey KeyOf(const ResultRace& race, const ResultRun& run);

// The off as the dialogue and the report show a time, on the 12-hour clock
// with a point: 810 minutes (13:30) is "1.30", 725 (12:05) is "12.05", 660
// (11:00) is "11.00".
std::string OffTimeText(int16_t offMinutes);

// The date as "YYYY-MM-DD".
std::string DateText(const ResultRace& race);

}  // namespace resultsfile

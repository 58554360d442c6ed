// RaceRuns and HorseRun: a race of a results or declarations file and the
// runs of the horses in it, as the results reader and the racecards reader
// produce it, the form book keeps and reads it back, and the backtest rates
// it. The values are the program's own: the course as a punter types it,
// going codes 1 to 6, whole furlongs, starting prices as two numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "race/price.h"
#include "race/race_date.h"
#include "race/race_kind.h"

namespace race {

struct HorseRun {
  int64_t line = 0;            // line of the file where the runner's row starts, from 1
  std::string horseId;         // the file's own id of the horse; empty when it has none
  std::string horseName;       // as in the file, with its suffix: "Never Dark (GB)"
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
  // Lengths behind the winner, in tenths (0 the winner); -1 when not given
  // or not readable.
  int16_t beatenTenths = -1;
  std::optional<Price> startingPrice;  // none when the file gives no price
  // A declarations file's runner marked a non-runner (a results file's
  // non-runners are no runs and left out).
  bool nonRunner = false;
  friend bool operator==(const HorseRun&, const HorseRun&) = default;
};

struct RaceRuns {
  int16_t year = 0;
  int16_t month = 0;
  int16_t day = 0;
  int16_t offMinutes = 0;  // the off, in minutes after midnight (24-hour)
  std::string course;      // as a punter types it: "KEMPTON", "LINGFIELD PARK"
  Surface surface = Surface::kTurf;
  std::string country = "GB";  // "GB", "IRE", "FR", ...
  bool british = true;         // country is GB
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
  // In the order of the file as a reader gives them; in card order (see
  // book::BeforeOnCard) as the form book gives them back.
  std::vector<HorseRun> runs;

  RaceDate Date() const { return {year, month, day}; }
  void SetDate(const RaceDate& date) {
    year = date.year;
    month = date.month;
    day = date.day;
  }
  friend bool operator==(const RaceRuns&, const RaceRuns&) = default;
};

}  // namespace race

// The races of a results file as the form book keeps them: one ImportedRace
// per race, with one ImportedRun per horse that ran in it. The values are the
// book's own, ready to offer as form: the course as a punter types it, the
// distance in whole furlongs, the going code and the starting price as the
// dialogue takes them. Reading a file into these is the import command's
// work; keeping them, once each, is the book's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "book/book_date.h"
#include "race/race_kind.h"
#include "racecard/typed_race.h"

namespace book {

// The kinds of race a results file holds and the surfaces, as race::RaceKind
// and race::Surface number them.
using race::RaceKind;
using race::Surface;

struct ImportedRun {
  int16_t placing = 0;    // 1, 2, 3, ...; 0 did not finish or was disqualified
  bool finished = true;   // false: pulled up, fell, unseated, ...
  bool deadHeat = false;  // the placing is shared
  race::Price startingPrice;
  int16_t age = 0;
  int16_t weightPounds = 0;
  int16_t draw = 0;            // 0 when none
  int16_t cardNumber = 0;      // the number on the card; 0 when the file gave none
  std::string horseId;         // the file's own id of the horse; may be empty
  std::string horseName;       // as in the file, with its suffix: "Never Dark (GB)"
  std::string horseKey;        // HorseKey(horseName): "NEVER DARK"
  int16_t officialRating = 0;  // 0 when the file gave none
  // Lengths behind the winner in tenths (0 the winner); -1 when the file gave
  // none.
  int16_t beatenTenths = -1;
  friend bool operator==(const ImportedRun&, const ImportedRun&) = default;
};

// Card order, as a results file gives it or not: by card number, runs
// without one after; then by draw, runs without one after; then by horse
// key, then horse id. Nothing known only at or after the off (the placing,
// the price, the order of a file's rows) decides it.
bool BeforeOnCard(const ImportedRun& a, const ImportedRun& b);

struct ImportedRace {
  BookDate date;
  std::string course;  // as a punter types it: "LINGFIELD PARK"
  Surface surface = Surface::kTurf;
  std::string country = "GB";
  bool british = true;
  std::string offTime;  // 24-hour HH:MM
  RaceKind kind = RaceKind::kFlat;
  int16_t furlongs = 0;  // whole furlongs, a half dropped
  int16_t going = 0;     // going code 1 (Firm) to 6 (Heavy)
  int32_t value = 0;     // the winner's prize in whole pounds; 0 when not known
  int16_t fieldSize = 0;
  std::string raceId;         // the file's own id of the race; empty when it gave none
  int16_t raceClass = 0;      // 1 to 7; 0 when the file gave none
  bool doubtfulKind = false;  // a jumps race from stalls or under two miles: not rated
  // In card order: by card number, then (where the files gave none) by
  // draw, then by horse key; never in an order the result could decide.
  std::vector<ImportedRun> runs;
  friend bool operator==(const ImportedRace&, const ImportedRace&) = default;
};

// What an import added: runs new to the book, runs it held already as they
// are, and runs it held that the file corrects (a race is known by the
// file's race id, else by its date, off time and course; a run within it by
// the horse's id where both have one, else by its HorseKey).
struct ImportSummary {
  int64_t added = 0;
  int64_t alreadyThere = 0;
  int64_t changed = 0;  // runs the book held that the file corrects
  ImportSummary& operator+=(const ImportSummary& other) {
    added += other.added;
    alreadyThere += other.alreadyThere;
    changed += other.changed;
    return *this;
  }
};

}  // namespace book

// The races of results files as the form book keeps them: one ImportedRace
// per race, with one ImportedRun per horse that ran in it, in card order,
// and what an import added to the book. Reading a file into these is the
// import command's work; keeping them, once each, is the book's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "book/book_date.h"
#include "race/race_kind.h"
#include "race/race_runs.h"

namespace book {

// The kinds of race a results file holds and the surfaces, as race::RaceKind
// and race::Surface number them.
using race::RaceKind;
using race::Surface;

// A kept race and its runs are the program's one model of them
// (race/race_runs.h), by the book's names. A run kept without a starting
// price reads back without one (the import prices every run it keeps, see
// commands/import/unpriced_runs.h).
using ImportedRun = race::HorseRun;
using ImportedRace = race::RaceRuns;

// Card order, as a results file gives it or not: by card number, runs
// without one after; then by draw, runs without one after; then by horse
// key, then horse id. Nothing known only at or after the off (the placing,
// the price, the order of a file's rows) decides it.
bool BeforeOnCard(const ImportedRun& a, const ImportedRun& b);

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

// The form book's schema and its versions. A book is an SQLite database whose
// application_id says TURFOMEX and whose user_version is its schema version.
// A new book is made by running every step from version 0, an older book by
// running the steps it lacks; the caller holds one transaction around them.
//
// Version 1: races, their runners with the analysis, the past races typed.
// Version 2: the year each race is run in, and results (a race's going and
//            prize, each runner's finish).
// Version 3: each runner's horse key (its name without suffix or letter case),
//            the runs imported from results files, and the programs that have
//            the book open for writing (so that one that ended uncleanly is
//            noticed); years recounted so that a race is on or before 14
//            days after its day of analysis.
// Version 4: the chance models fitted on the book's results, each with what
//            it was fitted on.
// Version 5: each imported run's race id, card number and whether its race's
//            kind is in doubt; a horse without an id known by its key (not its
//            name as spelt), each run once (copies of a run merged), and the
//            keys each horse ran under.
// Version 6: each runner's verdict stored as numbers, the forecast price as
//            its numerator and denominator, the going as its code, each NULL
//            when the verdict has none (they were texts, "5/2" and "Good to
//            Soft").
#pragma once

#include <cstdint>
#include <string>

#include "book/sqlite_connection.h"

namespace book {

// "TFMX" read as a big-endian 32-bit number, as SQLite's header keeps it.
inline constexpr int32_t kApplicationId = 0x54464D58;
inline constexpr int64_t kSchemaVersion = 6;

// The index of imported runs by horse key and horse (as version 5 has it),
// which a large import drops and makes again once its runs are in: quicker
// than adding each run to it.
inline constexpr const char* kDropRunsByHorseKey = "DROP INDEX imported_runs_by_horse";
inline constexpr const char* kMakeRunsByHorseKey =
    "CREATE INDEX imported_runs_by_horse ON imported_runs(horse_key, horse)";

// Runs the steps from fromVersion up to toVersion (this program's, unless a
// test makes a book as an older program did) and sets application_id and
// user_version; the caller's transaction holds them.
void UpgradeSchema(Connection& db, int64_t fromVersion, int64_t toVersion = kSchemaVersion);

// What is wrong with the tables and columns the program uses in a book of
// this version ("its table \"results\" is missing", "its table
// \"past_races\" has no column \"furlongs\""), or empty when all are there.
std::string SchemaFault(Connection& db, int64_t version);

}  // namespace book

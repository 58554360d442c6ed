// The form book's schema and its versions. A book is an SQLite database whose
// application_id says TURFOMEX and whose user_version is its schema version.
// A new book is made by running every step from version 0, an older book by
// running the steps it lacks; the caller holds one transaction around them.
//
// Version 1: races, their runners with the analysis, the past races typed.
// Version 2: the year each race is run in, and results (a race's going and
//            prize, each runner's finish).
#pragma once

#include <cstdint>

#include "book/sqlite_connection.h"

namespace book {

// "TFMX" read as a big-endian 32-bit number, as SQLite's header keeps it.
inline constexpr int32_t kApplicationId = 0x54464D58;
inline constexpr int64_t kSchemaVersion = 2;

// Runs the steps from fromVersion up to kSchemaVersion and sets
// application_id and user_version; the caller's transaction holds them.
void UpgradeSchema(Connection& db, int64_t fromVersion);

// The name of a table that a book of this version must have and lacks, or
// nullptr when all are there.
const char* MissingTable(Connection& db, int64_t version);

}  // namespace book

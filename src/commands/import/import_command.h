// The import command: `turfomex import [--book FILE] FILE...` reads results
// files into the form book, each file in one transaction, so that a kill
// leaves a file's runs all in the book or none of them. Importing is safe to
// repeat: the book keeps each run once. A summary line per file on out says
// how many runs were new, already there and left out, and why, and (only
// when there are some) the runs corrected, the runs without a price, the
// weights whose pounds disagreed and the jumps races of doubtful type; rows
// that cannot be used are named on err as FILE:LINE (the first twenty of a
// file, then a count) and the rest of the file is imported. A file name is
// shown with '?' for a control character. A book the command made is
// removed again when a file was refused and nothing was imported into it.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "requests/import_request.h"

namespace commands::import {

// How many faults of a file are named before the rest are counted.
inline constexpr int64_t kFaultsNamed = 20;
// Progress is shown each time a file has this many more rows read.
inline constexpr int64_t kProgressRows = 10000;

// Runs the command and gives its exit status: 0 when every row was imported
// or deliberately left out (a void race, a non-runner), 65 when a row or a
// file's header was refused, 66 when a file cannot be read, 74 when out
// failed, the worst of them winning (status/worse_status.h); or the book's
// status (65, 74) when the book cannot be used, which ends the command.
int RunImport(const requests::ImportRequest& command, std::ostream& out, std::ostream& err);

}  // namespace commands::import

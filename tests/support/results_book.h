// A results file read into a form book through the book's own API, the way
// the import command keeps its races: for the tests and benchmarks that need
// a book of imported runs.
#pragma once

#include <cstdint>
#include <string>

#include "book/form_book.h"
#include "book/imported_race.h"
#include "resultsfile/result_race.h"

namespace testing_support {

// A race of a results file as the book keeps it.
book::ImportedRace ToImportedRace(const resultsfile::ResultRace& race);

// Reads every race of the results file at path into the book, in one
// transaction; gives the runs read. Throws std::runtime_error when the file
// cannot be read or a row is refused.
int64_t ImportResultsFile(const std::string& path, book::FormBook& formBook);

}  // namespace testing_support

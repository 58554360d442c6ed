// A race of a results file as the form book keeps it, with one horse in it:
// for the tests that fill a book by its import before running the binary.
#pragma once

#include <cstdint>
#include <string>

#include "book/book_date.h"
#include "book/imported_race.h"

namespace testing_support {

// The horse (named as a results file names it, "Never Dark (GB)") placed at
// the course on the date: 10 furlongs on Good to Soft, worth 6000, at 7/2,
// off at 14:30 in Britain (in Ireland when british is false); id is the
// file's own id of the horse, empty when the file gives none.
book::ImportedRace ImportedRun(const book::BookDate& date, const std::string& course,
                               int16_t placing, const std::string& horse,
                               const std::string& id = "", bool british = true);

}  // namespace testing_support

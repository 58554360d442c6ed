// A results file read into a form book in process, each race priced as the
// import command prices it (PriceUnpricedRuns): for the tests and
// benchmarks that need a book of imported runs without the binary.
#pragma once

#include <cstdint>
#include <string>

#include "book/form_book.h"

namespace testing_support {

// Reads every race of the results file at path into the book, in one
// transaction; gives the runs read. Throws std::runtime_error when the file
// cannot be read or a row is refused.
int64_t ImportResultsFile(const std::string& path, book::FormBook& formBook);

}  // namespace testing_support

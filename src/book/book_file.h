// Opening a form book's file safely. The file is first looked at without
// writing: its first bytes must be SQLite's, and a read-only connection
// checks that it is a TURFOMEX book of a version this program reads. Only then
// is it opened for writing and, when older, upgraded in one transaction. A
// missing book is made only where asked for, and never in a missing folder.
#pragma once

#include <string>

#include "book/form_book.h"
#include "book/sqlite_connection.h"

namespace book {

// The connection to a checked book, set up (busy timeout, foreign keys and,
// for writing, WAL with synchronous commits). Throws BookError.
Connection OpenBookFile(const std::string& path, OpenMode mode);

}  // namespace book

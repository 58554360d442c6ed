// Opening a form book's file safely. The file is first looked at without
// writing: its first bytes must be SQLite's, and a read-only connection
// checks that it is a TURFOMEX book of a version this program reads, with
// every table and column the program uses; a book to be written is then
// read page by page (SQLite's quick_check) and refused when damaged. Only
// then is it opened for writing and, when older, upgraded in one
// transaction. A missing book is made only where asked for, and never in a
// missing folder. A book only to be read whose folder cannot take the
// journal's shared memory (a copy on read-only media) is read as an
// unchanging file.
//
// A program that opens the book for writing says so in the book (a row of
// its writers) and takes the row away when it closes the book. A row left by
// a program that is no longer running means it ended uncleanly, in the middle
// of a change or not: the next program to open the book for writing first
// reads the whole file (SQLite's integrity_check) and refuses a damaged book.
// Otherwise the whole file is checked only when asked (CheckWholeBook), and
// damage anywhere else is found by SQLite when it reads the page.
#pragma once

#include <string>

#include "book/form_book.h"
#include "book/sqlite_connection.h"

namespace book {

struct OpenedBook {
  Connection db;
  int64_t writer = 0;  // the row of the book's writers that is this one; 0 for reading
};

// The connection to a checked book, set up (busy timeout, foreign keys and,
// for writing, WAL with synchronous commits). Throws BookError.
OpenedBook OpenBookFile(const std::string& path, OpenMode mode);

// Takes away the writer's row; what fails is left (the next writer then
// checks the book, which costs only time).
void CloseWriter(Connection& db, int64_t writer) noexcept;

// Reads the whole book and gives what SQLite found wrong, or empty when it is
// sound: its quick_check, or, thorough, its integrity_check (which also
// matches every index with its table).
std::string CheckWholeBook(Connection& db, bool thorough);

}  // namespace book

// BookSql: the form book's connection with its statements prepared once,
// which every table of the book reads and writes through. A statement is
// found by the address of its SQL text, so each is a constant of its table.
#pragma once

#include <deque>

#include "book/sqlite_connection.h"
#include "book/transaction.h"

namespace book {

class StatementCache {
 public:
  Statement& Of(const Connection& db, const char* sql);
  void Clear() { statements_.clear(); }

 private:
  struct Cached {
    const char* sql;
    Statement statement;
  };
  // A deque: a statement in use stays where it is while others are added.
  std::deque<Cached> statements_;
};

struct BookSql {
  Connection& db;
  StatementCache& statements;
  // The statement of that SQL, ready to use (reset however its use ends).
  InUse Use(const char* sql) { return InUse(statements.Of(db, sql)); }
};

}  // namespace book

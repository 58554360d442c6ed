// WriteTransaction and InUse: the form book's two guards. A change to the
// book is one transaction that anything short of Commit rolls back; a
// cached statement is reset however its use ends.
#pragma once

#include "book/sqlite_connection.h"

namespace book {

// One change to the book: BEGIN IMMEDIATE takes the write lock at once (a
// second writer waits its busy timeout there), and anything short of Commit
// rolls the whole change back.
class WriteTransaction {
 public:
  explicit WriteTransaction(Connection& db) : db_(db) { db_.Execute("BEGIN IMMEDIATE"); }
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;
  ~WriteTransaction() {
    if (!committed_ && db_.InTransaction()) {
      sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
  }
  void Commit() {
    db_.Execute("COMMIT");
    committed_ = true;
  }

 private:
  Connection& db_;
  bool committed_ = false;
};

// Resets a cached statement however its use ends.
class InUse {
 public:
  explicit InUse(Statement& statement) : statement_(statement) {}
  InUse(const InUse&) = delete;
  InUse& operator=(const InUse&) = delete;
  ~InUse() { statement_.Reset(); }
  Statement* operator->() { return &statement_; }
  Statement& operator*() { return statement_; }

 private:
  Statement& statement_;
};

}  // namespace book

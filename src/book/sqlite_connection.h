// A thin RAII layer over SQLite's C API: one open database connection and its
// prepared statements. Values reach SQL only through Bind; SQL text never
// holds one. A statement's columns are read by their names: a reader's
// numbers for them are looked up once a statement (Statement::Named), so a
// query may list its columns in any order. Every failure becomes a BookError
// naming the book's file.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "book/book_error.h"

namespace book {

// The exit status for a failed SQLite call: 65 for a damaged or foreign
// file, 74 for everything the disk, the permissions or the locks refused.
int StatusOfSqliteCode(int code);

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql, const std::string& path);
  Statement(Statement&&) noexcept = default;
  Statement& operator=(Statement&&) noexcept = default;

  // Indexes are 1-based, as in SQL's ?1, ?2, ...
  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, std::string_view text);
  // The same without SQLite's copy: text must stay as it is until the
  // statement is reset.
  Statement& BindKept(int index, std::string_view text);
  Statement& Bind(int index, std::nullopt_t);
  template <typename T>
  Statement& Bind(int index, const std::optional<T>& value) {
    return value ? Bind(index, *value) : Bind(index, std::nullopt);
  }
  // The same by the parameter's name (":race_id"), for statements run a few
  // times each; those run for every row take their Parameter numbers once.
  template <typename T>
  Statement& BindNamed(std::string_view parameter, const T& value) {
    return Bind(Parameter(parameter), value);
  }

  // Steps once: true when a row is ready, false when the statement is done.
  bool Step();
  // Steps to the end, for statements that give no rows.
  void Run();
  // Ready for the next use: the last result is dropped, bindings cleared.
  void Reset();

  int64_t Int(int column) const;
  int16_t Int16(int column) const;
  int32_t Int32(int column) const;
  std::string Text(int column) const;
  // The same without a copy, good until the statement steps or is reset.
  std::string_view TextView(int column) const;
  bool IsNull(int column) const;

  // The number of the column of that name (its AS name, else the table's);
  // a statement without one throws BookError.
  int Column(std::string_view name) const;
  // The number of the parameter of that name (":year"), to Bind; a
  // statement without one throws BookError.
  int Parameter(std::string_view name) const;
  // The numbers of a reader's columns (or a writer's parameters), a Columns
  // built from this statement (each a Column or Parameter lookup) the first
  // time it is asked for and kept with it.
  template <typename Columns>
  const Columns& Named() {
    if (namedTag_ != &kNamedTag<Columns>) {
      named_ = std::make_shared<const Columns>(*this);
      namedTag_ = &kNamedTag<Columns>;
    }
    return *static_cast<const Columns*>(named_.get());
  }

 private:
  template <typename Columns>
  static constexpr char kNamedTag = 0;
  struct Finalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
  };
  [[noreturn]] void Fail(int code) const;

  sqlite3* db_;
  std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
  const std::string* path_;
  std::shared_ptr<const void> named_;  // the Columns of Named, of type namedTag_
  const char* namedTag_ = nullptr;
};

class Connection {
 public:
  // Opens path with SQLite's open flags. A failure throws BookError.
  Connection(const std::string& path, int flags);
  // The same, opening `name` (an SQLite URI, with SQLITE_OPEN_URI among the
  // flags) while messages name path.
  Connection(const std::string& path, int flags, const std::string& name);
  Connection(Connection&&) noexcept = default;
  Connection& operator=(Connection&&) noexcept = default;

  // Runs SQL that holds no values (schema, pragmas, transaction control).
  void Execute(const char* sql);
  Statement Prepare(std::string_view sql) const { return Statement(db_.get(), sql, *path_); }
  // The single integer that a pragma or a count gives.
  int64_t QueryInt(const char* sql);

  sqlite3* handle() const { return db_.get(); }
  const std::string& path() const { return *path_; }
  bool InTransaction() const { return sqlite3_get_autocommit(db_.get()) == 0; }

  [[noreturn]] void Fail(int code, std::string_view doing) const;

 private:
  struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  };
  // Held on the heap so that statements may keep a pointer to it across moves.
  std::unique_ptr<std::string> path_;
  std::unique_ptr<sqlite3, Closer> db_;
};

// The message for a failed call: "FILE: what was being done: why".
std::string SqliteMessage(const std::string& path, std::string_view doing, sqlite3* db, int code);

}  // namespace book

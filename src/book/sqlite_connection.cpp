/*
 * Wraps SQLite's C calls so that each failure they check becomes a BookError with an exit status
 * and a message that starts with the book's path. A Connection opens the database and prepares
 * Statements; a Statement is bound, stepped, read by column and reset before its next use. Both
 * classes send failed codes through their own Fail, which joins StatusOfSqliteCode and
 * SqliteMessage. A Statement borrows the database handle and the path string, so its Connection
 * must outlive it.
 */
#include "book/sqlite_connection.h"

#include <limits>

namespace book {

int StatusOfSqliteCode(int code) {
  // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE, 2067, is 8 *
  // 256 + 19 and masks to 19, SQLITE_CONSTRAINT. Connections are opened with extended codes on, so
  // without the mask such a code would fall to the default.
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
    case SQLITE_CONSTRAINT:
    case SQLITE_TOOBIG:
      return kDataError;
    default:
      return kIoError;
  }
}

std::string SqliteMessage(const std::string& path, std::string_view doing, sqlite3* db, int code) {
  std::string why;
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
      why = "the book is damaged";
      break;
    case SQLITE_NOTADB:
      why = "not a form book (not an SQLite database)";
      break;
    case SQLITE_READONLY:
      why = "the book is read-only";
      break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      why = "another program held the book for too long";
      break;
    case SQLITE_FULL:
      why = "the disk is full";
      break;
    case SQLITE_CANTOPEN:
      why = "cannot open the book's file";
      break;
    // why stays empty, and the message then carries SQLite's words alone.
    default:
      break;
  }
  // SQLite's own words say which call failed, and why in more detail.
  const char* detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  // detail points to text SQLite owns, which a later call on db may overwrite, so it is copied
  // into the message here. A full disk ends as "the disk is full (database or disk is full)".
  std::string message = path + ": " + std::string(doing) + ": ";
  if (why.empty()) {
    message += detail;
  } else {
    message += why + " (" + detail + ")";
  }
  return message;
}

Statement::Statement(sqlite3* db, std::string_view sql, const std::string& path)
    : db_(db), path_(&path) {
  sqlite3_stmt* stmt = nullptr;
  // The length is passed, so sql need not end in a nul. No tail pointer is asked for: only the
  // first statement in sql is compiled.
  const int code = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  // Owned before the check, so that the handle is released if Fail throws out of the constructor.
  stmt_.reset(stmt);
  if (code != SQLITE_OK) {
    Fail(code);
  }
}

void Statement::Fail(int code) const {
  throw BookError(StatusOfSqliteCode(code),
                  SqliteMessage(*path_, "cannot use the book", db_, code));
}

Statement& Statement::Bind(int index, int64_t value) {
  // SQLite refuses an index outside the statement's parameters, and a statement that has been
  // stepped but not reset.
  const int code = sqlite3_bind_int64(stmt_.get(), index, value);
  if (code != SQLITE_OK) {
    Fail(code);
  }
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT: SQLite takes its own copy, so text may go away.
  const int code = sqlite3_bind_text64(stmt_.get(), index, text.data(), text.size(),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
  if (code != SQLITE_OK) {
    Fail(code);
  }
  return *this;
}

// SQLITE_STATIC makes SQLite hold only the pointer and read the text while it steps. Reset lets go
// of it by clearing the bindings.
Statement& Statement::BindKept(int index, std::string_view text) {
  const int code =
      sqlite3_bind_text64(stmt_.get(), index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (code != SQLITE_OK) {
    Fail(code);
  }
  return *this;
}

Statement& Statement::Bind(int index, std::nullopt_t) {
  const int code = sqlite3_bind_null(stmt_.get(), index);
  if (code != SQLITE_OK) {
    Fail(code);
  }
  return *this;
}

bool Statement::Step() {
  const int code = sqlite3_step(stmt_.get());
  if (code == SQLITE_ROW) {
    return true;
  }
  if (code == SQLITE_DONE) {
    return false;
  }
  // Any code but a row or the end throws, a lock timeout included. Fail does not return, so no
  // value is needed after it.
  Fail(code);
}

// Rows, if there are any, are passed over. When Step throws, the Reset here is not reached; an
// InUse around the statement does it instead.
void Statement::Run() {
  while (Step()) {
  }
  Reset();
}

void Statement::Reset() {
  // The result is ignored because sqlite3_reset repeats the error of the last step, which Step has
  // already thrown. Resetting alone would keep the old bindings, hence the second call, which
  // makes them NULL.
  sqlite3_reset(stmt_.get());
  sqlite3_clear_bindings(stmt_.get());
}

// Columns count from 0, though Bind's indexes count from 1. A NULL reads as 0, so IsNull is needed
// to tell the two apart.
int64_t Statement::Int(int column) const {
  return sqlite3_column_int64(stmt_.get(), column);
}

namespace {

// For int16_t, 40000 becomes 32767 and -40000 becomes -32768; a bare cast would turn 40000 into
// -25536.
template <typename T>
T Narrow(int64_t value) {
  // Values outside the field's range can only come from a book written by
  // hand; they are clamped rather than wrapped.
  if (value > std::numeric_limits<T>::max()) {
    return std::numeric_limits<T>::max();
  }
  if (value < std::numeric_limits<T>::min()) {
    return std::numeric_limits<T>::min();
  }
  return static_cast<T>(value);
}

}  // namespace

int16_t Statement::Int16(int column) const {
  return Narrow<int16_t>(Int(column));
}

int32_t Statement::Int32(int column) const {
  return Narrow<int32_t>(Int(column));
}

std::string Statement::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(stmt_.get(), column);
  if (text == nullptr) {
    return {};
  }
  // Asked for after the text, because sqlite3_column_text may convert the value and the byte count
  // must be that of the converted text. With the count, nul bytes inside the text are kept.
  const int bytes = sqlite3_column_bytes(stmt_.get(), column);
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

std::string_view Statement::TextView(int column) const {
  const unsigned char* text = sqlite3_column_text(stmt_.get(), column);
  if (text == nullptr) {
    return {};
  }
  const int bytes = sqlite3_column_bytes(stmt_.get(), column);
  return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)};
}

bool Statement::IsNull(int column) const {
  // Ask before reading the column as another type: SQLite leaves the type undefined once a value
  // has been converted.
  return sqlite3_column_type(stmt_.get(), column) == SQLITE_NULL;
}

// Compares names exactly, case included, and gives the first match when two columns share a name.
int Statement::Column(std::string_view name) const {
  const int count = sqlite3_column_count(stmt_.get());
  for (int column = 0; column < count; ++column) {
    const char* named = sqlite3_column_name(stmt_.get(), column);
    if (named != nullptr && name == named) {
      return column;
    }
  }
  throw BookError(kDataError, *path_ + ": cannot use the book: a query gives no column \"" +
                                  std::string(name) + "\"");
}

int Statement::Parameter(std::string_view name) const {
  // SQLite wants a nul-terminated name, which a string_view does not promise, hence the copy. The
  // name includes its prefix, as in ":year"; 0 means no match, since parameters count from 1.
  const int index = sqlite3_bind_parameter_index(stmt_.get(), std::string(name).c_str());
  if (index == 0) {
    throw BookError(kDataError, *path_ + ": cannot use the book: a statement takes no \"" +
                                    std::string(name) + "\"");
  }
  return index;
}

Connection::Connection(const std::string& path, int flags) : Connection(path, flags, path) {}

Connection::Connection(const std::string& path, int flags, const std::string& name)
    : path_(std::make_unique<std::string>(path)) {
  sqlite3* db = nullptr;
  // A connection is used by one thread at a time (each thread that reads the
  // book has its own), so SQLite need not lock it on every call.
  const int code = sqlite3_open_v2(name.c_str(), &db,
                                   flags | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX, nullptr);
  // SQLite usually gives a handle even when opening fails. Taking it first lets Fail read its
  // error text and closes it when the exception leaves.
  db_.reset(db);
  if (code != SQLITE_OK) {
    Fail(code, "cannot open the book");
  }
}

void Connection::Fail(int code, std::string_view doing) const {
  throw BookError(StatusOfSqliteCode(code), SqliteMessage(*path_, doing, db_.get(), code));
}

// Runs each statement in sql in turn and stops at the first that fails; rows are dropped, as no
// callback is given.
void Connection::Execute(const char* sql) {
  const int code = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    Fail(code, "cannot use the book");
  }
}

int64_t Connection::QueryInt(const char* sql) {
  Statement statement = Prepare(sql);
  // No row and a NULL both give 0.
  return statement.Step() ? statement.Int(0) : 0;
}

}  // namespace book

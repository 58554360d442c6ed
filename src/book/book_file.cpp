#include "book/book_file.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

#include "book/schema.h"

namespace book {

namespace {

namespace fs = std::filesystem;

constexpr char kSqliteHeader[] = "SQLite format 3";  // and its terminating 0
constexpr std::size_t kHeaderSize = 100;

enum class FileKind { kMissing, kEmpty, kDatabase };

[[noreturn]] void Refuse(int status, const std::string& path, const std::string& what) {
  throw BookError(status, path + ": " + what);
}

std::string FolderOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// What is at path, from its type and its first bytes alone.
FileKind LookAtFile(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) {
    return FileKind::kMissing;
  }
  if (error) {
    Refuse(kIoError, path, "cannot look at the book: " + error.message());
  }
  if (status.type() == fs::file_type::directory) {
    Refuse(kIoError, path, "is a folder, not a form book");
  }
  if (status.type() != fs::file_type::regular) {
    Refuse(kIoError, path, "is not a regular file, so it cannot be a form book");
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Refuse(kIoError, path, std::string("cannot read the book: ") + std::strerror(errno));
  }
  char header[kHeaderSize] = {};
  file.read(header, kHeaderSize);
  const std::streamsize got = file.gcount();
  if (file.bad()) {
    Refuse(kIoError, path, "cannot read the book");
  }
  if (got == 0) {
    return FileKind::kEmpty;
  }
  if (got < static_cast<std::streamsize>(kHeaderSize) ||
      std::memcmp(header, kSqliteHeader, sizeof kSqliteHeader) != 0) {
    Refuse(kDataError, path, "is not a form book (not an SQLite database)");
  }
  return FileKind::kDatabase;
}

// How often a program waiting for the book tries again, and how long it
// waits before it says that it is waiting.
constexpr int kWaitStepMilliseconds = 20;
constexpr int kQuietWaitMilliseconds = 1000;

// SQLite's busy handler: waits in steps up to kMostWaitSeconds, and on a
// terminal says once (in the whole program) that it is waiting. data is
// the connection's path, which stays where it is while the connection lives.
int WaitForBook(void* data, int attempts) {
  constexpr int kMostAttempts = kMostWaitSeconds * 1000 / kWaitStepMilliseconds;
  if (attempts >= kMostAttempts) {
    return 0;
  }
  static std::atomic<bool> told = false;
  if (attempts * kWaitStepMilliseconds >= kQuietWaitMilliseconds && !told.exchange(true) &&
      ::isatty(STDERR_FILENO) == 1) {
    const std::string line = "waiting for " + *static_cast<const std::string*>(data) +
                             ": another program is writing to it\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
  }
  ::usleep(kWaitStepMilliseconds * 1000);
  return 1;
}

void SetBusyTimeout(Connection& db) {
  const int code =
      sqlite3_busy_handler(db.handle(), WaitForBook, const_cast<std::string*>(&db.path()));
  if (code != SQLITE_OK) {
    db.Fail(code, "cannot open the book");
  }
}

struct BookHeader {
  int64_t applicationId = 0;
  int64_t version = 0;
  int64_t objects = 0;  // tables, indexes and the like
};

BookHeader ReadHeader(Connection& db) {
  BookHeader header;
  header.applicationId = db.QueryInt("PRAGMA application_id");
  header.version = db.QueryInt("PRAGMA user_version");
  header.objects = db.QueryInt("SELECT count(*) FROM sqlite_schema");
  return header;
}

// A database with nothing in it, as left by a book whose making was cut
// short: it holds nothing to lose and is made into a book like a new file.
bool IsBlank(const BookHeader& header) {
  return header.applicationId == 0 && header.version == 0 && header.objects == 0;
}

// Checks, without writing, that the database is a book this program reads.
void CheckBook(Connection& db, const BookHeader& header) {
  const std::string& path = db.path();
  if (IsBlank(header)) {
    Refuse(kDataError, path, "is an empty SQLite database, not a form book");
  }
  if (header.applicationId != kApplicationId) {
    Refuse(kDataError, path, "is an SQLite database but not a TURFOMEX form book");
  }
  if (header.version > kSchemaVersion) {
    Refuse(kDataError, path,
           "was written by a newer TURFOMEX (book version " + std::to_string(header.version) +
               "; this program reads versions up to " + std::to_string(kSchemaVersion) + ")");
  }
  if (header.version < 1) {
    Refuse(kDataError, path, "is a damaged form book (it has no version)");
  }
  if (const std::string fault = SchemaFault(db, header.version); !fault.empty()) {
    Refuse(kDataError, path, "is a damaged form book (" + fault + ")");
  }
}

// A program's process is running (or is not ours to see, which counts as
// running: its row is left alone).
bool IsRunning(int64_t pid) {
  return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
}

// Under the write lock: takes away the rows of writers that are no longer
// running and, when there were any, checks the whole book; then adds this
// program's row and gives its number.
int64_t MarkWriter(Connection& db) {
  bool unclean = false;
  {
    std::vector<int64_t> gone;
    Statement select = db.Prepare("SELECT id, pid FROM writers");
    const int id = select.Column("id");
    const int pid = select.Column("pid");
    while (select.Step()) {
      if (!IsRunning(select.Int(pid))) {
        gone.push_back(select.Int(id));
      }
    }
    Statement remove = db.Prepare("DELETE FROM writers WHERE id = ?1");
    for (int64_t row : gone) {
      remove.Bind(1, row).Run();
    }
    unclean = !gone.empty();
  }
  if (unclean) {
    if (const std::string fault = CheckWholeBook(db, true); !fault.empty()) {
      Refuse(
          kDataError, db.path(),
          "is a damaged form book (found after a program using it ended uncleanly: " + fault + ")");
    }
  }
  Statement insert = db.Prepare("INSERT INTO writers (pid, opened) VALUES (?1, datetime('now'))");
  insert.Bind(1, static_cast<int64_t>(::getpid())).Run();
  return sqlite3_last_insert_rowid(db.handle());
}

bool IsFolderWritable(const std::string& path) {
  return ::access(FolderOf(path).c_str(), W_OK) == 0;
}

[[noreturn]] void RefuseUnwritable(const std::string& path, std::string_view doing) {
  if (!IsFolderWritable(path)) {
    Refuse(kIoError, path,
           std::string(doing) + ": the folder " + FolderOf(path) +
               " is read-only (the book keeps its journal beside it)");
  }
  Refuse(kIoError, path, std::string(doing) + ": it is read-only");
}

// A failure that a read-only file or folder explains is reported as that.
bool IsAccessFailure(const Connection& db) {
  const int code = sqlite3_extended_errcode(db.handle()) & 0xff;
  return code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM;
}

// Opens the checked (or new) book for writing and brings it to this version;
// a writer is marked in it (MarkWriter).
OpenedBook OpenForWriting(const std::string& path, int flags, bool writer) {
  OpenedBook opened{Connection(path, SQLITE_OPEN_READWRITE | flags)};
  Connection& db = opened.db;
  if (sqlite3_db_readonly(db.handle(), "main") == 1) {
    RefuseUnwritable(path, "cannot write the book");
  }
  SetBusyTimeout(db);
  db.Execute("PRAGMA foreign_keys = ON");
  try {
    // The version is read again under the write lock: another program may
    // have made or upgraded the book since it was checked.
    db.Execute("BEGIN IMMEDIATE");
    const BookHeader header = ReadHeader(db);
    if (IsBlank(header)) {
      UpgradeSchema(db, 0);
    } else {
      CheckBook(db, header);
      if (header.version < kSchemaVersion) {
        UpgradeSchema(db, header.version);
      }
    }
    opened.writer = writer ? MarkWriter(db) : 0;
    db.Execute("COMMIT");
    // Switched only once the book is whole: a book cut short while being made
    // is left blank, not half made.
    Statement mode = db.Prepare("PRAGMA journal_mode = WAL");
    if (!mode.Step() || mode.Text(0) != "wal") {
      Refuse(kIoError, path, "cannot write the book: its journal cannot be kept beside it");
    }
  } catch (const BookError& error) {
    if (db.InTransaction()) {
      sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (IsAccessFailure(db)) {
      RefuseUnwritable(path, "cannot write the book");
    }
    throw;
  }
  db.Execute("PRAGMA synchronous = FULL");
  return opened;
}

// A program killed in the middle of a transaction in the rollback journal
// (only while it makes a new book; a made book keeps a write-ahead log)
// leaves pages of it in the file and their undoing in the journal beside it.
// Until SQLite undoes them, the file is no book at all, and a connection
// that may only read cannot undo them. So a connection that may write reads
// the book once, which rolls the journal back, as any program using the book
// would: the book is then as it was before that transaction. Where it cannot
// be rolled back (the file or folder read-only), the book is left to be
// refused as it stands.
void RollBackJournal(const std::string& path) {
  std::error_code error;
  if (!fs::exists(path + "-journal", error)) {
    return;
  }
  try {
    Connection db(path, SQLITE_OPEN_READWRITE);
    SetBusyTimeout(db);
    db.QueryInt("SELECT count(*) FROM sqlite_schema");
  } catch (const BookError&) {
  }
}

// A write-ahead log beside the book, with changes not yet in the file.
bool HasLog(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path + "-wal", error);
  return !error && size > 0;
}

// The book opened only to be read, as a file that nothing changes: no
// journal, no shared memory, no locks (a copy on read-only media).
Connection OpenUnchanging(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(c);
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xf];
    } else {
      uri += c;
    }
  }
  uri += "?mode=ro&immutable=1";
  Connection db(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, uri);
  sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return db;
}

}  // namespace

OpenedBook OpenBookFile(const std::string& path, OpenMode mode) {
  const bool writer = mode != OpenMode::kRead;
  RollBackJournal(path);
  const FileKind kind = LookAtFile(path);
  if (kind == FileKind::kMissing) {
    if (mode != OpenMode::kCreate) {
      Refuse(kNoInput, path, "there is no form book here");
    }
    const std::string folder = FolderOf(path);
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
      Refuse(kIoError, path, "cannot make the book: there is no folder " + folder);
    }
    if (::access(folder.c_str(), W_OK) != 0) {
      Refuse(kIoError, path, "cannot make the book: the folder " + folder + " is read-only");
    }
    return OpenForWriting(path, SQLITE_OPEN_CREATE, writer);
  }
  if (kind == FileKind::kEmpty) {
    if (mode != OpenMode::kCreate) {
      Refuse(kDataError, path, "is an empty file, not a form book");
    }
    return OpenForWriting(path, 0, writer);
  }

  Connection check(path, SQLITE_OPEN_READONLY);
  SetBusyTimeout(check);
  // Closing the check connection must not write the file either.
  sqlite3_db_config(check.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  BookHeader header;
  try {
    header = ReadHeader(check);
  } catch (const BookError&) {
    // Even reading a book in WAL mode needs its shared-memory file beside it;
    // a copy on a shelf that cannot take one is read as it stands.
    if (!IsAccessFailure(check) || IsFolderWritable(path)) {
      throw;
    }
    if (mode != OpenMode::kRead || HasLog(path)) {
      RefuseUnwritable(path, "cannot read the book");
    }
    check = OpenUnchanging(path);
    header = ReadHeader(check);
  }
  if (!IsBlank(header) || mode != OpenMode::kCreate) {
    CheckBook(check, header);
  }
  if (IsBlank(header)) {
    return OpenForWriting(path, 0, writer);
  }
  if (mode == OpenMode::kRead && header.version == kSchemaVersion) {
    check.Execute("PRAGMA query_only = ON");
    return {std::move(check), 0};
  }
  // A book to be written is first read whole, page by page: damage anywhere
  // refuses it before anything is written.
  std::string fault;
  try {
    fault = CheckWholeBook(check, false);
  } catch (const BookError& error) {
    if (error.status() != kDataError) {
      throw;
    }
    fault = sqlite3_errmsg(check.handle());
  }
  if (!fault.empty()) {
    Refuse(kDataError, path, "is a damaged form book (" + fault + ")");
  }
  return OpenForWriting(path, 0, writer);
}

void CloseWriter(Connection& db, int64_t writer) noexcept {
  if (db.handle() == nullptr || writer == 0) {
    return;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db.handle(), "DELETE FROM writers WHERE id = ?1", -1, &stmt, nullptr) ==
      SQLITE_OK) {
    sqlite3_bind_int64(stmt, 1, writer);
    sqlite3_step(stmt);
  }
  sqlite3_finalize(stmt);
}

std::string CheckWholeBook(Connection& db, bool thorough) {
  Statement check = db.Prepare(thorough ? "PRAGMA integrity_check" : "PRAGMA quick_check");
  std::string faults;
  while (check.Step()) {
    const std::string line = check.Text(0);
    if (line == "ok") {
      break;
    }
    faults += faults.empty() ? line : "; " + line;
  }
  return faults;
}

}  // namespace book

/*
 * Searches linearly, comparing pointers rather than text, and on a miss prepares and appends a
 * statement.
 */
#include "book/book_sql.h"

namespace book {

Statement& StatementCache::Of(const Connection& db, const char* sql) {
  for (Cached& cached : statements_) {
    if (cached.sql == sql) {
      return cached.statement;
    }
  }
  statements_.push_back({sql, db.Prepare(sql)});
  return statements_.back().statement;
}

}  // namespace book

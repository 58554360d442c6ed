// ModelsTable: the chance models fitted on the book's results (table
// models), every one saved, each with what it was fitted on.
#pragma once

#include <optional>
#include <string_view>

#include "book/book_sql.h"
#include "book/stored_model.h"

namespace book {

class ModelsTable {
 public:
  explicit ModelsTable(BookSql sql) : sql_(sql) {}

  void Insert(const StoredModel& model);
  // The model of that kind saved last.
  std::optional<StoredModel> Latest(std::string_view kind);

 private:
  BookSql sql_;
};

}  // namespace book

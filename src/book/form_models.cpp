// FormBook's keeping of chance models fitted on its results: each one saved
// is kept, and the latest of a kind is the one read back.
#include "book/form_book.h"
#include "book/models_table.h"
#include "book/results_table.h"
#include "book/runs_table.h"
#include "book/transaction.h"

namespace book {

ResultsStamp FormBook::Results() {
  return {RunsTable(Sql()).Count(), ResultsTable(Sql()).Count()};
}

void FormBook::SaveModel(const StoredModel& model) {
  WriteTransaction transaction(db_);
  ModelsTable(Sql()).Insert(model);
  transaction.Commit();
}

std::optional<StoredModel> FormBook::LatestModel(std::string_view kind) {
  return ModelsTable(Sql()).Latest(kind);
}

}  // namespace book

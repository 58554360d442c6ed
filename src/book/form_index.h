// FormIndex: every run of the form book read once into memory, grouped by
// horse key, so that the form of many races is recalled without a query
// each. Its Recall gives exactly what FormBook::RecallForm gives for the
// same name, day and horse on the book as it was read. It is never changed
// after it is read, so threads may share it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "book/book_date.h"
#include "book/recalled_form.h"
#include "book/runs_of_horse.h"

namespace book {

class FormIndex {
 public:
  RecalledForm Recall(std::string_view name, const BookDate& before, bool abroad = false,
                      const std::optional<std::string>& horse = std::nullopt) const;
  // The runs held, imported and kept, for the sizes of progress reports.
  int64_t importedRuns() const { return importedRuns_; }

 private:
  friend class FormBook;
  std::unordered_map<std::string, RunsOfHorse> byKey_;
  int64_t importedRuns_ = 0;
};

}  // namespace book

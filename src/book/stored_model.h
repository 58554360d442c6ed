// StoredModel: a chance model as the form book keeps it: the model's own text
// (the book does not read it), which kind of model it is, the first and last
// race and the number of races it was fitted on, and the book's results as
// they stood when it was fitted, so that a model fitted before results were
// added is known to be out of date.
#pragma once

#include <cstdint>
#include <string>

#include "book/book_date.h"

namespace book {

// What the book's results come to: the runs imported and the results
// recorded. Adding results changes it; a model fitted on another stamp is
// out of date.
struct ResultsStamp {
  int64_t importedRuns = 0;
  int64_t recordedResults = 0;
  friend bool operator==(const ResultsStamp&, const ResultsStamp&) = default;
};

struct StoredModel {
  std::string kind;  // e.g. "method" or "with market": a book keeps the latest of each
  BookDate firstRace;
  BookDate lastRace;
  int32_t races = 0;
  ResultsStamp fittedOn;  // the book's results when it was fitted
  std::string fittedAt;   // the day it was fitted, YYYY-MM-DD
  std::string text;       // the model itself
  friend bool operator==(const StoredModel&, const StoredModel&) = default;
};

}  // namespace book

// The form book's chance models: the one kept in the book while the book's
// results are those it was fitted on; otherwise, or when a refit is asked
// for, a model fitted now on every race of the book's rated history and kept
// in the book with the races it was fitted on. A model fitted now reads the
// method's features and the form candidates that earn their place on a split
// of those races by date (chancemodel::SelectFeatures, as the walk forward
// chooses them); the model names the features it reads, so one kept before
// the candidates reads what it always did. A book with too few races gets no
// model, never a guess.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "book/form_book.h"
#include "chancemodel/model.h"
#include "chancemodel/race_sample.h"

namespace calibrated {

// The kinds of model a book keeps.
inline constexpr std::string_view kMethodModel = "method";
inline constexpr std::string_view kMarketModel = "with market";

struct ModelRequest {
  bool withMarket = false;  // the model that reads the market too
  bool refit = false;       // fit again even when the kept model is up to date
  bool keep = true;         // keep a model fitted now in the book
  int threads = 1;          // for rating the book's history
};

struct BookModel {
  std::optional<chancemodel::Model> model;  // none with too few races
  int32_t races = 0;                        // the races it was (or could be) fitted on
  bool fitted = false;                      // fitted now rather than read from the book
  bool kept = false;  // in the book: read from it, or fitted now and saved in it
  // Of a model fitted now: the standard error of each weight (on its
  // standardised scale), and the log likelihood of the races fitted beside
  // that of every runner alike.
  std::vector<double> standardErrors;
  double logLikelihood = 0.0;
  double nullLogLikelihood = 0.0;
};

// The book's model as the request asks; the history (every race of the
// book, as the fit reads it) is rated from the book when it is needed and
// not given.
BookModel CurrentModel(
    book::FormBook& formBook, const ModelRequest& request,
    std::optional<std::span<const chancemodel::RaceSample>> history = std::nullopt);

// The same for the book at path, opened for writing so that a model fitted
// now is kept; a book that cannot be written (a read-only file) is read, and
// the model fitted for this run only. Throws the book's BookError when it
// cannot be read either.
BookModel CurrentModelOf(
    const std::string& path, const ModelRequest& request,
    std::optional<std::span<const chancemodel::RaceSample>> history = std::nullopt);

}  // namespace calibrated

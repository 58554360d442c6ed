/*
 * Gives the book's current chance model, either the one kept in it or one fitted now.
 * CurrentModelOf opens the book and hands it to CurrentModel, which compares the book's results
 * stamp with the kept model's and otherwise goes on to Fitted, with the history it was given or
 * one rated from the book. Fitted has FitWithForm choose the features and fit them, then saves the
 * model under that stamp if the request says to keep it.
 */
#include "calibrated/book_model.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "backtest/rate_history.h"
#include "book/book_date.h"
#include "book/book_error.h"
#include "calibrated/past_races.h"
#include "chancemodel/feature_selection.h"
#include "chancemodel/fit.h"
#include "chancemodel/model_text.h"
#include "chancemodel/stacked_races.h"

namespace calibrated {

namespace {

book::BookDate BookDateOf(const chancemodel::RaceDate& date) {
  return {date.year, date.month, date.day};
}

// The model of the features always read and the form candidates that earn
// their place, chosen as the walk forward chooses them: on the races in date
// order, split by date.
chancemodel::FitResult FitWithForm(std::span<const chancemodel::RaceSample> history,
                                   const chancemodel::FitOptions& options) {
  std::vector<std::size_t> order(history.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorts indexes, not the samples. Being stable, it leaves races of one date in the order given,
  // so the same history gives the same split: dates 3, 1, 1 give the order 1, 2, 0.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return history[a].date < history[b].date; });
  const std::vector<chancemodel::Feature> always = chancemodel::FeaturesRead(options.withMarket);
  std::vector<chancemodel::Feature> columns = always;
  const std::vector<chancemodel::Feature> candidates = chancemodel::CandidateFeatures();
  columns.insert(columns.end(), candidates.begin(), candidates.end());
  // Stacked once with every column that might be read; ColumnsOf then picks out the chosen ones
  // without going through the history again.
  const chancemodel::StackedRaces stacked = chancemodel::StackRaces(history, order, columns);
  const Eigen::Index races = stacked.RaceCount();
  const std::vector<chancemodel::Feature> read =
      chancemodel::SelectFeatures(stacked, races, always, options).features;
  return chancemodel::FitStacked(chancemodel::ColumnsOf(stacked, read, races), races, options);
}

BookModel Fitted(book::FormBook& formBook, const ModelRequest& request,
                 const book::ResultsStamp& stamp,
                 std::span<const chancemodel::RaceSample> history) {
  chancemodel::FitOptions options;
  options.withMarket = request.withMarket;
  const chancemodel::FitResult fit = FitWithForm(history, options);
  BookModel out;
  // Set before the refusal is looked at, so that a caller left without a model can still say how
  // many races there were.
  out.races = fit.usableRaces;
  out.fitted = true;
  if (fit.refusal != chancemodel::Refusal::kNone) {
    return out;
  }
  out.model = fit.model;
  out.standardErrors = fit.standardErrors;
  out.logLikelihood = fit.logLikelihood;
  out.nullLogLikelihood = fit.nullLogLikelihood;
  // Reached only by a fit that was not refused, so a refusal never replaces the kept model. kept
  // is set once SaveModel has returned.
  if (request.keep) {
    book::StoredModel stored;
    stored.kind = std::string(request.withMarket ? kMarketModel : kMethodModel);
    stored.firstRace = BookDateOf(fit.model.firstRace);
    stored.lastRace = BookDateOf(fit.model.lastRace);
    stored.races = fit.model.races;
    stored.fittedOn = stamp;
    stored.fittedAt = book::TodayDate();
    stored.text = chancemodel::ModelText(fit.model);
    formBook.SaveModel(stored);
    out.kept = true;
  }
  return out;
}

}  // namespace

BookModel CurrentModel(book::FormBook& formBook, const ModelRequest& request,
                       std::optional<std::span<const chancemodel::RaceSample>> history) {
  // Read before any history is rated. If results are added during the fit, the model is saved
  // under the older stamp and the next call fits again, rather than taking it for up to date.
  const book::ResultsStamp stamp = formBook.Results();
  if (!request.refit) {
    const std::optional<book::StoredModel> stored =
        formBook.LatestModel(request.withMarket ? kMarketModel : kMethodModel);
    // Both counts must match: a model fitted at 120 imported runs and 3 recorded results is passed
    // over once a fourth result is recorded.
    if (stored && stored->fittedOn == stamp) {
      // A kept model this program cannot read is fitted again.
      if (std::optional<chancemodel::Model> model = chancemodel::ModelFromText(stored->text)) {
        // Standard errors and likelihoods are not stored with the model, so they stay at their
        // defaults here, and fitted stays false.
        BookModel kept;
        kept.model = std::move(model);
        kept.races = stored->races;
        kept.kept = true;
        return kept;
      }
    }
  }
  // A history that was given is used even when it is empty; only an absent one is rated from the
  // book.
  if (history) {
    return Fitted(formBook, request, stamp, *history);
  }
  // Each race held as the fit reads it, and the rest let go.
  std::map<std::string, int64_t> leftOut;
  std::vector<chancemodel::RaceSample> samples;
  backtest::RateEachRace(
      formBook, backtest::Filter{}, leftOut, request.threads,
      [](backtest::RaceOutcome&& race) { return SampleOf(race); },
      [&](chancemodel::RaceSample&& sample) { samples.push_back(std::move(sample)); });
  return Fitted(formBook, request, stamp, samples);
}

BookModel CurrentModelOf(const std::string& path, const ModelRequest& request,
                         std::optional<std::span<const chancemodel::RaceSample>> history) {
  std::optional<book::FormBook> formBook;
  ModelRequest asked = request;
  try {
    formBook.emplace(book::FormBook::Open(path, book::OpenMode::kWrite));
  } catch (const book::BookError&) {
    // If reading fails too, this second BookError goes to the caller.
    formBook.emplace(book::FormBook::Open(path, book::OpenMode::kRead));
    // Without this, Fitted would try to save into a book opened only for reading. The change is
    // made to a copy, so the caller's request stays as it was.
    asked.keep = false;
  }
  return CurrentModel(*formBook, asked, history);
}

}  // namespace calibrated

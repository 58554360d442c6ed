#include "calibrated/book_model.h"

#include <map>
#include <string>
#include <vector>

#include "backtest/rated_race.h"
#include "book/book_date.h"
#include "book/book_error.h"
#include "calibrated/history_races.h"
#include "chancemodel/fit.h"
#include "chancemodel/model_text.h"

namespace calibrated {

namespace {

book::BookDate BookDateOf(const chancemodel::RaceDate& date) {
  return {date.year, date.month, date.day};
}

BookModel Fitted(book::FormBook& formBook, const ModelRequest& request,
                 const book::ResultsStamp& stamp, std::span<const FinishedRace> history) {
  std::vector<chancemodel::RaceSample> samples;
  samples.reserve(history.size());
  for (const FinishedRace& race : history) {
    samples.push_back(SampleOf(race, request.withMarket));
  }
  chancemodel::FitOptions options;
  options.withMarket = request.withMarket;
  const chancemodel::FitResult fit = chancemodel::FitModel(samples, options);
  BookModel out;
  out.races = fit.usableRaces;
  out.fitted = true;
  if (fit.refusal != chancemodel::Refusal::kNone) {
    return out;
  }
  out.model = fit.model;
  out.standardErrors = fit.standardErrors;
  out.logLikelihood = fit.logLikelihood;
  out.nullLogLikelihood = fit.nullLogLikelihood;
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
                       std::optional<std::span<const FinishedRace>> history) {
  const book::ResultsStamp stamp = formBook.Results();
  if (!request.refit) {
    const std::optional<book::StoredModel> stored =
        formBook.LatestModel(request.withMarket ? kMarketModel : kMethodModel);
    if (stored && stored->fittedOn == stamp) {
      // A kept model this program cannot read is fitted again.
      if (std::optional<chancemodel::Model> model = chancemodel::ModelFromText(stored->text)) {
        BookModel kept;
        kept.model = std::move(model);
        kept.races = stored->races;
        kept.kept = true;
        return kept;
      }
    }
  }
  if (history) {
    return Fitted(formBook, request, stamp, *history);
  }
  std::map<std::string, int64_t> leftOut;
  const std::vector<backtest::RatedRace> rated =
      backtest::RateHistory(formBook, backtest::Filter{}, leftOut, request.threads);
  const std::vector<FinishedRace> races = FinishedRacesOf(rated);
  return Fitted(formBook, request, stamp, races);
}

BookModel CurrentModelOf(const std::string& path, const ModelRequest& request,
                         std::optional<std::span<const FinishedRace>> history) {
  std::optional<book::FormBook> formBook;
  ModelRequest asked = request;
  try {
    formBook.emplace(book::FormBook::Open(path, book::OpenMode::kWrite));
  } catch (const book::BookError&) {
    formBook.emplace(book::FormBook::Open(path, book::OpenMode::kRead));
    asked.keep = false;
  }
  return CurrentModel(*formBook, asked, history);
}

}  // namespace calibrated

/*
 * Prices each race with a model fitted only on races of earlier days. Races are walked in date
 * order; at the first race of a day a refit may fall due, which reads the leading rows of one
 * shared stack, and a successful fit brings a new model and a new shrink factor together. Each
 * race is then scored by the newest model, its scores are kept for later factors, and its chances
 * go to its place in the caller's order. Races before the first model get no chances.
 */
#include "chancemodel/walk_forward.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <optional>

#include "chancemodel/feature_selection.h"
#include "chancemodel/shrink.h"
#include "chancemodel/stacked_races.h"

namespace chancemodel {

namespace {

bool SameMonth(const RaceDate& a, const RaceDate& b) {
  return a.year == b.year && a.month == b.month;
}

}  // namespace

WalkForwardResult WalkForward(std::span<const RaceSample> races,
                              const WalkForwardOptions& options) {
  std::vector<std::size_t> order(races.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Stable, so races of one day keep the order they were given in.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return races[a].date < races[b].date; });
  // Every fit reads the first races of one stack: those of the days before.
  const std::vector<Feature> always = FeaturesRead(options.fit.withMarket);
  std::vector<Feature> columns = always;
  if (options.selectForm) {
    const std::vector<Feature> candidates = CandidateFeatures();
    columns.insert(columns.end(), candidates.begin(), candidates.end());
  }
  const StackedRaces stacked = StackRaces(races, order, columns);
  FitOptions fitOptions = options.fit;
  std::vector<Feature> chosen = always;  // what the models read
  std::optional<int16_t> choiceYear;     // the year it was last chosen in
  OutOfSample priced;
  double shrink = 1.0;

  WalkForwardResult result;
  result.races.resize(races.size());
  std::size_t dayStart = 0;      // the first race of the day being priced
  std::size_t lastCutoff = 0;    // races the last fit (or try) was given
  Eigen::Index informative = 0;  // stacked races before the day
  Eigen::Index dayInformative = 0;
  RaceDate lastFitDate;  // the day of the last fit
  for (std::size_t k = 0; k < order.size(); ++k) {
    const RaceSample& race = races[order[k]];
    const RaceDate& date = race.date;
    if (options.lastDay && *options.lastDay < date) {
      break;
    }
    if (k == 0 || races[order[k - 1]].date < date) {
      dayStart = k;
      // A day's races join the count only when the next day begins, so no fit reads a result from
      // the day it prices. With 3 informative races on the first day and 2 on the second, the
      // count is 0, then 3, then 5.
      informative += dayInformative;
      dayInformative = 0;
      bool refit = false;
      if (result.models.empty()) {
        // Until there is a model, every new day but the first tries again, whatever the refit
        // rule.
        refit = dayStart > lastCutoff;
      } else if (options.refit == Refit::kEachMonth) {
        refit = !SameMonth(date, lastFitDate);
      } else {
        // Counts all races since the last attempt, informative or not; a setting below 1 is taken
        // as 1.
        refit = dayStart - lastCutoff >= static_cast<std::size_t>(std::max(1, options.everyRaces));
      }
      if (refit) {
        // Only the races of earlier days: the stacked races before the day.
        const bool choose = options.selectForm && informative >= kMinimumRaces &&
                            (!choiceYear || *choiceYear != date.year);
        if (choose) {
          const Selection selection = SelectFeatures(stacked, informative, always, fitOptions);
          chosen = selection.features;
          // If no selection was made the year stays unmarked, so the next refit tries to choose
          // again.
          if (selection.made) {
            choiceYear = date.year;
          }
        }
        // A choice as wide as the stack is fitted on the stack itself; a narrower one first has
        // its columns taken out.
        FitResult fit =
            chosen.size() == stacked.features.size()
                ? FitStacked(stacked, informative, fitOptions)
                : FitStacked(ColumnsOf(stacked, chosen, informative), informative, fitOptions);
        // Moves on after a refusal too, so the count of races to the next attempt starts afresh.
        lastCutoff = dayStart;
        if (fit.refusal == Refusal::kNone) {
          // Must come before the move below, which empties fit.model.
          fitOptions.start = fit.model;
          result.models.push_back(std::move(fit.model));
          result.modelDays.push_back(date);
          // At this point priced holds only races of earlier days, as the day's own are added
          // further down. Until 500 are kept the factor is 1.
          shrink = options.shrink
                       ? priced.Factor(static_cast<std::size_t>(std::max(1, options.shrinkRaces)),
                                       static_cast<std::size_t>(kMinimumRaces))
                       : 1.0;
          result.shrinks.push_back(shrink);
          lastFitDate = date;
        } else if (!result.models.empty()) {
          lastFitDate = date;  // keep the model before, and try again at the next point
        }
        if (fit.refusal != Refusal::kTooFewRaces) {
          std::vector<Feature> kept;
          std::copy_if(chosen.begin(), chosen.end(), std::back_inserter(kept), IsCandidate);
          // After a refused fit, model is the index of the one still in use, or -1 if there is
          // none yet.
          result.fits.push_back({.day = date,
                                 .races = fit.usableRaces,
                                 .iterations = fit.iterations,
                                 .converged = fit.refusal == Refusal::kNone,
                                 .model = static_cast<int32_t>(result.models.size()) - 1,
                                 .candidatesKept = std::move(kept),
                                 .chose = choose});
        }
      }
    }
    if (IsInformative(race)) {
      ++dayInformative;
    }
    // Indexed through order, so results line up with the caller's races; those after lastDay keep
    // their defaults.
    WalkedRace& walked = result.races[order[k]];
    if (!result.models.empty()) {
      walked.model = static_cast<int32_t>(result.models.size()) - 1;
      const Model& model = result.models.back();
      // The column of the market's log chance in the model, when it reads it.
      std::optional<std::size_t> marketColumn;
      for (std::size_t c = 0; c < model.features.size(); ++c) {
        if (model.features[c] == Feature::kMarketLogChance) {
          marketColumn = c;
        }
      }
      std::vector<double> scores = Scores(model, race.runners);
      // The market's part of each score, which the shrink leaves alone.
      std::vector<double> market;
      if (marketColumn) {
        for (std::size_t i = 0; i < scores.size(); ++i) {
          market.push_back(
              model.weights[*marketColumn] *
              (race.runners[i][Feature::kMarketLogChance] - model.means[*marketColumn]) /
              model.scales[*marketColumn]);
          scores[i] -= market[i];
        }
      }
      // Added before the factor is applied: the next factor is then estimated on unshrunk scores
      // and does not build on this one. The race's own result cannot affect its chances, since
      // shrink is already set.
      priced.Add(scores, race, market);
      for (std::size_t i = 0; i < scores.size(); ++i) {
        // With a factor of 0.8, a form part of 1.5 and a market part of 0.5, the score is 1.2 +
        // 0.5 = 1.7.
        scores[i] = shrink * scores[i] + (market.empty() ? 0.0 : market[i]);
      }
      walked.chances = ChancesFromScores(scores);
    }
  }
  return result;
}

}  // namespace chancemodel

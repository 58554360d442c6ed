// Analysis: everything the analysis of one race says, worked out once and
// rendered by every output (the report screen, the printed copy, the
// explanation, the analyse command's text and JSON, the form book and the
// saved file): the field as ranked with the ranking's permutation, the steps
// of every rating and of the ranking, and for each runner its verdicts and
// today's price.
#pragma once

#include <optional>
#include <vector>

#include "racecard/race_card.h"
#include "racecard/runner_table.h"
#include "racecard/typed_race.h"
#include "rating/field_steps.h"
#include "report/verdict.h"

namespace analysis {

// One runner of the ranked field.
struct RankedRunner {
  int cardIndex = 0;  // its index in card order, 0 for the card's first runner
  report::RunnerVerdict verdict;
  std::optional<race::Price> price;  // today's, when known
  bool value = false;                // the price is longer than the forecast
};

struct Analysis {
  racecard::RaceCard card;
  racecard::RunnerTable ranked;  // positions 1 to N, top-rated first
  // The steps of every runner's rating, by card order from 1, and of the
  // ranking.
  rating::FieldSteps steps;
  int16_t ratingTotal = 0;
  std::vector<RankedRunner> runners;  // the ranked positions, top-rated first
};

// Today's prices in card order: the price of the runner at card index i, or
// none.
using Prices = std::vector<std::optional<race::Price>>;

// The analysis of a field already ranked: the card, the ranked table, the
// steps kept by the rating and the ranking (without the ranking's steps a
// position's card index is its own) and the prices in card order.
Analysis AnalysisOf(const racecard::RaceCard& card, const racecard::RunnerTable& ranked,
                    const rating::FieldSteps& steps, const Prices& prices);

// The field rated in card order, with each runner's rating steps, ranked by
// RankRunners (the table given stays in card order) and analysed.
Analysis Analyse(const racecard::RaceCard& card, const racecard::RunnerTable& rated,
                 const racecard::RunnerColumn<rating::RatingSteps>& ratingSteps,
                 const Prices& prices);

// A recorded race without the dialogue, by the dialogue's steps: each runner
// rated in card order from its past races, then Analyse.
Analysis AnalyseTypedRace(const racecard::TypedRace& race);

// Odds a:b are longer than c:d when a/b > c/d.
bool IsLonger(const race::Price& offered, const race::Price& forecast);

}  // namespace analysis

/*
 * Builds the whole record in one pass over the races in date order. Each race is counted, offered
 * to every selection, added to the calibration bands and scored twice, with the forecast's chances
 * and with the market's.
 */
#include "performance/record.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace performance {

const SelectionRecord& Record::Of(Selection selection) const {
  for (const SelectionRecord& record : selections) {
    if (record.selection == selection) {
      return record;
    }
  }
  // The fallback needs at least one selection; ScoreRecord adds one for each of kSelections.
  return selections.front();
}

Record ScoreRecord(std::span<const ScoredRace> races, std::map<std::string, int32_t> leftOut,
                   std::span<const numeric::LadderPrice> ladder) {
  // Positions are sorted because the span is read-only; the stable sort keeps the given order
  // within a day.
  std::vector<std::size_t> order(races.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&races](std::size_t a, std::size_t b) {
    return races[a].date < races[b].date;
  });

  Record record;
  record.leftOut = std::move(leftOut);
  record.calibration = CalibrationBands(ladder);
  for (Selection selection : kSelections) {
    SelectionRecord& followed = record.selections.emplace_back();
    followed.selection = selection;
    followed.runningProfit.reserve(races.size());
  }

  for (std::size_t index : order) {
    const ScoredRace& race = races[index];
    ++record.races;
    ++record.racesByKind[KindIndex(race.kind)];
    // The dates ascend, so the first is set once and the last is simply overwritten.
    if (!record.first) {
      record.first = race.date;
    }
    record.last = race.date;
    for (SelectionRecord& followed : record.selections) {
      const std::vector<Pick> picks = PicksOf(followed.selection, race);
      followed.byKind[KindIndex(race.kind)].Add(race, picks);
      followed.overall.Add(race, picks);
      // Pushed even without a bet, so entry i is the profit after i + 1 races, as the chart
      // assumes.
      followed.runningProfit.push_back(followed.overall.profit);
    }
    AddToCalibration(record.calibration, race);
    record.forecast.Add(race, ForecastChances(race, ladder));
    record.market.Add(race, MarketChances(race));
  }
  return record;
}

}  // namespace performance

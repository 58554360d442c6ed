/*
 * Builds the record by passing each race once through all the tallies. ScoreRecord sorts the races
 * by date and feeds them to a RecordBuilder, whose Add updates the counts, each selection's bets,
 * the price checks and the two probability scores, until Finish hands the result over. The first
 * and last dates, running profits and losing runs follow the order of the calls.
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
  // A selection that is not listed gets the first entry, so the list must not be empty.
  return selections.front();
}

// ladder_ is a view, so the prices must outlive the builder.
RecordBuilder::RecordBuilder(std::span<const race::Price> ladder) : ladder_(ladder) {
  record_.priceChecks = PriceChecks(ladder);
  for (Selection selection : kSelections) {
    record_.selections.emplace_back().selection = selection;
  }
}

void RecordBuilder::Add(const ScoredRace& race) {
  ++record_.races;
  ++record_.racesByKind[KindIndex(race.kind)];
  if (!record_.first) {
    record_.first = race.date;
  }
  record_.last = race.date;
  record_.raceDates.push_back(race.date);
  for (SelectionRecord& followed : record_.selections) {
    const std::vector<Pick> picks = PicksOf(followed.selection, race);
    followed.byKind[KindIndex(race.kind)].Add(race, picks);
    followed.overall.Add(race, picks);
    // Pushed even when there was no bet, so that entry i belongs to raceDates[i].
    followed.runningProfit.push_back(followed.overall.profit);
    followed.run.Add(race, picks);
    followed.breakdown.Add(race, picks, followed.selection != Selection::kRandomRunner);
    if (bets_ && !picks.empty()) {
      bets_(race, followed.selection, picks);
    }
  }
  AddToPriceChecks(record_.priceChecks, race);
  record_.forecast.Add(race, ForecastChances(race, ladder_));
  record_.market.Add(race, MarketChances(race));
}

void RecordBuilder::TellBets(BetSink bets) {
  bets_ = std::move(bets);
}

Record RecordBuilder::Finish(std::map<std::string, int32_t> leftOut) && {
  // The record is moved out, which leaves the builder spent; hence the && on the method.
  record_.leftOut = std::move(leftOut);
  return std::move(record_);
}

Record ScoreRecord(std::span<const ScoredRace> races, std::map<std::string, int32_t> leftOut,
                   std::span<const race::Price> ladder) {
  std::vector<std::size_t> order(races.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Indices are sorted because the races are read-only; a stable sort keeps one day's races in the
  // order given.
  std::stable_sort(order.begin(), order.end(), [&races](std::size_t a, std::size_t b) {
    return races[a].date < races[b].date;
  });
  RecordBuilder builder(ladder);
  for (std::size_t index : order) {
    builder.Add(races[index]);
  }
  return std::move(builder).Finish(std::move(leftOut));
}

}  // namespace performance

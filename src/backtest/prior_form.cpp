/*
 * Collects the runs of imported races by horse and answers what a horse's form was before a given
 * day. Add files each run under the horse's identity and that identity under its name key; Seal
 * sorts both, and the lookups depend on that order to stop at the first run early enough.
 * FormOfNamed only picks an identity, then leaves the form to FormOf.
 */
#include "backtest/prior_form.h"

#include <algorithm>
#include <tuple>

#include "book/runs_of_horse.h"
#include "horse/horse_key.h"

namespace backtest {

void PriorFormIndex::Add(const book::ImportedRace& race, bool abroad) {
  if (!race.british && !abroad) {
    return;
  }
  // A new course takes the list's present size as its number, so the name must be appended exactly
  // when the insertion happened: the third distinct course gets 2, and a repeat keeps its first
  // number.
  const auto [at, added] =
      courseNumbers_.try_emplace(race.course, static_cast<int32_t>(courses_.size()));
  if (added) {
    courses_.push_back(race.course);
  }
  const int64_t day = book::DayCount(race.Date());
  for (const book::ImportedRun& run : race.runs) {
    std::string horse = book::HorseIdentity(run.horseId, run.horseName);
    // Copied here before the next statement moves the string away. A horse with several runs is
    // entered several times until Seal.
    horsesOfKey_[run.horseKey].push_back(horse);
    runs_[std::move(horse)].push_back({.day = day,
                                       .course = at->second,
                                       .furlongs = race.furlongs,
                                       .placing = run.placing,
                                       .officialRating = run.officialRating,
                                       .beatenTenths = run.beatenTenths,
                                       .raceClass = race.raceClass,
                                       .weightPounds = run.weightPounds});
  }
}

void PriorFormIndex::Seal() {
  // Newest first; two runs of one day in an order of their own, not the
  // order the book gave them in.
  const auto key = [this](const Run& r) {
    // The negated day puts the latest first in an ascending sort. The course is compared by name
    // because its number depends on the order of the Add calls. Every field takes part, so runs
    // that tie are identical.
    return std::tuple(-r.day, courses_[static_cast<std::size_t>(r.course)], r.furlongs, r.placing,
                      r.officialRating, r.beatenTenths, r.raceClass, r.weightPounds);
  };
  for (auto& [horse, runs] : runs_) {
    std::sort(runs.begin(), runs.end(),
              [&](const Run& a, const Run& b) { return key(a) < key(b); });
    runs.shrink_to_fit();
  }
  for (auto& [horseKey, horses] : horsesOfKey_) {
    std::sort(horses.begin(), horses.end());
    // unique drops only neighbouring repeats, so it needs the sort above.
    horses.erase(std::unique(horses.begin(), horses.end()), horses.end());
    horses.shrink_to_fit();
  }
}

chancemodel::RunnerForm PriorFormIndex::FormOfNamed(std::string_view name,
                                                    const book::BookDate& day,
                                                    const chancemodel::TodayRun& today) const {
  const std::string* chosen = nullptr;
  if (const auto found = horsesOfKey_.find(horse::HorseKey(name)); found != horsesOfKey_.end()) {
    const int64_t before = book::DayCount(day);
    int64_t latest = 0;
    for (const std::string& horse : found->second) {
      // The key is sure to be present, since Add enters each identity in both maps.
      for (const Run& run : runs_.at(horse)) {
        if (run.day < before) {
          // Strictly later, so on a tie the first identity in byte order stays chosen.
          if (chosen == nullptr || run.day > latest) {
            chosen = &horse;
            latest = run.day;
          }
          // With the newest first, the first run before the day is this horse's latest; older ones
          // cannot change the choice.
          break;
        }
      }
    }
  }
  return chosen != nullptr ? FormOf(*chosen, day, today) : chancemodel::FormOf(today, {});
}

chancemodel::RunnerForm PriorFormIndex::FormOf(const std::string& horse, const book::BookDate& day,
                                               const chancemodel::TodayRun& today) const {
  std::vector<chancemodel::PriorRun> prior;
  if (const auto found = runs_.find(horse); found != runs_.end()) {
    const int64_t before = book::DayCount(day);
    // Runs on days 120, 100 and 90 asked about day 100 leave only the one on day 90. An unknown
    // horse gets an empty list.
    const auto first = std::find_if(found->second.begin(), found->second.end(),
                                    [&](const Run& r) { return r.day < before; });
    for (auto run = first; run != found->second.end(); ++run) {
      prior.push_back({.course = courses_[static_cast<std::size_t>(run->course)],
                       .furlongs = run->furlongs,
                       .placing = run->placing,
                       .officialRating = run->officialRating,
                       .beatenTenths = run->beatenTenths,
                       .raceClass = run->raceClass,
                       .weightPounds = run->weightPounds});
    }
  }
  return chancemodel::FormOf(today, prior);
}

}  // namespace backtest

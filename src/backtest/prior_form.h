// PriorFormIndex: every imported run of the form book with the figures a
// run's form is judged by (its official rating, the lengths it was beaten,
// the race's class, the weight carried, besides its course, trip and
// placing), read once as the races are, so that a runner's form against a
// race is taken from its runs strictly before the race's day and nothing of
// that day or after. It is never changed once sealed, so threads may share
// it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "book/book_date.h"
#include "book/imported_race.h"
#include "chancemodel/form_features.h"

namespace backtest {

class PriorFormIndex {
 public:
  // Every run of the race (a race abroad only when `abroad`: the form the
  // rating is given leaves those out too).
  void Add(const book::ImportedRace& race, bool abroad);
  // After the last Add, before the first FormOf.
  void Seal();
  // The form of the horse (its book identity, book::HorseIdentity) against
  // today's race on `day`, from its runs before that day.
  chancemodel::RunnerForm FormOf(const std::string& horse, const book::BookDate& day,
                                 const chancemodel::TodayRun& today) const;
  // The same for a horse known by its name alone, as a card gives it: of
  // the horses that ran under its HorseKey, the one that ran most recently
  // before the day (of two that last ran on one day, the first by
  // identity); none before the day knows nothing.
  chancemodel::RunnerForm FormOfNamed(std::string_view name, const book::BookDate& day,
                                      const chancemodel::TodayRun& today) const;

 private:
  struct Run {
    int64_t day = 0;     // book::DayCount
    int32_t course = 0;  // in courses_
    int16_t furlongs = 0;
    int16_t placing = 0;
    int16_t officialRating = 0;
    int16_t beatenTenths = -1;
    int16_t raceClass = 0;
    int16_t weightPounds = 0;
  };
  std::unordered_map<std::string, std::vector<Run>> runs_;  // each horse's, newest first
  // The identities of the horses that ran under each HorseKey, in byte order.
  std::unordered_map<std::string, std::vector<std::string>> horsesOfKey_;
  std::vector<std::string> courses_;
  std::unordered_map<std::string, int32_t> courseNumbers_;
};

}  // namespace backtest

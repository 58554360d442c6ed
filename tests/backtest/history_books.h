// Races of results for the history's and the record's tests, written as the
// import keeps them: one run a horse, made by hand or generated from a seed
// (a season of races among a stable of horses, with bumpers, races abroad,
// fields too large, runs on one day and names two horses share).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "book/book_date.h"
#include "book/imported_race.h"
#include "horse/horse_key.h"
#include "race/off_time.h"
#include "racecard/typed_race.h"

namespace history_testing {

inline book::ImportedRun Runner(const std::string& name, int16_t placing, race::Price sp,
                                bool deadHeat = false) {
  book::ImportedRun run;
  run.placing = placing;
  run.finished = placing > 0;
  run.deadHeat = deadHeat;
  run.startingPrice = sp;
  run.age = 5;
  run.weightPounds = 9 * 14;
  run.horseName = name;
  run.horseKey = horse::HorseKey(name);
  return run;
}

inline book::ImportedRace Race(const book::BookDate& date, const std::string& course,
                               const std::string& off, book::RaceKind kind,
                               std::vector<book::ImportedRun> runs) {
  book::ImportedRace race;
  race.SetDate(date);
  race.course = course;
  race.offMinutes = race::OffOfClock(*race::ClockOf(off))->minutes;  // "HH:MM"
  race.kind = kind;
  race.furlongs = kind == book::RaceKind::kFlat ? 8 : 20;
  race.going = 3;
  race.value = 5000;
  race.fieldSize = static_cast<int16_t>(runs.size());
  race.runs = std::move(runs);
  return race;
}

// The off time of a day's race number n: 10:00, 10:10, ...
inline std::string OffTime(int n) {
  const int minutes = 10 * 60 + 10 * n;
  const int hour = minutes / 60;
  const int minute = minutes % 60;
  // Room for any two ints, so the text is never cut.
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
  return text;
}

// `count` races from 1 January 2025 on, `perDay` a day, among `horses`
// horses, of smallest to largest runners (one in twenty of 15 to 17).
inline std::vector<book::ImportedRace> GeneratedSeason(uint32_t seed, int count, int horses,
                                                       int smallest = 2, int largest = 12,
                                                       int perDay = 4) {
  std::mt19937 random(seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  static const char* const kCourses[] = {"ASCOT",   "YORK",    "CATTERICK",
                                         "KEMPTON", "HAYDOCK", "SANDOWN"};
  static const race::Price kPrices[] = {{1, 2}, {10, 11}, {1, 1},  {6, 4},  {2, 1},
                                        {9, 4}, {5, 2},   {3, 1},  {4, 1},  {5, 1},
                                        {8, 1}, {12, 1},  {16, 1}, {25, 1}, {50, 1}};
  std::vector<book::ImportedRace> races;
  for (int n = 0; n < count; ++n) {
    const int64_t day = n / perDay;
    const book::BookDate date{static_cast<int16_t>(2025 + day / 336),
                              static_cast<int16_t>(1 + (day / 28) % 12),
                              static_cast<int16_t>(1 + day % 28)};
    const int roll = below(20);
    const book::RaceKind kind = roll == 0   ? book::RaceKind::kBumper
                                : roll < 10 ? book::RaceKind::kFlat
                                : roll < 15 ? book::RaceKind::kHurdle
                                            : book::RaceKind::kChase;
    const int field = roll == 1 ? 15 + below(3) : smallest + below(largest - smallest + 1);
    std::vector<int> chosen;
    while (static_cast<int>(chosen.size()) < field) {
      const int horse = below(horses);
      if (std::find(chosen.begin(), chosen.end(), horse) == chosen.end()) {
        chosen.push_back(horse);
      }
    }
    std::vector<book::ImportedRun> runs;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
      // Horses 0 and 1 share a name; the id tells them apart.
      const int horse = chosen[i];
      const std::string name = horse < 2 ? (horse == 0 ? "Shared Name (GB)" : "Shared Name (IRE)")
                                         : "Horse " + std::to_string(horse) + " (GB)";
      const bool fell = below(12) == 0;
      book::ImportedRun run =
          Runner(name, fell ? int16_t{0} : static_cast<int16_t>(i + 1), kPrices[below(15)]);
      run.horseId = std::to_string(horse + 1000);
      run.age = static_cast<int16_t>(3 + below(6));
      run.weightPounds = static_cast<int16_t>(8 * 14 + below(40));
      runs.push_back(std::move(run));
    }
    book::ImportedRace race =
        Race(date, kCourses[below(6)], OffTime(n % perDay), kind, std::move(runs));
    race.going = static_cast<int16_t>(1 + below(6));
    race.furlongs = static_cast<int16_t>(5 + below(20));
    race.value = 2000 + below(20000);
    if (below(25) == 0) {
      race.british = false;
      race.country = "IE";
      race.course = "LEOPARDSTOWN";
    }
    races.push_back(std::move(race));
  }
  return races;
}

}  // namespace history_testing

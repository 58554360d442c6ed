// Results files made to order: a plausible season of British and Irish
// racing, one row a runner, in the scraper or the data-set layout, for the
// tests of the reader and the import and the benchmarks of reading and
// importing. A season is made race by race and can be written whole, in
// parts (one race in two files), in both layouts, and again with its
// results corrected.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "resultsfile/results_layout.h"

namespace testing_support {

struct SeasonCounts {
  int64_t rows = 0;  // rows after the header
  int64_t races = 0;
  int64_t nonRunners = 0;  // rows written as non-runners
  // Rows whose pounds figure disagrees with their stones-pounds (the
  // realistic data set's pounds are stones * 16 + pounds).
  int64_t weightDisagreements = 0;
};

struct SeasonOptions {
  uint32_t seed = 1;  // the same seed makes the same season
  // What real files carry, which a clean season does not: rows in finishing
  // order under card numbers that are not (a clean season's card numbers
  // are its row order), race ids in both layouts (a clean scraper file has
  // none), the data set's pounds column as stones * 16 + pounds, a horse's
  // name in two cases across its races ("Never Dark", "Never dark"), the
  // data set's offs on the 12-hour clock ("1:00:00 PM") and the scraper's
  // half furlongs straight after the miles ("1m½f").
  bool realistic = false;
};

struct GeneratedRunner {
  int horse = 0;       // the horse's number in the pool
  std::string name;    // as this race's rows write it
  int cardNumber = 0;  // from 1
  int draw = 0;        // 0 over jumps
  int age = 0;
  int pounds = 0;         // the weight carried
  std::size_t price = 0;  // the starting price, from the shortest
  bool favourite = false;
  bool nonRunner = false;
  bool finished = true;   // false for a faller or a pulled-up horse
  bool pulledUp = false;  // of those that did not finish
  int placing = 0;        // from 1 when finished; 0 otherwise
  int32_t won = 0;        // prize in whole pounds
  int rating = 0;         // the scraper's official rating and RPR, unread
  int topspeed = 0;
  int pence = 0;
};

struct GeneratedRace {
  std::chrono::sys_days day;
  std::size_t course = 0;  // in the generator's list of courses
  int number = 0;          // the race's number at the meeting, from 0
  int offMinutes = 0;      // after midnight
  std::string going;
  std::size_t kind = 0;  // 0 Flat, 1 Hurdle, 2 Chase, 3 National Hunt flat
  int furlongs = 0;
  bool half = false;  // and a half furlong
  int32_t prize = 0;
  std::string name;
  int64_t id = 0;                        // the same in every file of the race; written per layout
  std::vector<GeneratedRunner> runners;  // in the order the rows are written
};

struct GeneratedSeason {
  bool realistic = false;
  std::vector<GeneratedRace> races;
  int64_t rows = 0;
};

// A season of `rows` rows: meetings of six or seven races, one course a day
// after another from 1 January 2024, fields of 5 to 14 drawn from a pool of
// horses that run again, with starting prices, placings, fallers and
// pulled-up horses over jumps, the odd non-runner, and prizes.
GeneratedSeason MakeSeason(int64_t rows, const SeasonOptions& options = {});

// Writes the header and the rows of races [first, end) of the season, in
// the season's order.
SeasonCounts WriteRaces(std::ostream& out, resultsfile::Layout layout,
                        const GeneratedSeason& season, std::size_t first = 0,
                        std::size_t end = std::numeric_limits<std::size_t>::max());

// Corrects the results of every `every`th race (the first of them the
// `every`th) that has a winner and a second, as the stewards reverse a
// result: the two swap placings and prizes (and rows, when the rows are in
// finishing order). The runs changed: two a race.
int64_t CorrectResults(GeneratedSeason& season, int every);

// Corrects the off of every `every`th race (the first of them the `every`th)
// five minutes later, as a results service corrects a time it had wrong; the
// race keeps its id. The races changed.
int64_t CorrectOffs(GeneratedSeason& season, int every);

// Writes the header and `rows` rows of MakeSeason, race by race, without
// keeping the season.
SeasonCounts WriteSeason(std::ostream& out, resultsfile::Layout layout, int64_t rows,
                         const SeasonOptions& options);
SeasonCounts WriteSeason(std::ostream& out, resultsfile::Layout layout, int64_t rows,
                         uint32_t seed = 1);

}  // namespace testing_support

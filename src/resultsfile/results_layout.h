// ResultsLayout: the two layouts of results file the reader knows, found
// from the header row, and where each of the values the reader uses stands
// in a row. Column names are compared without regard to case, underscores
// and blanks; columns the reader does not use are ignored.
//
//   scraper   one row a runner, as results scrapers write them: date, course,
//             off, type, dist_f or dist, going, pos, horse, sp or dec; also
//             read when present: draw, horse_id, age, lbs or wgt, prize, ran,
//             num, race_id, race_name, or, class, ovr_btn (else btn)
//   data set  one row a runner, as published data sets write them:
//             CourseName, Off, RaceType, DistanceInFurlongs, Going,
//             HorseName, FractionalOdds or DecimalOdds, ResultStatus,
//             FinishingPosition; also read when present: HorseId, Age,
//             StallNumber, Weight, WeightInPounds, RaceCardNumber, RaceId,
//             RaceName, OfficialRating, RaceClass, BeatenDistance
//
// A declarations file is a results file of either layout without its result
// columns (pos, ResultStatus and FinishingPosition, sp or dec, FractionalOdds
// or DecimalOdds): one row a declared runner, before the race is run.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resultsfile/result_race.h"

namespace resultsfile {

enum class Layout { kScraper, kDataSet };

// The values of a row, whichever column holds them.
enum class Field {
  kDate,      // scraper: the day of the race
  kOff,       // scraper: the off on the 12-hour clock
  kDateTime,  // data set: day and off in one
  kCourse,
  kType,
  kFurlongs,  // a number of furlongs ("8f", "19.5")
  kDistance,  // miles and furlongs ("1m2½f")
  kGoing,
  kPosition,
  kStatus,  // data set: how the race ended for the runner
  kDraw,
  kHorse,
  kHorseId,
  kAge,
  kPounds,    // weight in pounds
  kStones,    // weight as stones-pounds ("9-4")
  kFraction,  // fractional odds
  kDecimal,   // decimal odds
  kPrize,
  kRan,
  kCardNumber,  // the runner's number on the card
  kRaceId,      // the file's own id of the race
  kRaceName,
  kOfficialRating,
  kRaceClass,        // "Class 4"
  kBeatenDistance,   // lengths behind the winner
  kBeatenFromAhead,  // scraper btn: read as kBeatenDistance without ovr_btn
};
inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::kBeatenFromAhead) + 1;

struct ColumnMap {
  Layout layout = Layout::kScraper;
  // A declarations file's header: its rows are runners declared, without
  // results.
  bool declarations = false;
  std::array<std::optional<std::size_t>, kFieldCount> column;  // index in the row, when present
  std::size_t headerColumns = 0;
  std::vector<std::string> names;  // the header's column names, as written, for messages
  std::optional<std::size_t> operator[](Field field) const {
    return column[static_cast<std::size_t>(field)];
  }
};

struct HeaderMatch {
  std::optional<ColumnMap> columns;  // the layout found
  Layout closest = Layout::kScraper;
  std::vector<std::string> missing;  // when none was found: what the closest layout lacks
};

// The layout of a header row: the first whose required columns are all
// there (scraper first). Otherwise the layout with the larger share of its
// required columns, and the names of those it lacks, a choice of two as
// "sp or dec".
HeaderMatch MatchHeader(const std::vector<std::string>& header);

// What a header may be: a results file's only, or a declarations file's too.
enum class HeaderMode { kResults, kResultsOrDeclarations };

// The same; with kResultsOrDeclarations, a layout whose required columns
// are all there but the result columns is a declarations file's
// (columns->declarations), and a header with them all a results file's.
HeaderMatch MatchHeader(const std::vector<std::string>& header, HeaderMode mode);

std::string_view LayoutName(Layout layout);

// The race type as each layout writes it: scraper "Flat", "Hurdle", "Chase",
// "NH Flat"; data set "Other" (Flat), "Flat" (National Hunt flat race),
// "Hurdle", "SteepleChase" or "Chase".
std::optional<RaceKind> RaceKindOf(Layout layout, std::string_view text);

// A hurdle race whose name says "National Hunt Flat", "NH Flat" or "Bumper"
// (without regard to case and blanks) is a bumper: the race kind of such a
// race type and name.
RaceKind RaceKindNamed(RaceKind kind, std::string_view raceName);

}  // namespace resultsfile

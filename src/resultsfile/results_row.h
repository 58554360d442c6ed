// ResultsRow: one row of a results file turned into a run and the details of
// its race, by the mapping rules of the program: course names as a punter
// types them, going codes, whole furlongs, placings, starting prices as two
// numbers, weights in pounds. A row is a run, or left out (a void race, a
// non-runner), or refused with the reason: a field with a control character
// or longer than its kind may be (see field_text.h) refuses it whatever it
// holds.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "courses/course_name.h"
#include "resultsfile/race_time.h"
#include "resultsfile/result_race.h"
#include "resultsfile/results_layout.h"

namespace resultsfile {

struct RowRun {
  RaceTime time;
  courses::CourseName course;
  RaceKind kind = RaceKind::kFlat;
  int16_t furlongs = 0;
  int16_t going = 0;
  std::optional<int16_t> ran;  // the field size the row gives, when it has one
  std::string raceId;          // the file's own id of the race; empty when none
  int16_t raceClass = 0;       // 1 to 7; 0 when none or not readable
  // The row's stones-pounds and its pounds figure disagreed, and the
  // stones-pounds were taken ("9-9" with 153: the data set's pounds column is
  // at times stones * 16 + pounds).
  bool weightDisagreed = false;
  // A hurdle or a chase run from stalls (a draw given) or under two miles:
  // the race type is in doubt.
  bool doubtfulKind = false;
  ResultRun run;  // its line not filled in
};

// The weights a card can show, 6-0 to 13-0, in pounds.
inline constexpr int16_t kLightestWeight = 6 * 14;
inline constexpr int16_t kHeaviestWeight = 13 * 14;
// A jumps race shorter than this, in furlongs, is of doubtful kind.
inline constexpr int16_t kShortestJumpsRace = 16;

enum class LeftOut { kVoidRace, kNonRunner };

struct RowRefused {
  std::string what;  // "unknown going \"Muddy\""
};

using RowResult = std::variant<RowRun, LeftOut, RowRefused>;

// The row's fields, as many as the header has, in the columns of `columns`.
// A declarations file's row (columns.declarations) is a runner without a
// finish or a price: its position or status, when it has one, is empty or
// marks a non-runner (run.nonRunner), and any other is refused.
RowResult ReadRow(const ColumnMap& columns, std::span<const std::string> fields);

// What a left-out row is counted as: "void race", "non-runner".
std::string_view LeftOutReason(LeftOut leftOut);

}  // namespace resultsfile

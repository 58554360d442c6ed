// ResultsRow: one row of a results file turned into a run and the details of
// its race, by the mapping rules of the program: course names as a punter
// types them, going codes, whole furlongs, placings, starting prices as two
// numbers, weights in pounds. A row is a run, or left out (a void race, a
// non-runner), or refused with the reason.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "resultsfile/course_name.h"
#include "resultsfile/race_time.h"
#include "resultsfile/result_race.h"
#include "resultsfile/results_layout.h"

namespace resultsfile {

struct RowRun {
  RaceTime time;
  CourseName course;
  RaceKind kind = RaceKind::kFlat;
  int16_t furlongs = 0;
  int16_t going = 0;
  std::optional<int16_t> ran;  // the field size the row gives, when it has one
  ResultRun run;               // its line not filled in
};

enum class LeftOut { kVoidRace, kNonRunner };

struct RowRefused {
  std::string what;  // "unknown going \"Muddy\""
};

using RowResult = std::variant<RowRun, LeftOut, RowRefused>;

// The row's fields, as many as the header has, in the columns of `columns`.
RowResult ReadRow(const ColumnMap& columns, std::span<const std::string> fields);

// What a left-out row is counted as: "void race", "non-runner".
std::string_view LeftOutReason(LeftOut leftOut);

}  // namespace resultsfile

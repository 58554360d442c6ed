// WriteRaceFile: a race as the canonical text of a race file (format 1): a
// short header comment, then every key in a fixed order, so that a file
// read and written again comes out byte for byte the same. The race's date
// is written with its year (date = 2026-06-15) when the year is known, as
// day and month otherwise; a recorded result is the [result] table and each
// runner's placing and sp (ran = false for a non-runner, and for a runner
// the result has no finish for). A text is written as one line: a control
// character in it becomes a blank, as in a typed answer.
#pragma once

#include <optional>
#include <string>

#include "race/race_result.h"
#include "racecard/typed_race.h"

namespace racefile {

// With the race's result, when given, in its [result] table and each
// runner's finish.
std::string WriteRaceFile(const racecard::TypedRace& race,
                          const std::optional<race::RaceResult>& result = std::nullopt);

}  // namespace racefile

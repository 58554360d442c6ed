// ReadRaceFile: a race file's text (TOML, format 1) checked against every
// rule of the format and, when it keeps them all, the race it holds. A file
// that breaks any rule gives no race, and one message per fault.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "racecard/race_record.h"

namespace racefile {

inline constexpr int kFormatVersion = 1;

struct ReadResult {
  std::optional<racecard::RaceRecord> race;  // only when there is no fault
  // "FILE:LINE:COLUMN: what is wrong; allowed: what is allowed", in the
  // order of their places in the file.
  std::vector<std::string> faults;
};

// fileName is used in the messages only.
ReadResult ReadRaceFile(std::string_view content, std::string_view fileName);

}  // namespace racefile

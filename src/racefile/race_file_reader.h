// ReadRaceFile: a race file's text (TOML, format 1) checked against every
// rule of the format and, when it keeps them all, the race it holds. A file
// that breaks any rule gives no race, and one message per fault (the first
// 100 of them, then their count). Every message is one line: a control
// character of the file, its name or a key is shown as '?'.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "race/race_result.h"
#include "racecard/runner_table.h"
#include "racecard/typed_race.h"

namespace racefile {

inline constexpr int kFormatVersion = 1;
// The largest race file read, far beyond the 17 KB of 40 runners with three
// past races each.
inline constexpr std::size_t kMostFileBytes = std::size_t{1} << 20;

struct ReadResult {
  std::optional<racecard::TypedRace> race;  // only when there is no fault
  // The file's [result] with each runner's finish, when it has one and no
  // fault: beside the race, not in it.
  std::optional<race::RaceResult> result;
  // "FILE:LINE:COLUMN: what is wrong; allowed: what is allowed", in the
  // order of their places in the file.
  std::vector<std::string> faults;
};

// The most runners a race file holds: a field of up to 40 is rated without
// the dialogue; the dialogue takes 14.
inline constexpr std::size_t kMostRunners = racecard::kMostFieldRunners;
inline constexpr std::size_t kMostDialogueRunners = racecard::kMaxRunners;

// fileName is used in the messages only. A content longer than
// kMostFileBytes is refused unread, with TooLargeMessage alone; a file of
// more than mostRunners runners is refused at the first runner too many.
ReadResult ReadRaceFile(std::string_view content, std::string_view fileName,
                        std::size_t mostRunners = kMostRunners);

// "FILE: larger than 1048576 bytes (1 MiB), ...": a file refused for its size.
std::string TooLargeMessage(std::string_view fileName);

}  // namespace racefile

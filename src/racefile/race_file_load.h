// LoadRaceFile: a race file read from a path ("-" being standard input) and
// checked, telling a file that cannot be read from one that is refused. A
// file larger than a race file may be is refused after reading one byte
// more than that, so an endless input ends too. A file's courses are read
// as files' course names are (see race_file_courses.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "racecard/race_record.h"
#include "racefile/race_file_courses.h"

namespace racefile {

struct LoadResult {
  enum class Status { kLoaded, kRefused, kUnreadable };
  Status status = Status::kUnreadable;
  std::optional<racecard::RaceRecord> race;  // when loaded
  // The faults of a refused file, or the one line saying why the file cannot
  // be read; each starts with the path.
  std::vector<std::string> messages;
  // When loaded: the courses taken for other names than the file wrote.
  std::vector<CourseTaken> courses;
};

LoadResult LoadRaceFile(const std::string& path);

}  // namespace racefile

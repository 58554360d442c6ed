// SaveRaceFile: a race written into a folder as a new file, atomically: the
// whole file under a temporary name in that folder, flushed to the disk, then
// given its name without ever replacing another file, so that a crash leaves
// either no file or the whole of it.
#pragma once

#include <string>

#include "racecard/race_record.h"

namespace racefile {

struct SaveResult {
  std::string path;   // the file written, when it was
  std::string error;  // otherwise what went wrong, for the user
  bool saved() const { return error.empty(); }
};

// The folder is made when missing. The file is RaceFileName(race), or with
// "-2", "-3", ... before ".toml" when that name is taken. Never throws.
SaveResult SaveRaceFile(const racecard::RaceRecord& race, const std::string& folder);

}  // namespace racefile

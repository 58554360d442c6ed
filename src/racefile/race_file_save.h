// SaveRaceFile and SaveRaceFileAs: a race written into a folder as a new
// file, atomically: the whole file written and flushed to the disk before it
// has a name, then given its name without ever replacing another file, so
// that a crash leaves either no file or the whole of it.
//
// Where the file system can (Linux's O_TMPFILE), the file has no name at all
// until it is linked under its own, so a crash leaves nothing behind. Where it
// cannot, the file is written as .turfomex-PID-N.tmp beside its final name,
// and each save first removes such files of processes that no longer run.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "race/race_result.h"
#include "racecard/typed_race.h"

namespace racefile {

struct SaveResult {
  std::string path;    // the file written, when it was
  std::string error;   // otherwise what went wrong, for the user
  bool taken = false;  // it went wrong because every name it may have is taken
  bool saved() const { return error.empty(); }
};

// The calls a save makes to write and flush its file, and whether it may use
// a file without a name; the tests give calls that fail or crash.
struct SaveCalls {
  ssize_t (*write)(int fd, const void* bytes, std::size_t count);
  int (*fsync)(int fd);
  bool unnamedFile = true;
};

// The system's own calls.
SaveCalls SystemSaveCalls();

// The folder is made when missing. The file is RaceFileName(race), or with
// "-2", "-3", ... (up to "-10000") before ".toml" when that name is taken:
// the first number free. Never throws.
SaveResult SaveRaceFile(const racecard::TypedRace& race, const std::string& folder);
SaveResult SaveRaceFile(const racecard::TypedRace& race, const std::string& folder,
                        const SaveCalls& calls);

// The same save under the name given and no other (a file of the folder):
// when a file has that name, nothing is saved and the result is taken.
SaveResult SaveRaceFileAs(const racecard::TypedRace& race, const std::string& folder,
                          const std::string& name, const SaveCalls& calls = SystemSaveCalls());
// The same, the race with its result beside it.
SaveResult SaveRaceFileAs(const racecard::TypedRace& race,
                          const std::optional<race::RaceResult>& result, const std::string& folder,
                          const std::string& name, const SaveCalls& calls = SystemSaveCalls());

// The prefix and suffix of the named temporary files.
inline constexpr std::string_view kTemporaryPrefix = ".turfomex-";
inline constexpr std::string_view kTemporarySuffix = ".tmp";

}  // namespace racefile

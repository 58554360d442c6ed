// LoadRaceFile: a race file read from a path ("-" being standard input) and
// checked, telling a file that cannot be read from one that is refused. A
// file larger than a race file may be is refused after reading one byte
// more than that, so an endless input ends too. A file's courses are read
// as files' course names are (see race_file_courses.h).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "racecard/typed_race.h"
#include "racefile/race_file_courses.h"
#include "racefile/race_file_reader.h"

namespace racefile {

struct LoadResult {
  enum class Status { kLoaded, kRefused, kUnreadable };
  Status status = Status::kUnreadable;
  std::optional<racecard::TypedRace> race;  // when loaded
  // The faults of a refused file, or the one line saying why the file cannot
  // be read; each starts with the path.
  std::vector<std::string> messages;
  // When loaded: the courses taken for other names than the file wrote.
  std::vector<CourseTaken> courses;
};

// The bytes of the file at path ("-" being standard input), at most
// limit + 1 of them, so that an endless input ends too; error is the errno
// of the open or read that failed, 0 when none did.
struct FileContent {
  std::string bytes;
  int error = 0;
};
FileContent ReadFileContent(const std::string& path, std::size_t limit);
// The same, reading on up to largerLimit + 1 bytes when the first limit + 1
// bytes read call for it (a racecards file, larger than a race file).
FileContent ReadFileContent(const std::string& path, std::size_t limit, std::size_t largerLimit,
                            const std::function<bool(std::string_view first)>& callsForMore);

// "PATH: cannot be read: REASON", the message of a file that cannot be read.
std::string UnreadableMessage(const std::string& path, int error);

// The race file read from path, checked as LoadRaceFile checks it.
LoadResult CheckRaceFile(const FileContent& content, const std::string& path,
                         std::size_t mostRunners = kMostRunners);

// mostRunners as ReadRaceFile takes it: a file for the dialogue
// (kMostDialogueRunners) is refused at its 15th runner.
LoadResult LoadRaceFile(const std::string& path, std::size_t mostRunners = kMostRunners);

}  // namespace racefile

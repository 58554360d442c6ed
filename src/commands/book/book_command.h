// The form book's commands that need no dialogue: `turfomex book` lists the
// book's horses (kept and imported, one line a horse) and races, `book horse
// NAME` shows one horse's races and runs and what the book offers next, and
// `book export DIR` writes every kept race as a race file, and `book check`
// reads the whole book for damage. Text by default;
// with --json, JSON Lines (one object per line) for scripts. The command
// line is parsed elsewhere; these take its values and the streams to use.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "race/race_result.h"
#include "racecard/typed_race.h"
#include "status/exit_status.h"

namespace bookcli {

enum class BookAction { kList, kHorse, kExport, kCheck };

// The status of `book horse NAME` when the book has no horse of that name
// (the book itself is fine), as grep's for nothing found.
inline constexpr int kNoSuchHorse = status::kNotFound;

struct BookCommand {
  std::string bookPath;
  BookAction action = BookAction::kList;
  std::string horseName;  // kHorse: in any letter case, with or without a suffix
  std::string exportDir;  // kExport: made when missing
  bool json = false;
};

// What writing one race file gave: the file's path, or what went wrong.
struct WrittenFile {
  std::string path;
  std::string error;   // empty when the file was written
  bool taken = false;  // the name is another file's (error says so too)
};
// Writes one race as a new race file at path, never replacing a file.
// Export gives each race its year and its recorded result, and names its
// file as the race files' saving does (COURSE-DD-MM-YYYY-TIME.toml in DIR)
// or, when that name is taken, with "-race-N" before ".toml", N the race's
// number in the book.
using RaceFileWriter = std::function<WrittenFile(const racecard::TypedRace& race,
                                                 const std::optional<race::RaceResult>& result,
                                                 const std::string& path)>;

// Runs the command and gives its exit status: 0, or 65, 66 or 74 with a
// message on err when the book cannot be read (or, for export, a file
// cannot be written).
int RunBookCommand(const BookCommand& command, std::ostream& out, std::ostream& err,
                   const RaceFileWriter& writeRaceFile = {});

// The book to use: the --book option when given, else TURFOMEX_BOOK when
// set and not empty; empty when neither names one.
std::string ChooseBookPath(const std::string& option, const char* environment);

}  // namespace bookcli

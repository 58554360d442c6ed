// ParseCommandLine: the program's options and its analyse command, parsed by
// CLI11 from one table that also gives --help.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "commands/book/book_command.h"
#include "driver/options.h"

namespace driver {

inline constexpr int kUsageError = 2;

struct CommandLine {
  enum class Action { kDialogue, kAnalyse, kBook, kResults, kExit };
  Action action = Action::kDialogue;
  int exitStatus = 0;  // for kExit: after --help, --version or a usage error
  Options options;     // for kDialogue
  // For kAnalyse.
  std::vector<std::string> files;
  bool json = false;
  bool explain = false;
  // For kBook, and for kResults its bookPath.
  bookcli::BookCommand book;
};

// The environment variable that names the form book when --book does not.
inline constexpr const char* kBookSetting = "TURFOMEX_BOOK";

// The options of a run without arguments: the form book of TURFOMEX_BOOK
// when it is set and not empty, nothing else.
Options OptionsFromEnvironment();

// Parses argv; --help and --version write to out, a usage error to err. The
// form book is --book FILE, or else TURFOMEX_BOOK when set and not empty. A
// --load file is read and checked here: a refused file gives its faults on
// err and status 65, one that cannot be read 66.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);

}  // namespace driver

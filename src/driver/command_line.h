// ParseCommandLine: the program's options and its analyse command, parsed by
// CLI11 from one table that also gives --help.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "driver/options.h"

namespace driver {

inline constexpr int kUsageError = 2;

struct CommandLine {
  enum class Action { kDialogue, kAnalyse, kExit };
  Action action = Action::kDialogue;
  int exitStatus = 0;  // for kExit: after --help, --version or a usage error
  Options options;     // for kDialogue
  // For kAnalyse.
  std::vector<std::string> files;
  bool json = false;
  bool explain = false;
};

// Parses argv; --help and --version write to out, a usage error to err. A
// --load file is read and checked here: a refused file gives its faults on
// err and status 65, one that cannot be read 66.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);

}  // namespace driver

// ParseCommandLine: the program's options and its analyse command, parsed by
// CLI11 from one table that also gives --help.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "commands/book/book_command.h"
#include "commands/cards/cards_command.h"
#include "commands/import/import_command.h"
#include "commands/record/record_command.h"
#include "driver/options.h"

namespace driver {

struct CommandLine {
  enum class Action { kDialogue, kAnalyse, kBook, kResults, kImport, kRecord, kCards, kExit };
  Action action = Action::kDialogue;
  int exitStatus = 0;  // for kExit: after --help, --version or a usage error
  Options options;     // for kDialogue
  // For kAnalyse.
  std::vector<std::string> files;
  bool json = false;
  bool explain = false;
  std::optional<std::string> analyseBook;  // --book FILE given to analyse
  bool abroad = false;
  bool summary = false;
  unsigned threads = 0;     // -j N; 0 for the machine's cores
  bool calibrated = false;  // --calibrated (with --book), for analyse and record
  bool withMarket = false;  // --with-market
  // For kBook, and for kResults its bookPath.
  commands::book::BookCommand book;
  // For kImport.
  commands::import::ImportCommand import;
  // For kRecord.
  commands::record::RecordCommand record;
  // For kCards.
  commands::cards::CardsCommand cards;
};

// The environment variable that names the form book when --book does not.
inline constexpr const char* kBookSetting = "TURFOMEX_BOOK";

// Parses argv, no argument included; --help and --version write to out, a
// usage error to err (status 2). An option given to a command it does not
// apply to (`--explain analyse`), an unknown option and an option where a
// value belongs (`--save --explain`) are usage errors. The form book is
// --book FILE, or else TURFOMEX_BOOK when set and not empty. The --save
// folder is made when missing and tried for writing here (73 when it cannot
// be made, 74 when it cannot be written), and a --load file is read and
// checked: a refused file gives its faults on err and status 65, one that
// cannot be read 66.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);

}  // namespace driver

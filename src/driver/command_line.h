// ParseCommandLine: the program's options and its commands, parsed by CLI11
// from one table that also gives --help, into the request of the one thing
// to run: the dialogue, a command, or nothing but an exit.
#pragma once

#include <ostream>
#include <variant>

#include "requests/analyse_request.h"
#include "requests/book_request.h"
#include "requests/cards_request.h"
#include "requests/dialogue_request.h"
#include "requests/import_request.h"
#include "requests/record_request.h"
#include "requests/results_request.h"

namespace driver {

// Nothing to run: after --help, --version or a usage error, the status to
// end with.
struct ExitRequest {
  int status = 0;
};

// What the command line asks for: the dialogue, one command, or an exit.
using CommandLine =
    std::variant<ExitRequest, requests::DialogueRequest, requests::AnalyseRequest,
                 requests::BookRequest, requests::ResultsRequest, requests::ImportRequest,
                 requests::RecordRequest, requests::CardsRequest>;

// The environment variable that names the form book when --book does not.
inline constexpr const char* kBookSetting = "TURFOMEX_BOOK";

// Parses argv, no argument included; --help and --version write to out, a
// usage error to err (status 2). An option given to a command it does not
// apply to (`--explain analyse`), an unknown option and an option where a
// value belongs (`--save --explain`) are usage errors. The form book is
// --book FILE, or else TURFOMEX_BOOK when set and not empty (for analyse,
// only racecards take it from TURFOMEX_BOOK). The --save folder is made
// when missing and tried for writing here (73 when it cannot be made, 74
// when it cannot be written), and a --load file is read and checked: a
// refused file gives its faults on err and status 65, one that cannot be
// read 66.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);

}  // namespace driver

// Runs the real turfomex binary with its standard input, its standard output
// or both on a pseudo-terminal of 80x25 (the others pipes), and TERM set as
// asked or unset, for the tests of which backend the program chooses.
#pragma once

#include <optional>
#include <string>

namespace testing_support {

struct TerminalRun {
  bool inputIsTerminal = true;
  bool outputIsTerminal = true;
  std::optional<std::string> term;  // none: TERM unset
  // Typed on the terminal (ended, on a terminal, by Ctrl-D for the end of
  // input) or written to the input pipe.
  std::string input;
};

struct TerminalOutcome {
  int status = -1;    // exit status, or 128 + signal; 137 when it had to be killed
  std::string shown;  // everything the terminal and the output pipe received
};

// Runs the binary with TURFOMEX_PRINTER=/dev/null and its pauses passed
// (TURFOMEX_TEST_SKIP_PAUSES=1) until it ends (killed after 20 seconds).
TerminalOutcome RunOnTerminal(const TerminalRun& run);

}  // namespace testing_support

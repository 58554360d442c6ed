// Which backend the real binary chooses: the terminal backend only when the
// keyboard and the screen are both a terminal whose TERM takes escape
// sequences; with only one of them a terminal, or TERM dumb, empty or unset,
// the plain transcript, with no escape sequence and no crash.
#include <gtest/gtest.h>

#include <string>

#include "support/terminal_run.h"

namespace {

using testing_support::RunOnTerminal;
using testing_support::TerminalRun;

// The introduction answered, then the end of input at the first question.
const std::string kToTheFirstQuestion = "N\n\nY\n";

TEST(TerminalChoice, WithoutATerminalThatTakesEscapesTheTranscriptIsUsed) {
  struct Case {
    const char* what;
    TerminalRun run;
  };
  const Case cases[] = {
      {"keyboard alone a terminal", {true, false, "xterm", kToTheFirstQuestion}},
      {"screen alone a terminal", {false, true, "xterm", kToTheFirstQuestion}},
      {"TERM=dumb", {true, true, "dumb", kToTheFirstQuestion}},
      {"TERM empty", {true, true, "", kToTheFirstQuestion}},
      {"TERM unset", {true, true, std::nullopt, kToTheFirstQuestion}},
  };
  for (const Case& c : cases) {
    const testing_support::TerminalOutcome outcome = RunOnTerminal(c.run);
    // The transcript reads every line it was given, and the input's end is
    // runtime error 100, not a crash or a wait for keys.
    EXPECT_EQ(outcome.status, 100) << c.what << "\n" << outcome.shown;
    EXPECT_NE(outcome.shown.find("Is your monitor colour? ... y/n"), std::string::npos)
        << c.what << "\n"
        << outcome.shown;
    EXPECT_NE(outcome.shown.find("Would you like to analyse a race? ... y/n  "), std::string::npos)
        << c.what;
    EXPECT_NE(outcome.shown.find("Runtime error 100 at Console.ReadLine"), std::string::npos)
        << c.what;
    EXPECT_EQ(outcome.shown.find('\x1b'), std::string::npos) << c.what << "\n" << outcome.shown;
  }
}

}  // namespace

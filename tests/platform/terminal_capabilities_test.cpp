/*
 * Checks which terminal types count as erasing in the current background colour: the table's known
 * names differ, while an unknown name, an empty one and a null pointer all give true.
 */
#include "platform/terminal_capabilities.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TerminalCapabilities, BackgroundColourEraseAsTheTerminfoEntrySaysAndAssumedWithoutOne) {
  struct Case {
    const char* term;
    bool erasesInColour;
  };
  for (const Case c : {Case{"xterm-256color", true}, Case{"linux", true}, Case{"screen", false},
                       Case{"vt100", false}, Case{"no-such-terminal-type", true}, Case{"", true},
                       Case{nullptr, true}}) {
    EXPECT_EQ(ErasesInBackgroundColour(c.term), c.erasesInColour)
        << (c.term != nullptr ? c.term : "no TERM");
  }
}

}  // namespace
}  // namespace platform

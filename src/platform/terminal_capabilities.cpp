#include "platform/terminal_capabilities.h"

#include <unistd.h>

// Last: term.h defines many short names (lines, columns) as macros.
#include <term.h>

namespace platform {

bool ErasesInBackgroundColour(const char* term) {
  if (term == nullptr || *term == '\0') {
    return true;
  }
  // Given somewhere to report a missing entry, setupterm returns instead of
  // printing and exiting. It only reads: the entry, and the terminal's size
  // and modes on the descriptor.
  int error = 0;
  if (setupterm(term, STDOUT_FILENO, &error) != 0) {  // 0: OK
    return true;
  }
  // 1 present, 0 absent, -1 not a flag this library knows.
  const int bce = tigetflag("bce");
  del_curterm(cur_term);
  return bce != 0;
}

}  // namespace platform

// Writing a whole buffer to a file descriptor: the one loop behind the
// screen, the transcript, the printer and the terminal's restore. It calls
// only write and poll, so a signal handler may use it too.
#pragma once

#include <string_view>

namespace console {

// Writes all of data, going on after an interrupted or would-block write;
// false when the descriptor fails.
bool WriteAll(int fd, std::string_view data);

}  // namespace console

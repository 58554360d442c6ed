/*
 * Gives a device its fallbacks: the last line goes straight to standard error, and the wait blocks
 * in poll with no timeout, starting again when a signal interrupts it.
 */
#include "console/device.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/write_all.h"

namespace console {

void Device::LastResort(std::string_view line) {
  std::string text(line);
  text += '\n';
  // Nowhere is left to report a failure here.
  WriteAll(STDERR_FILENO, text);
}

bool Device::WaitReadable(std::span<const int> fds) {
  std::vector<pollfd> polled;
  for (const int fd : fds) {
    polled.push_back(pollfd{fd, POLLIN, 0});
  }
  while (::poll(polled.data(), polled.size(), -1) < 0 && errno == EINTR) {
  }
  return true;
}

}  // namespace console

/*
 * Writes until data is empty, dropping what each call took; a full non-blocking descriptor is
 * waited for in poll without a timeout, and a write of zero bytes counts as failure.
 */
#include "console/write_all.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

namespace console {

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written > 0) {
      data.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd out{fd, POLLOUT, 0};
      ::poll(&out, 1, -1);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace console

#include "console/device.h"

#include <unistd.h>

#include <string>

namespace console {

void Device::LastResort(std::string_view line) {
  std::string text(line);
  text += '\n';
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(STDERR_FILENO, data, left);
    if (written <= 0) {
      return;  // nowhere left to write
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

}  // namespace console

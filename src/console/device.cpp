#include "console/device.h"

#include <unistd.h>

#include <string>

#include "console/write_all.h"

namespace console {

void Device::LastResort(std::string_view line) {
  std::string text(line);
  text += '\n';
  // Nowhere is left to report a failure here.
  WriteAll(STDERR_FILENO, text);
}

}  // namespace console

/*
 * Maps the setting's text to a mode, testing for null before strcmp.
 */
#include "platform/pauses.h"

#include <cstring>

namespace platform {

Pauses PausesOf(const char* setting) {
  return setting != nullptr && std::strcmp(setting, "1") == 0 ? Pauses::kPassed : Pauses::kWaited;
}

}  // namespace platform

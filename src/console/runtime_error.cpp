/*
 * Formats the error as one line, padding its number: 5 becomes 005.
 */
#include "console/runtime_error.h"

#include <cstdio>

namespace console {

std::string RuntimeError::Message() const {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03d", number % 1000);
  return "Runtime error " + std::string(digits) + " at " + location;
}

}  // namespace console

// FaultLine: how every command and the dialogue says why it ends on a fault,
// the program's name first as Unix tools do: "turfomex: FILE: what is wrong".
#pragma once

#include <string>
#include <string_view>

namespace status {

inline constexpr std::string_view kProgramPrefix = "turfomex: ";

// The line (with its newline) that says message on the error stream.
inline std::string FaultLine(std::string_view message) {
  std::string line(kProgramPrefix);
  line += message;
  line += '\n';
  return line;
}

}  // namespace status

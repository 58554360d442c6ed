// The two ways a console or printer operation ends the program: a runtime
// error with its three-digit number and location, and the break key.
#pragma once

#include <string>
#include <utility>

#include "status/exit_status.h"

namespace console {

// The numbers are the program's exit statuses.
enum ErrorNumber : int {
  kFileNotFound = status::kFileNotFound,
  kPathNotFound = status::kPathNotFound,
  kAccessDenied = status::kAccessDenied,
  kReadFault = status::kReadFault,  // a read failed or the input ended
  kWriteFault = status::kWriteFault,
};

inline constexpr int kBreakExitStatus = status::kBreak;

// Thrown by a failed operation; the program entry writes
// "Runtime error NNN at LOCATION" and exits with NNN.
struct RuntimeError {
  int number;
  std::string location;
  // What the failed part said itself (a print command's first error line),
  // for the line after the message; empty when it said nothing.
  std::string reason;

  RuntimeError(int n, std::string where, std::string why = {})
      : number(n), location(std::move(where)), reason(std::move(why)) {}
  // "Runtime error 101 at Printer.WriteLine"
  std::string Message() const;
};

// Thrown when the break key (Ctrl-C) reaches a console operation.
struct BreakRequested {};

}  // namespace console

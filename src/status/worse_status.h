// Worse: the one rule for which exit status a run ends with when it met more
// than one fault, for every command and the dialogue. The worse fault wins,
// in this order, mildest first:
//   0    success
//   1    not found (nothing to show, the input itself fine)
//   2    a bad command line
//   65   bad data: a refused file or race, a damaged book
//   66   an input that could not be read at all
//   73   an output that could not be made
//   74   reading or writing failed (the output is incomplete)
//   the dialogue's runtime errors (the printer, the keyboard, the screen),
//   then the break key
// A refused file among files that were read gives 65, and one that could
// not be read at all outweighs it; a failed output outweighs every input's
// fault, since what was written is not to be trusted. This is the order of
// the statuses' numbers, written out here so that no command relies on the
// numbers alone.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>

#include "status/exit_status.h"

namespace status {

// The statuses, mildest first; a status not among them ranks above all.
inline constexpr std::array<int, 12> kBySeverity = {
    kSuccess, kNotFound,     kUsage,        kDataError, kNoInput,    kCannotCreate,
    kIoError, kPathNotFound, kAccessDenied, kReadFault, kWriteFault, kBreak};

constexpr std::size_t Severity(int status) {
  // kFileNotFound is kUsage's number: a printer that cannot be found at
  // once ends the dialogue, and is never weighed against another status.
  const auto* found = std::find(kBySeverity.begin(), kBySeverity.end(), status);
  return static_cast<std::size_t>(found - kBySeverity.begin());
}

// The worse of two statuses; a tie keeps the first.
constexpr int Worse(int first, int second) {
  return Severity(second) > Severity(first) ? second : first;
}

// The worst of several, the first of the worst kept.
constexpr int Worst(std::initializer_list<int> statuses) {
  int worst = kSuccess;
  for (const int status : statuses) {
    worst = Worse(worst, status);
  }
  return worst;
}

}  // namespace status

// RunAnalyse: the analyse command. Each race file named (or "-" for the
// standard input) is read, checked and analysed by the same code as the
// dialogue, one file at a time, and its analysis written as text or as one
// line of JSON, with the explanation of every rating when asked for.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "status/exit_status.h"

namespace analyse {

// Exit statuses, after the BSD sysexits.
inline constexpr int kAllAnalysed = status::kSuccess;
inline constexpr int kDataError = status::kDataError;  // a file was refused
inline constexpr int kNoInput = status::kNoInput;      // a file could not be read
inline constexpr int kOutputError = status::kIoError;  // the analysis could not be written

// Writes each file's analysis to out and the faults of a refused file, or why
// a file cannot be read, to err; the other files are still analysed. Gives 66
// when any file could not be read, else 65 when any was refused, else 0; 74
// when out failed.
int RunAnalyse(const std::vector<std::string>& files, bool json, bool explain, std::ostream& out,
               std::ostream& err);

}  // namespace analyse

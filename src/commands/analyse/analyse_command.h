// RunAnalyse: the analyse command. Each race file named (or "-" for the
// standard input) is read, checked and analysed by the same code as the
// dialogue; a racecards file, known by its content, is analysed race by race
// as the race files of its races would be. Each analysis is written as text
// or as one line of JSON, with the explanation of every rating when asked
// for. With the form book, a runner the file gives no form takes its form
// from the book; with the summary, a meeting's races are summed up one line
// each, with the day's selections. Files are analysed on several threads
// and written in the order named, exactly as one thread writes them.
#pragma once

#include <ostream>

#include "requests/analyse_request.h"
#include "status/exit_status.h"

namespace commands::analyse {

// Exit statuses, after the BSD sysexits.
inline constexpr int kAllAnalysed = status::kSuccess;
inline constexpr int kDataError = status::kDataError;  // a file was refused
inline constexpr int kNoInput = status::kNoInput;      // a file could not be read
inline constexpr int kOutputError = status::kIoError;  // the analysis could not be written

// Writes each file's analysis to out (or, with summary, the summary once
// every file is read) and the faults of a refused file, or why a file cannot
// be read, to err; the other files are still analysed. Gives the worst
// (status/worse_status.h) of 65 when a file was refused, 66 when one could
// not be read, the book's own status (65, 66, 74) when the form book could
// not be read for a file, and 74 when out failed; 0 when none of them; the
// book's status at once when it cannot be opened.
int RunAnalyse(const requests::AnalyseRequest& request, std::ostream& out, std::ostream& err);

}  // namespace commands::analyse

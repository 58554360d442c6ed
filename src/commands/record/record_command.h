// `turfomex record`: the method's own record on the form book's results.
// Every race of the book with a result is rated as on its morning, held
// against how it finished, and the record (selections at SP, calibration
// of the forecast, Brier score and log loss beside the market's) written as
// an 80-column text report or one JSON object, with an SVG chart and a CSV
// list of the bets when asked. The command line is parsed elsewhere; this
// takes its values and the streams to use.
#pragma once

#include <iosfwd>

#include "requests/record_request.h"

namespace commands::record {

// Runs the command and gives its exit status (status/exit_status.h): 0; or,
// with a message on err, the book's status when it cannot be read (or, with
// --fit, written: then nothing is fitted or kept, and the message says so),
// 73 when the chart or the list of bets cannot be written and 74 when standard output cannot or
// memory runs out. A record of no races says so in place of its tables.
// progress is where a progress line goes, or null for none.
int RunRecord(const requests::RecordRequest& command, std::ostream& out, std::ostream& err,
              std::ostream* progress);

}  // namespace commands::record

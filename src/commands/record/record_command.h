// `turfomex record`: the method's own record on the form book's results.
// Every race of the book with a result is rated as on its morning, held
// against how it finished, and the record (selections at SP, calibration
// of the forecast, Brier score and log loss beside the market's) written as
// an 80-column text report or one JSON object, with an SVG chart and a CSV
// list of the bets when asked. The command line is parsed elsewhere; this
// takes its values and the streams to use.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "book/book_date.h"
#include "book/imported_race.h"

namespace commands::record {

struct RecordCommand {
  std::string bookPath;
  std::optional<::book::BookDate> from, to;  // both days included
  std::optional<::book::RaceKind> kind;      // Flat, Hurdle or Chase
  bool json = false;
  std::optional<std::string> chartPath;  // the SVG chart's file, replaced when there
  std::optional<std::string> betsPath;   // the CSV list of bets, replaced when there
  int threads = 0;                       // 0: one a core
  // --calibrated: the record of the calibrated price beside the method's
  // (the book only read); --fit: the book's model fitted again and kept, the
  // book opened for writing; --with-market: each with the market's model
  // too.
  bool calibrated = false;
  bool fit = false;
  bool withMarket = false;
};

// Reads "flat", "hurdle" or "chase" (in any letter case).
std::optional<::book::RaceKind> ParseRaceType(const std::string& text);

// Runs the command and gives its exit status (status/exit_status.h): 0; or,
// with a message on err, the book's status when it cannot be read (or, with
// --fit, written: then nothing is fitted or kept, and the message says so),
// 73 when the chart or the list of bets cannot be written and 74 when standard output cannot or
// memory runs out. A record of no races says so in place of its tables.
// progress is where a progress line goes, or null for none.
int RunRecord(const RecordCommand& command, std::ostream& out, std::ostream& err,
              std::ostream* progress);

}  // namespace commands::record

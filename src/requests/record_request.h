// RecordRequest: what the command line asks of `turfomex record`.
#pragma once

#include <optional>
#include <string>

#include "book/book_date.h"
#include "book/imported_race.h"

namespace requests {

struct RecordRequest {
  std::string bookPath;
  std::optional<book::BookDate> from, to;  // both days included
  std::optional<book::RaceKind> kind;      // Flat, Hurdle or Chase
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

}  // namespace requests

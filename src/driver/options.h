// Options: what the command line asks of a run of the dialogue, parsed and
// checked before the terminal is touched.
#pragma once

#include <optional>
#include <string>

#include "racecard/typed_race.h"

namespace driver {

struct Options {
  // --save DIR: each race, once analysed, is saved as a race file in DIR.
  std::optional<std::string> save;
  // --load FILE: the first race comes from this race file, read and checked.
  std::optional<std::string> loadPath;
  std::optional<racecard::TypedRace> load;
  // --explain: the report says how each rating came about.
  bool explain = false;
  // --calibrated (with a book): each race's calibrated prices after the
  // report, from the model fitted on the book's results.
  bool calibrated = false;
  // --book FILE: the form book the races are kept in.
  std::optional<std::string> book;
  // --abroad: the book offers imported races run abroad too.
  bool abroad = false;
};

}  // namespace driver

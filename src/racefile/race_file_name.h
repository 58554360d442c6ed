// RaceFileName: the name a saved race is given, COURSE-DD-MM-TIME.toml, or
// COURSE-DD-MM-YYYY-TIME.toml when the year is known, made safe to use as a
// file name.
#pragma once

#include <string>
#include <string_view>

#include "racecard/typed_race.h"

namespace racefile {

// Letters, digits, '.', '-' and '_' are kept; every other character (a blank,
// a '/', a letter outside ASCII) becomes one '_'. An empty course or time
// becomes "_", and a name never starts with '.' or '-'.
std::string SafeNamePart(std::string_view text);

// "CATTERICK-15-06-2.30.toml", "CATTERICK-15-06-2026-2.30.toml"; day and
// month in two digits.
std::string RaceFileName(const racecard::TypedRace& race);

}  // namespace racefile

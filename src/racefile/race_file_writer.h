// WriteRaceFile: a race as the canonical text of a race file (format 1): a
// short header comment, then every key in a fixed order, so that a file
// read and written again comes out byte for byte the same.
#pragma once

#include <string>

#include "racecard/race_record.h"

namespace racefile {

std::string WriteRaceFile(const racecard::RaceRecord& race);

}  // namespace racefile

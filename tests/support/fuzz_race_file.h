// One fuzzing case of the race-file loader: arbitrary bytes read as a race
// file. A file that is read must write back to a file that reads as the same
// race, and must analyse in both output forms; a refused one must say where,
// in at most 101 lines that hold no control character.
#pragma once

#include <cstddef>
#include <cstdint>

namespace testing_support {

// True when every check held.
bool CheckFuzzedRaceFile(const uint8_t* data, std::size_t size);

}  // namespace testing_support

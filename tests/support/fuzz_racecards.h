// One fuzzing case of the racecards reader: arbitrary bytes read as a day's
// racecards JSON. Every race read must be a race file that reads back as
// the same race (the cards command writes them so) and must analyse; every
// fault must name the file on one line that holds no control character.
#pragma once

#include <cstddef>
#include <cstdint>

namespace testing_support {

// True when every check held.
bool CheckFuzzedRacecards(const uint8_t* data, std::size_t size);

}  // namespace testing_support

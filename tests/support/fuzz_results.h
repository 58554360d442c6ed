// One fuzzing case of import: arbitrary bytes written as a results file,
// read, imported into a new form book and recalled. Reading must end, with
// every row counted once, every fault at a line of the file and every race
// within its bounds; the book must take every race read and give at most
// three past races of each horse, before any of its runs and after them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace testing_support {

// True when every check held. The file and the book are made in folder.
bool CheckFuzzedResults(const uint8_t* data, std::size_t size, const std::string& folder);

}  // namespace testing_support

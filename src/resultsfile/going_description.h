// GoingDescription: the going of a results file ("Good To Soft", "Standard
// To Slow", "Yielding") as one of the program's six going codes, 1 Firm,
// 2 Good/Firm, 3 Good, 4 Good/Soft, 5 Soft, 6 Heavy.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace resultsfile {

struct GoingEntry {
  std::string_view description;
  int16_t code;
};

// Every description the reader knows with its code. Between two goings the
// code is the softer one's when they are a code apart and the middle one's
// when two apart: the all-weather's Standard is 3 and Slow 5, so Standard To
// Slow is 4; Ireland's Yielding is 4, so Yielding To Soft is 5. Hard is
// taken as Firm, Fast as the all-weather's Firm and France's Very Soft as
// Heavy.
inline constexpr std::array<GoingEntry, 17> kGoingTable = {{
    {"Hard", 1},
    {"Firm", 1},
    {"Good To Firm", 2},
    {"Good", 3},
    {"Good To Yielding", 4},
    {"Good To Soft", 4},
    {"Yielding", 4},
    {"Yielding To Soft", 5},
    {"Soft", 5},
    {"Soft To Heavy", 6},
    {"Very Soft", 6},
    {"Heavy", 6},
    {"Fast", 1},
    {"Standard To Fast", 2},
    {"Standard", 3},
    {"Standard To Slow", 4},
    {"Slow", 5},
}};

// The code of a description, compared without regard to case, blanks and
// underscores, a slash taken as "To" ("Good/Firm", "good / soft"); a remark after it in brackets or
// after a comma ("Good (Good To Soft in places)") is not read. None for a description the table
// does not hold.
std::optional<int16_t> GoingCodeOf(std::string_view description);

}  // namespace resultsfile

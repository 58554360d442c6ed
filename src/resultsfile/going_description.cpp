#include "resultsfile/going_description.h"

#include <string>

#include "resultsfile/folded.h"

namespace resultsfile {

std::optional<int16_t> GoingCodeOf(std::string_view description) {
  const std::size_t remark = description.find_first_of("(,");
  // "Good/Firm" is Good To Firm.
  std::string folded;
  for (const char c : Folded(description.substr(0, remark))) {
    if (c == '/') {
      folded += "to";
    } else {
      folded += c;
    }
  }
  if (folded.empty()) {
    return std::nullopt;
  }
  static const std::array<std::string, kGoingTable.size()> foldedTable = [] {
    std::array<std::string, kGoingTable.size()> table;
    for (std::size_t entry = 0; entry < kGoingTable.size(); ++entry) {
      table[entry] = Folded(kGoingTable[entry].description);
    }
    return table;
  }();
  for (std::size_t entry = 0; entry < kGoingTable.size(); ++entry) {
    if (foldedTable[entry] == folded) {
      return kGoingTable[entry].code;
    }
  }
  return std::nullopt;
}

}  // namespace resultsfile

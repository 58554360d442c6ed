/*
 * Finds a going code by folding the description and comparing it whole with the folded table:
 * "Good / Soft (Firm in places)" is cut at the bracket, becomes "goodtosoft" and gives 4.
 */
#include "resultsfile/going_description.h"

#include <string>

#include "resultsfile/folded.h"

namespace resultsfile {

std::optional<int16_t> GoingCodeOf(std::string_view description) {
  // With no bracket or comma this is npos, and substr then takes the whole description.
  const std::size_t remark = description.find_first_of("(,");
  // "Good/Firm" is Good To Firm.
  std::string folded = Folded(description.substr(0, remark));
  for (std::size_t slash = folded.find('/'); slash != std::string::npos;
       slash = folded.find('/', slash)) {
    folded.replace(slash, 1, "to");
  }
  // Nothing stood before the remark, or the text was blank.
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

#include "resultsfile/going_description.h"

#include "resultsfile/folded.h"

namespace resultsfile {

std::optional<int16_t> GoingCodeOf(std::string_view description) {
  const std::size_t remark = description.find_first_of("(,");
  const std::string folded = Folded(description.substr(0, remark));
  if (folded.empty()) {
    return std::nullopt;
  }
  for (const GoingEntry& entry : kGoingTable) {
    if (Folded(entry.description) == folded) {
      return entry.code;
    }
  }
  return std::nullopt;
}

}  // namespace resultsfile

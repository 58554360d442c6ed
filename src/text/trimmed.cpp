/*
 * Cuts from the first non-blank to the last; tabs and line ends count as text.
 */
#include "text/trimmed.h"

namespace text {

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace text

/*
 * Exact, byte for byte helpers over text and lines, with nothing trimmed and no case folded.
 */
#include "support/lines.h"

#include <algorithm>

namespace testing_support {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string_view::npos;
       end = text.find('\n', start)) {
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  // Only a non-empty tail is added: "a\n\nb" gives "a", "" and "b", but "a\n" gives just "a".
  if (start < text.size()) {
    lines.emplace_back(text.substr(start));
  }
  return lines;
}

int Occurrences(std::string_view text, std::string_view part) {
  int count = 0;
  // Stepping on by one byte lets matches overlap: "aa" is found twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

int Count(const std::vector<std::string>& lines, std::string_view line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

std::size_t IndexOf(const std::vector<std::string>& lines, std::string_view line) {
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

std::string Blanks(int count) {
  // A negative count gives no blanks; cast as it is, it would ask for an enormous string.
  return std::string(static_cast<std::size_t>(count > 0 ? count : 0), ' ');
}

}  // namespace testing_support

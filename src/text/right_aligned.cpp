#include "text/right_aligned.h"

#include "text/utf8.h"

namespace text {

std::string RightAligned(std::string_view text, int width) {
  std::string out;
  const std::size_t length = CharacterCount(text);
  if (width > 0 && length < static_cast<std::size_t>(width)) {
    out.assign(static_cast<std::size_t>(width) - length, ' ');
  }
  out.append(text);
  return out;
}

}  // namespace text

/*
 * Measures the text in the chosen unit and adds the blanks still lacking before or after it, never
 * cutting it.
 */
#include "text/right_aligned.h"

#include "text/character_width.h"
#include "text/utf8.h"

namespace text {

std::size_t WidthOf(std::string_view text, Measure measure) {
  return measure == Measure::kColumns ? ColumnCount(text) : CharacterCount(text);
}

std::string RightAligned(std::string_view text, int width, Measure measure) {
  std::string out;
  const std::size_t length = WidthOf(text, measure);
  // The sign is tested before the cast, since a negative width would become a huge unsigned number
  // of blanks.
  if (width > 0 && length < static_cast<std::size_t>(width)) {
    out.assign(static_cast<std::size_t>(width) - length, ' ');
  }
  out.append(text);
  return out;
}

std::string LeftAligned(std::string_view text, std::size_t width, Measure measure) {
  std::string out(text);
  const std::size_t length = WidthOf(text, measure);
  if (length < width) {
    out.append(width - length, ' ');
  }
  return out;
}

}  // namespace text

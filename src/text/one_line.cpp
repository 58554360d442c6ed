#include "text/one_line.h"

#include "text/utf8.h"

namespace text {

namespace {

constexpr char32_t kLineSeparator = 0x2028;
constexpr char32_t kParagraphSeparator = 0x2029;

// The next character at pos, or nothing (pos past the bad byte) when the
// bytes there are not valid UTF-8.
bool NextValid(std::string_view text, std::size_t& pos, char32_t& character) {
  const std::size_t start = pos;
  character = NextCharacter(text, pos);
  // A bad byte moves pos by one, so its slice cannot equal the three bytes of a genuine U+FFFD.
  return character != kReplacementCharacter || text.substr(start, pos - start) == "\xEF\xBF\xBD";
}

}  // namespace

bool BreaksOneLine(char32_t character) {
  return IsControl(character) || character == kLineSeparator || character == kParagraphSeparator;
}

bool IsOneLineText(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    // Printable ASCII, most of any text, needs no decoding.
    if (const auto byte = static_cast<unsigned char>(text[pos]); byte >= 0x20 && byte < 0x7F) {
      ++pos;
      continue;
    }
    char32_t character = 0;
    if (!NextValid(text, pos, character) || BreaksOneLine(character)) {
      return false;
    }
  }
  return true;
}

std::string OneLineShown(std::string_view text, char shown) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    char32_t character = 0;
    if (!NextValid(text, pos, character) || BreaksOneLine(character)) {
      out += shown;
    } else {
      out.append(text.substr(start, pos - start));
    }
  }
  return out;
}

}  // namespace text

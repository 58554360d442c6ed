#include "racefile/parser_guard.h"

#include <algorithm>

#include "text/utf8.h"

namespace racefile {

namespace {

constexpr char32_t kPlane15 = 0xF0000;
constexpr char32_t kPlane15End = 0xFFFFF;

// The characters whose whitespace test in the library has no defined result:
// those of the library's table rows 0, 11 and 63 (rows of 0x3FA characters
// from U+00A0) other than the three it names as whitespace.
bool NeedsMoving(char32_t c) {
  if (c <= 0xA0 || c >= 0xFEFF || c == 0x3000) {
    return false;
  }
  const char32_t row = (c - 0xA0) / 0x3FA;
  return row == 0 || row == 11 || row == 63;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Copies text with each character mapped; invalid bytes are copied as they
// are, for the library to refuse at their own place.
template <typename Map>
std::string Mapped(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t c = text::NextCharacter(text, pos);
    const std::string_view bytes = text.substr(start, pos - start);
    const bool decoded = c != text::kReplacementCharacter || bytes == "\xEF\xBF\xBD";
    const char32_t mapped = decoded ? map(c) : c;
    if (decoded && mapped != c) {
      text::AppendUtf8(out, mapped);
    } else {
      out.append(bytes);
    }
  }
  return out;
}

// "\U000F" starts the escape of a plane-15 character in a TOML string,
// which would read back like a moved character.
bool IsPlane15Escape(std::string_view text) {
  return text.size() >= 6 && text.substr(0, 5) == "\\U000" && (text[5] == 'F' || text[5] == 'f');
}

}  // namespace

bool IsPlane15Character(char32_t c) {
  return c >= kPlane15 && c <= kPlane15End;
}

std::string GuardedForParser(std::string_view content) {
  if (IsAscii(content)) {
    return std::string(content);
  }
  return Mapped(content, [](char32_t c) { return NeedsMoving(c) ? kPlane15 + c : c; });
}

std::string Unguarded(std::string_view text) {
  if (IsAscii(text)) {
    return std::string(text);
  }
  return Mapped(text, [](char32_t c) {
    return IsPlane15Character(c) && NeedsMoving(c - kPlane15) ? c - kPlane15 : c;
  });
}

std::optional<TextPlace> FindPlane15Character(std::string_view content) {
  // An ASCII file holds no such character, only perhaps an escape of one:
  // most files need no walk through their characters.
  if (IsAscii(content)) {
    std::size_t at = content.find("\\U000");
    while (at != std::string_view::npos && !IsPlane15Escape(content.substr(at))) {
      at = content.find("\\U000", at + 1);
    }
    if (at == std::string_view::npos) {
      return std::nullopt;
    }
  }
  TextPlace place{1, 1};
  std::size_t pos = 0;
  while (pos < content.size()) {
    const std::size_t start = pos;
    const char32_t c = text::NextCharacter(content, pos);
    if (IsPlane15Character(c) || IsPlane15Escape(content.substr(start))) {
      return place;
    }
    if (c == U'\n') {
      ++place.line;
      place.column = 1;
    } else {
      ++place.column;
    }
  }
  return std::nullopt;
}

}  // namespace racefile

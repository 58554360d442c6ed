#include "text/character_width.h"

#include <langinfo.h>
#include <locale.h>
#include <wchar.h>

#include <cstring>
#include <initializer_list>

#include "text/utf8.h"

namespace text {

namespace {

struct Range {
  char32_t first;
  char32_t last;
};

// Characters that take no column or two, for systems without a UTF-8 locale:
// combining marks, zero-width format characters, and the East Asian wide and
// full-width blocks and emoji.
constexpr Range kNotSingle[] = {
    {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05C7},   {0x0610, 0x061A},
    {0x064B, 0x065F},   {0x0E31, 0x0E3A},   {0x1100, 0x115F},   {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x206F},
    {0x20D0, 0x20FF},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xD800, 0xDFFF},
    {0xE000, 0xF8FF},   {0xF900, 0xFAFF},   {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F},
    {0xFE30, 0xFE4F},   {0xFEFF, 0xFEFF},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},
    {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD}, {0xE0000, 0x10FFFF},
};

// Of those, the ones that take no column at all.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05C7}, {0x0610, 0x061A},
    {0x064B, 0x065F}, {0x0E31, 0x0E3A}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x206F}, {0x20D0, 0x20FF},
    {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0000, 0xE0FFF},
};

template <std::size_t N>
bool InRanges(const Range (&ranges)[N], char32_t c) {
  for (const Range& range : ranges) {
    if (c >= range.first && c <= range.last) {
      return true;
    }
  }
  return false;
}

bool TableSaysSingle(char32_t c) {
  return !InRanges(kNotSingle, c);
}

// A UTF-8 character-type locale for wcwidth, made once; null when the system
// has none. It is used only around wcwidth, so the program's own locale (the
// "C" locale) stays as it is for everything else.
locale_t Utf8Locale() {
  static const locale_t found = [] {
    for (const char* name : {"", "C.UTF-8", "C.utf8"}) {
      locale_t candidate = newlocale(LC_CTYPE_MASK, name, locale_t{});
      if (candidate == locale_t{}) {
        continue;
      }
      if (std::strcmp(nl_langinfo_l(CODESET, candidate), "UTF-8") == 0) {
        return candidate;
      }
      freelocale(candidate);
    }
    return locale_t{};
  }();
  return found;
}

}  // namespace

bool IsSingleColumn(char32_t c) {
  if (c >= 0x20 && c < 0x7F) {
    return true;
  }
  if (c < 0xA0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    return false;  // C0, DEL, C1, and what is not a character at all
  }
  if (const locale_t utf8 = Utf8Locale(); utf8 != locale_t{}) {
    const locale_t previous = uselocale(utf8);
    const int width = wcwidth(static_cast<wchar_t>(c));
    uselocale(previous);
    return width == 1;
  }
  return TableSaysSingle(c);
}

int ColumnsOf(char32_t c) {
  if (IsSingleColumn(c) || c < 0xA0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    return 1;
  }
  if (const locale_t utf8 = Utf8Locale(); utf8 != locale_t{}) {
    const locale_t previous = uselocale(utf8);
    const int width = wcwidth(static_cast<wchar_t>(c));
    uselocale(previous);
    if (width == 0 || width == 2) {
      return width;
    }
    return 1;
  }
  if (InRanges(kZeroWidth, c)) {
    return 0;
  }
  return (c >= 0xE000 && c <= 0xF8FF) ? 1 : 2;
}

std::size_t ColumnCount(std::string_view text) {
  std::size_t columns = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    // An ASCII byte takes one column (ColumnsOf says 1 below U+00A0).
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      ++columns;
    } else {
      columns += static_cast<std::size_t>(ColumnsOf(NextCharacter(text, pos)));
    }
  }
  return columns;
}

}  // namespace text
